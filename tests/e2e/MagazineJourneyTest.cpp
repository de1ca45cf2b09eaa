// The magazine journey (sessions/revista_journey.jsonl, written by hand by object path) played
// into the real executable: next, next, previous; the next and the previous chapter; a typed
// page beyond the last one (the last spread) and a typed odd page (its spread); the preview and
// the detail of a pointer area; the table of contents and one of its entries; the preview and
// the detail of a clickable area (a riddle's answer), closed again. Each moment's picture
// matches reference/revista_<moment>.png (KIV_UPDATE_GOLDEN=1 rewrites them).

#include "Journey.h"
#include "TempDir.h"

#include <gtest/gtest.h>

TEST(MagazineJourney, BrowsesPreviewsAndOpensDetailsByObjectPath) {
    e2e::headlessEnvironment();
    testsupport::TempDir work;
    const e2e::Moments moments{{60, "back_to_2"}, {85, "next_chapter"},  {140, "typed_99"},
                               {170, "typed_11"}, {195, "preview"},      {215, "detail"},
                               {265, "contents"}, {330, "area_preview"}, {355, "area_detail"}};
    const auto args = e2e::replayArgs({"--headless", "--fixed-step", "--scene", "Revista"}, "revista_journey.jsonl",
                                      390, work.path() / "data", work.path(), moments);
    ASSERT_EQ(e2e::runApp(args), 0); // every element the journey names was there
    e2e::expectMoments(work.path(), moments, "revista_");
}
