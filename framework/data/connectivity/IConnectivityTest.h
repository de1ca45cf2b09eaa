#pragma once
// One probe of the connectivity check.

#include "core/Event.h"
#include "core/Routine.h"
#include "data/connectivity/ConnectivityStatus.h"

namespace KivUtils::Data::Connectivity {

class IConnectivityTest {
public:
    virtual ~IConnectivityTest() = default;

    // An answer from an authoritative test decides the check on its own.
    virtual bool IsAuthorititive() const = 0;
    // Raised once per test, on the thread that finished it (a worker thread for a network
    // probe). Subscribe before DoTest.
    virtual platform::Event<IConnectivityTest&>& TestComplete() = 0;
    // NOT_CHECKED until the test has answered; safe to read from any thread.
    virtual ConnectivityStatus Result() const = 0;
    // A frame routine that starts the test.
    virtual platform::Routine DoTest() = 0;
};

} // namespace KivUtils::Data::Connectivity
