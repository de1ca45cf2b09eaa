// The arcade game played to its end from the chapter screen, replayed by object path: chapter 4's
// screen (as its button on the main interface opens it), its game (the bee's meadow, cap4game1)
// and the play button, the on-screen arrows and then the arrow keys flying the bee to a wrong flower first in
// two rows and to every right one, home to the hive, the stars on "Outro" (6 of 8 at the first
// try: two stars) and Continue back to the chapter screen, which shows them. The session is
// written by make_arcade_session.py; each key moment is a frame matching its reference picture.

#include "Journey.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(ArcadeJourney, TheBeesMeadowPlayedFromTheChapterScreenToItsStars) {
    e2e::headlessEnvironment();
    testsupport::TempDir work;
    const e2e::Moments moments{{100, "chapter_game"}, {330, "game_start"}, {1224, "wrong_gray"},
                               {1840, "hive"},        {2290, "outro"},     {2600, "chapter_stars"}};
    const auto args = e2e::replayArgs(
        {"--headless", "--fixed-step", "--chapter", "4", "--simulated-media", "--seed", "11"},
        "arcade_cap4game1.jsonl", 2600, work.path() / "data", work.path(), moments);
    ASSERT_EQ(e2e::runApp(args), 0); // every recorded element was there
    e2e::expectMoments(work.path(), moments, "arcade_");
}
