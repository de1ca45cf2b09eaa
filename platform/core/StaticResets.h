#pragma once
// Single instances and static slots register how to return to their start-up state, at the
// moment they are first created. Only the test harness calls runAll, between tests.
// Registrations stay for the whole process: a static made once is reset before every test.

#include <functional>

namespace platform {

class StaticResets {
public:
    static void add(std::function<void()> reset);
    // Registers once per owner (the address of the static being reset): an instance that is
    // made again after a reset does not pile up copies of its reset.
    static void add(const void* owner, std::function<void()> reset);
    static void runAll(); // newest first
};

} // namespace platform
