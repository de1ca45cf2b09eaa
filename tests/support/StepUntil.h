#pragma once
// For work on real sockets, which a manual clock cannot hurry: steps the harness one frame
// at a time, yielding a millisecond of wall time between frames, until `done` holds. False
// when it still does not after `bound` of wall time.

#include <chrono>
#include <thread>

namespace testsupport {

template <class Harness, class Predicate>
bool stepUntil(Harness& h, Predicate done, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
