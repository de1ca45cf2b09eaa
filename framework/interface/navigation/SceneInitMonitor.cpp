/*
 * Holds a scene's readiness flag and lets routines wait for it. awake() puts the component into a
 * static slot that Instance() reads, and onDestroy() empties it again; a fixed delay, when set,
 * starts a routine that raises the flag by itself. WaitForInitDone() settles the time limit, and
 * waitFor() then looks at the flag once a frame until it is set, the time is up or the monitor is
 * gone.
 */
#include "interface/navigation/SceneInitMonitor.h"

#include "common/StaticSlot.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "logging/KIVLogger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace KivUtils::Interface::Navigation {

using namespace platform;
using Common::Logging::KIVLogger;

namespace {
struct MonitorSlot {
    Ref<SceneInitMonitor> instance;
};
MonitorSlot& slot() {
    return Common::staticSlot<MonitorSlot>();
}

// Shortest text that reads back as the same float ("3", "2.5").
std::string floatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// The tolerance is a millionth of the larger value, so 5 and 5.000001 count as equal. The tiny
// fixed floor makes two zeros equal, which a purely relative test would refuse (0 < 0).
bool approximately(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8);
}
} // namespace

SceneInitMonitor* SceneInitMonitor::Instance() {
    return slot().instance.get();
}

void SceneInitMonitor::awake() {
    SceneInitMonitor* previous = Instance();
    if (previous && previous != this)
        KIVLogger::LogError("Multiple SceneInitMonitor instances detected! Overriding old instance!");
    // Checked before the slot is written, so a monitor refused here does not replace the
    // registered one.
    if (Timeout < 0 || FixedDelay < 0)
        throw std::invalid_argument("Timeout must be positive! (Parameter 'Timeout')");
    slot().instance = this;
    if (FixedDelay > 0) {
        if (Timeout > 0) throw std::logic_error("FixedDelay and Timeout are mutually exclusive.");
        startRoutine(SetReadyFixed());
    }
}

void SceneInitMonitor::onDestroy() {
    // An overridden monitor that is destroyed later must not clear the slot of its successor.
    if (slot().instance.get() == this) slot().instance.reset();
}

void SceneInitMonitor::SetTimeout(float timeout) {
    if (timeout < 0) throw std::invalid_argument("Timeout must be positive! (Parameter 'timeout')");
    Timeout = timeout;
}

Routine SceneInitMonitor::SetReadyFixed() {
    co_await WaitSeconds{FixedDelay};
    IsInitDone(true);
}

// A plain function, not a coroutine: its checks run at the call, and only the routine it returns
// waits.
Routine SceneInitMonitor::WaitForInitDone(float timeout) {
    KIVLogger::Log("Waiting for scene to initialize (" + sceneObject().name() + ")");
    const float effective = timeout != 0 ? timeout : Timeout;
    if (timeout < 0) throw std::invalid_argument("timeout must be positive! (Parameter 'timeout')");
    if (timeout > 0 && Timeout > 0 && !approximately(timeout, Timeout))
        KIVLogger::Log("Arg timeout " + floatText(timeout) + " overrides pre filled Timeout " +
                       floatText(Timeout));
    return waitFor(effective);
}

Routine SceneInitMonitor::waitFor(float effectiveTimeout) {
    // The wait may outlive the monitor (its scene goes while a loading screen waits on it).
    Ref<SceneInitMonitor> self(this);
    const double start = Time::unscaledTime();
    while (self) {
        if (self->IsInitDone()) {
            co_await NextFrame{};
            co_return;
        }
        // The flag is tested before the clock, so a scene that gets ready in the very frame of the
        // limit still counts as ready.
        if (effectiveTimeout != 0 && Time::unscaledTime() - start >= effectiveTimeout) {
            KIVLogger::LogError("SceneInit timed out!");
            self->TimedOut.raise();
            co_return;
        }
        co_await NextFrame{};
    }
}

} // namespace KivUtils::Interface::Navigation
