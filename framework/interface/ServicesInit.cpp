/*
 * Requests the online services in start and polls their state in update, raising the result once
 * it is no longer Initializing. An exception from the request is logged and polling goes on.
 */
#include "interface/ServicesInit.h"

#include "core/Log.h"

void ServicesInit::start() {
    try {
        beginInitialization();
    } catch (...) {
        // Logged; the report still comes (false) on the next poll.
        platform::Console::logException(std::current_exception(), this);
    }
}

void ServicesInit::update() {
    if (_dispatched) return;
    auto state = servicesState();
    if (state == platform::OnlineServicesState::Initializing) return;
    // Set before raising, so handlers already see dispatched() as true and a handler that throws
    // cannot cause a second report.
    _dispatched = true;
    ServicesInitComplete.raise(state == platform::OnlineServicesState::Initialized);
}

void ServicesInit::beginInitialization() { platform::Application::initializeOnlineServices(); }

platform::OnlineServicesState ServicesInit::servicesState() const { return platform::Application::onlineServicesState(); }
