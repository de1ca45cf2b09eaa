/*
 * Checks that a movie request lives in one slot: Create fills it, a later Create replaces what was
 * waiting, and Consume hands the request over and empties the slot.
 */
#include "interface/video/MovieConfig.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using KivUtils::Interface::Video::MovieConfig;

TEST(MovieConfig, OneSlotTheLastCreateWins) {
    platform::Harness h;
    EXPECT_FALSE(MovieConfig::Exists());
    MovieConfig::Create("a.mp4", "Interface", "Interface", true, true, false, false, false,
                        MovieConfig::MovieType::NORMAL, false);
    // Differs from the first request in its options too, so the checks below would show a mix of
    // both.
    MovieConfig::Create("logo.mp4", "Interface", "Interface", false, false, false, false, false,
                        MovieConfig::MovieType::FORCED_TEMP_FILE, true);
    EXPECT_TRUE(MovieConfig::Exists());
    auto c = MovieConfig::Consume();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->targetMovie, "logo.mp4");
    EXPECT_FALSE(c->skipable);
    EXPECT_TRUE(c->hideBackButton);
    EXPECT_EQ(c->type, MovieConfig::MovieType::FORCED_TEMP_FILE);
    EXPECT_FALSE(MovieConfig::Exists());
    // An empty slot gives null, so a request cannot be played twice.
    EXPECT_EQ(MovieConfig::Consume(), nullptr);
}

TEST(MovieConfig, Defaults) {
    // Built directly instead of through Create, whose arguments would hide the member defaults.
    MovieConfig c;
    EXPECT_TRUE(c.skipable);
    EXPECT_FALSE(c.useLoadingScreen || c.showControlUI || c.showRestartAndContinue || c.useActionListForNavigation ||
                 c.hideBackButton);
    EXPECT_EQ(c.type, MovieConfig::MovieType::NORMAL);
    EXPECT_FALSE(c.targetScene.has_value());
    EXPECT_TRUE(c.targetMovie.empty());
}
