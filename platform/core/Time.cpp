/*
 * Converts the current engine's tick counts to seconds at the moment of each call and keeps no
 * state. Inside a physics step, time() and deltaTime() switch to the fixed values, so the same
 * component code works in both places.
 */
#include "core/Time.h"

#include "core/Engine.h"

namespace platform {

namespace {
const FrameTime& ft() { return Engine::current().frameTime(); }
} // namespace

const FrameTime& Time::frame() { return ft(); }
double Time::time() { return ticksToSeconds(ft().inFixedStep ? ft().fixedTime : ft().time); }
double Time::unscaledTime() { return ticksToSeconds(ft().unscaledTime); }
double Time::deltaTime() { return ticksToSeconds(ft().inFixedStep ? ft().fixedDeltaTime : ft().deltaTime); }
double Time::unscaledDeltaTime() { return ticksToSeconds(ft().unscaledDeltaTime); }
double Time::fixedDeltaTime() { return ticksToSeconds(ft().fixedDeltaTime); }
void Time::fixedDeltaTime(double seconds) {
    // At least one tick, so a zero or negative argument can't store an empty step.
    Engine::current().frameTimeMutable().fixedDeltaTime = std::max<Ticks>(1, secondsToTicks(seconds));
}
double Time::fixedTime() { return ticksToSeconds(ft().fixedTime); }
double Time::timeScale() { return ft().timeScale; }
// A negative scale becomes 0, which stops scaled time.
void Time::timeScale(double scale) { Engine::current().frameTimeMutable().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return ft().frameCount; }
double Time::realtimeSinceStartup() { return ticksToSeconds(Engine::current().clock().now()); }

} // namespace platform
