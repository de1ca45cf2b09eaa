#pragma once
// Clocks count integer ticks so that sixty steps of 1/60 s make exactly one second.

#include <cstdint>

namespace platform {

using Ticks = std::int64_t;
// Divisible by every common frame rate (24, 25, 30, 48, 50, 60, 90, 100, 120, 144, 240) and by 1000.
inline constexpr Ticks TicksPerSecond = 705'600'000;

constexpr Ticks secondsToTicks(double seconds) {
    double t = seconds * double(TicksPerSecond);
    return Ticks(t < 0 ? t - 0.5 : t + 0.5);
}
constexpr double ticksToSeconds(Ticks ticks) { return double(ticks) / double(TicksPerSecond); }

class Clock {
public:
    virtual ~Clock() = default;
    virtual Ticks now() const = 0;
    // Blocks until `deadline` (the real clock sleeps; the manual clock jumps there).
    virtual void sleepUntil(Ticks deadline) = 0;
};

// Monotonic wall time since the clock was made.
class RealClock final : public Clock {
public:
    RealClock();
    Ticks now() const override;
    void sleepUntil(Ticks deadline) override;

private:
    std::int64_t _originNs;
};

// Time that moves only when told to: tests and deterministic replays. A sleep jumps to its
// deadline, and the clock counts the sleeps (tests of the frame loop's pacing).
class ManualClock final : public Clock {
public:
    Ticks now() const override { return _now; }
    void sleepUntil(Ticks deadline) override {
        ++_sleeps;
        if (deadline > _now) {
            _slept += deadline - _now;
            _now = deadline;
        }
    }
    void advance(Ticks delta) { _now += delta; }
    void advanceSeconds(double seconds) { _now += secondsToTicks(seconds); }
    std::int64_t sleeps() const { return _sleeps; }
    Ticks slept() const { return _slept; }

private:
    Ticks _now = 0;
    std::int64_t _sleeps = 0;
    Ticks _slept = 0;
};

} // namespace platform
