#pragma once
// A scene's readiness flag. The loading screen waits on it before it fades out: the scene's
// code calls InitDone() when it is ready, or the monitor becomes ready by itself after a
// fixed delay. A wait can give up after a time-out. Scenes without a monitor count as ready
// once they are loaded.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Routine.h"

namespace KivUtils::Interface::Navigation {

class SceneInitMonitor : public platform::Component {
public:
    // Values a scene sets on its monitor (at most one of them above 0); seconds.
    SceneInitMonitor(float fixedDelay = 0, float timeout = 0) : FixedDelay(fixedDelay), Timeout(timeout) {}

    // The monitor of the current scene, or none.
    static SceneInitMonitor* Instance();

    bool IsInitDone() const { return _IsInitDone; }
    void IsInitDone(bool value) { _IsInitDone = value; }
    void InitDone() { _IsInitDone = true; }

    // Below 0: std::invalid_argument("Timeout must be positive! (Parameter 'timeout')").
    void SetTimeout(float timeout);
    // Ends when the scene is ready (one frame later) or `timeout` unscaled seconds have passed
    // (0: the monitor's Timeout; both 0: no limit). Checked at the call: a negative timeout
    // throws std::invalid_argument.
    platform::Routine WaitForInitDone(float timeout);
    platform::Routine SetReadyFixed();

    // When above 0, the scene becomes ready by itself after this many (scaled) seconds.
    float FixedDelay = 0;
    // When above 0, a wait gives up after this many unscaled seconds.
    float Timeout = 0;
    // Raised when a wait gives up.
    platform::Event<> TimedOut;

protected:
    void awake() override;
    void onDestroy() override;

private:
    platform::Routine waitFor(float effectiveTimeout);
    bool _IsInitDone = false;
};

} // namespace KivUtils::Interface::Navigation
