/*
 * Measures time on the steady clock from the moment of construction, so changes to the system's
 * date do not move it.
 */
#include "core/Clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

RealClock::RealClock() : _originNs(steadyNs()) {}

Ticks RealClock::now() const {
    // 705.6 ticks per microsecond: go through microseconds to stay exact and overflow-free.
    std::int64_t us = (steadyNs() - _originNs) / 1000;
    // The whole part and the remainder are multiplied apart: 10 microseconds give 10 * 705 + 10 *
    // 600000 / 1000000 = 7056 ticks.
    return us * (TicksPerSecond / 1'000'000) + us * (TicksPerSecond % 1'000'000) / 1'000'000;
}

void RealClock::sleepUntil(Ticks deadline) {
    Ticks remaining = deadline - now();
    if (remaining <= 0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(remaining * 1'000'000 / TicksPerSecond));
}

} // namespace platform
