// Registered resets run newest first, once each.

#include "core/StaticResets.h"

#include <gmock/gmock.h>

#include <string>

using namespace platform;

namespace {

TEST(StaticResetsTest, RunNewestFirstAndOnlyOnce) {
    StaticResets::runAll(); // whatever earlier tests left
    std::string order;
    StaticResets::add([&] { order += "a"; });
    StaticResets::add([&] { order += "b"; });
    StaticResets::runAll();
    EXPECT_EQ(order, "ba");
    StaticResets::runAll();
    EXPECT_EQ(order, "ba");
}

TEST(StaticResetsTest, AResetMayRegisterTheNextOne) {
    StaticResets::runAll();
    int runs = 0;
    StaticResets::add([&] {
        ++runs;
        StaticResets::add([&] { ++runs; }); // a single instance made again during the reset
    });
    StaticResets::runAll();
    EXPECT_EQ(runs, 1);
    StaticResets::runAll();
    EXPECT_EQ(runs, 2);
}

} // namespace
