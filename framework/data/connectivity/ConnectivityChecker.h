#pragma once
// The start-up internet check: six probes in parallel, each on its own worker thread. One
// answer from the maker's own endpoint is enough; otherwise at least half must answer. The
// result is published as a static status and a change notification on the main thread.

#include "core/Component.h"
#include "core/Event.h"
#include "data/connectivity/ConnectivityStatus.h"
#include "data/connectivity/IConnectivityTest.h"

#include <memory>
#include <mutex>
#include <vector>

namespace KivUtils::Data::Connectivity {

class ConnectivityChecker : public platform::Component {
public:
    static constexpr const char* HOST_NAME = "INTERNET_CHECKER";

    // Starts a check unless one is running: a hidden object kept across scene loads runs it.
    static void CheckInternet();
    static ConnectivityStatus Status();
    // Raised on the main thread with each published status.
    static platform::Event<ConnectivityStatus>& StateChanged();

    // The probes in the order of the server configuration; the first is authoritative.
    const std::vector<std::unique_ptr<IConnectivityTest>>& Testers() const { return _testers; }
    int RecivedAnswers() const;
    bool IsComplete() const { return _isComplete; }

protected:
    void start() override;
    void update() override;
    // A check ended before all answers came in (the application closing) abandons its probes
    // at once and publishes NOT_CHECKED, so that nothing waits on it any longer.
    void onDestroy() override;

private:
    void OnTestComplete(IConnectivityTest& test);
    ConnectivityStatus FinalDecision() const;
    static void SetStatus(ConnectivityStatus status);

    std::vector<std::unique_ptr<IConnectivityTest>> _testers;
    mutable std::mutex Lock; // guards _recivedAnswers, which the probes' threads count
    int _recivedAnswers = 0;
    bool _isComplete = false;
};

} // namespace KivUtils::Data::Connectivity
