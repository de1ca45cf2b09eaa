/*
 * Runs the internet check as a component on a temporary host object. CheckInternet creates the
 * host, start builds and launches the probes, and each finished probe only adds to a locked
 * counter. update polls that counter, and once all answers are in it decides, publishes the status
 * and destroys the host.
 */
#include "data/connectivity/ConnectivityChecker.h"

#include "common/StaticSlot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "data/ServerConfig.h"
#include "data/connectivity/HTTPConnectivityTester.h"

namespace KivUtils::Data::Connectivity {

using namespace platform;

namespace {
// Kept outside the component so that the last status and the subscribers outlast the host object
// of a single check.
struct CheckerSlot {
    ConnectivityStatus status = ConnectivityStatus::NOT_CHECKED;
    Event<ConnectivityStatus> stateChanged;
};
CheckerSlot& slot() { return Common::staticSlot<CheckerSlot>(); }
} // namespace

ConnectivityStatus ConnectivityChecker::Status() { return slot().status; }

Event<ConnectivityStatus>& ConnectivityChecker::StateChanged() { return slot().stateChanged; }

void ConnectivityChecker::SetStatus(ConnectivityStatus status) {
    // Stored before the event goes out, so a handler that calls Status() already sees the new
    // value.
    slot().status = status;
    Console::log(std::string("ConnectivityChecker complete, status: ") + ConnectivityStatusName(status));
    slot().stateChanged.raise(status);
}

void ConnectivityChecker::CheckInternet() {
    if (Status() == ConnectivityStatus::CHECKING) return;
    auto& host = SceneObject::create(HOST_NAME);
    dontDestroyOnLoad(host);
    host.addComponent<ConnectivityChecker>();
    SetStatus(ConnectivityStatus::CHECKING);
}

void ConnectivityChecker::start() {
    const auto& settings = ServerConfig::Current();
    for (std::size_t i = 0; i < settings.connectivityProbes.size(); ++i)
        _testers.push_back(
            std::make_unique<HTTPConnectivityTester>(settings.connectivityProbes[i], i == 0, settings.probeTimeout));
    // Free handlers: they run on the probes' threads, which are joined before this component goes.
    for (auto& tester : _testers) tester->TestComplete().subscribe([this](IConnectivityTest& t) { OnTestComplete(t); });
    // Starts only after every tester has its handler: an unset probe completes inside its own
    // routine, and an answer without a handler would never be counted, leaving update waiting.
    for (auto& tester : _testers) startRoutine(tester->DoTest());
}

void ConnectivityChecker::OnTestComplete(IConnectivityTest&) {
    std::lock_guard lock(Lock);
    ++_recivedAnswers;
}

int ConnectivityChecker::RecivedAnswers() const {
    std::lock_guard lock(Lock);
    return _recivedAnswers;
}

void ConnectivityChecker::update() {
    // Before start has run, _testers is empty and 0 answers of 0 would pass the test below, ending
    // the check as NOT_CONNECTED without a single probe.
    if (_isComplete || !started()) return;
    // Taking the lock also makes every tester's result, written before it counted, visible here.
    if (RecivedAnswers() < static_cast<int>(_testers.size())) return;
    // Set before publishing: a handler may start a new check at once, which puts the status back
    // to CHECKING, and onDestroy of this component must not then reset it.
    _isComplete = true;
    SetStatus(FinalDecision());
    destroy(sceneObject());
}

ConnectivityStatus ConnectivityChecker::FinalDecision() const {
    int connected = 0;
    for (auto& tester : _testers) {
        if (tester->Result() != ConnectivityStatus::CONNECTED) continue;
        if (tester->IsAuthorititive()) {
            Console::log("Conectivity checker found authorititive connection");
            return ConnectivityStatus::CONNECTED;
        }
        ++connected;
    }
    // Doubling avoids rounding: of six probes three suffice (6 >= 6) and two do not (4 < 6), while
    // of five it takes three. With no probes 0 >= 0 would hold, hence the separate test for empty.
    auto status = !_testers.empty() && connected * 2 >= static_cast<int>(_testers.size())
                      ? ConnectivityStatus::CONNECTED
                      : ConnectivityStatus::NOT_CONNECTED;
    Console::log(std::string("ConnectivityChecker final status: ") + ConnectivityStatusName(status) + " with " +
                 std::to_string(connected) + " connected");
    return status;
}

void ConnectivityChecker::onDestroy() {
    // Clearing joins the probes' threads while Lock and the counter still exist. Left to the
    // destructor, Lock would go first, as members are destroyed in reverse order of declaration.
    _testers.clear();
    if (!_isComplete && Status() == ConnectivityStatus::CHECKING) SetStatus(ConnectivityStatus::NOT_CHECKED);
}

} // namespace KivUtils::Data::Connectivity
