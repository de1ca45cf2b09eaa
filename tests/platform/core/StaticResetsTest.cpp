// Registered resets run newest first, before every test of the process: a static made once
// must be back at its start-up state for each test, not only for the first.

#include "core/StaticResets.h"

#include <gmock/gmock.h>

#include <string>

using namespace platform;

namespace {

// Registrations live for the whole process, so what they touch must too.
std::string& order() {
    static std::string s;
    return s;
}

TEST(StaticResetsTest, RunNewestFirstOnEveryRunAndOncePerOwner) {
    static const int ownerA = 0, ownerB = 0;
    StaticResets::add(&ownerA, [] { order() += "a"; });
    StaticResets::add(&ownerB, [] { order() += "b"; });
    StaticResets::add(&ownerA, [] { order() += "A"; }); // made again: not registered twice
    order().clear();
    StaticResets::runAll();
    EXPECT_EQ(order(), "ba");
    order().clear();
    StaticResets::runAll();
    EXPECT_EQ(order(), "ba");
}

TEST(StaticResetsTest, AResetMayRegisterAnotherWithoutDeadlock) {
    static int runs = 0;
    static const int outer = 0, inner = 0;
    StaticResets::add(&outer, [] {
        ++runs;
        StaticResets::add(&inner, [] { ++runs; }); // a single instance made again during the reset
    });
    runs = 0;
    StaticResets::runAll();
    EXPECT_GE(runs, 1);
    runs = 0;
    StaticResets::runAll();
    EXPECT_EQ(runs, 2); // both registered now, each run once
}

} // namespace
