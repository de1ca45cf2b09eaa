#pragma once
// Single instances and static slots register how to return to their start-up state, at
// the moment they are first created. Only the test harness calls runAll, between tests.

#include <functional>

namespace platform {

class StaticResets {
public:
    static void add(std::function<void()> reset);
    static void runAll(); // newest first
};

} // namespace platform
