#pragma once
// Frame time, read from the running engine's frame; never from the system clock.

#include "core/Clock.h"

namespace platform {

struct FrameTime {
    Ticks time = 0;             // scaled game time since start
    Ticks unscaledTime = 0;     // unscaled time since start
    Ticks deltaTime = 0;        // scaled duration of this frame
    Ticks unscaledDeltaTime = 0;
    Ticks fixedTime = 0;        // game time of the last physics step
    Ticks fixedDeltaTime = secondsToTicks(0.02);
    Ticks maximumDeltaTime = TicksPerSecond / 3; // a frame never advances game time more than this
    double timeScale = 1.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current engine's frame time, in seconds.
class Time {
public:
    static double time();
    static double unscaledTime();
    static double deltaTime();           // fixedDeltaTime while inside a physics step
    static double unscaledDeltaTime();
    static double fixedDeltaTime();
    static void fixedDeltaTime(double seconds);
    static double fixedTime();
    static double timeScale();
    static void timeScale(double scale);
    static std::int64_t frameCount();
    static double realtimeSinceStartup(); // the clock's own reading
    static const FrameTime& frame();
};

} // namespace platform
