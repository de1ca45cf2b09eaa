#pragma once
// Starts the platform's online services and reports once, polled on the main thread,
// whether they came up.

#include "core/Component.h"
#include "core/Event.h"
#include "system/Application.h"

class ServicesInit : public platform::Component {
public:
    // True when the services are initialised, false when they failed or gave up.
    platform::Event<bool> ServicesInitComplete;
    bool dispatched() const { return _dispatched; }

protected:
    void start() override;
    void update() override;

    // The platform's services; tests put others in their place.
    virtual void beginInitialization();
    virtual platform::OnlineServicesState servicesState() const;

private:
    bool _dispatched = false;
};
