// The chapter screen's content check: the shipped layout and configuration agree, and each
// kind of disagreement is reported where it is.

#include "scenes/InterfaceCapitol/ChapterScreenCheck.h"
#include "interface/ProductConfig.h"
#include "scenes/Startup/StartupScene.h"
#include "testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace KivUtils::Interface;
using namespace KivUtils::Interface::InterfacePlayList;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Builds chapters in memory and checks them against a layout written as JSON text, so that each
// kind of disagreement can be set up by itself. A chapter is put together from single lesson and
// game actions, the layout from the chapter roots a test passes in. Each problem comes back as one
// line, its place and then its text, and the tests compare these lines whole and in order. One
// test runs the same check on the shipped configuration instead.
CapitolList chapter(std::vector<InterfaceAction> actions) {
    // The size has to be read here, before the actions are moved away on the next line.
    CapitolList list(static_cast<int>(actions.size()));
    list.elements = std::move(actions);
    return list;
}
InterfaceAction lesson(const char* t) {
    return {ActionType::MOVIE, t, ActionSubType::PART};
}
InterfaceAction game(const char* t) {
    return {ActionType::GAME, t, ActionSubType::NONE};
}

std::vector<std::string> problemsOf(const std::vector<CapitolList>& chapters, const std::string& roots) {
    // The camera is child 0, so Capitols is /children/1 and the first chapter root
    // /children/1/children/0, as in the expected places below. The roots are spliced in as JSON
    // objects separated by commas.
    auto layout = platform::Layout::fromText("Chapters", R"({"children": [{"kind": "camera"},
        {"name": "Capitols", "children": [)" + roots + "]}]}");
    std::vector<std::string> out;
    for (const auto& p : checkChapterScreen(chapters, layout).problems)
        out.push_back(p.where + ": " + p.what);
    return out;
}

TEST(ChapterScreenCheck, TheShippedScreenMatchesTheShippedChapters) {
    platform::Harness h;
    ProductConfig config;
    ASSERT_TRUE(config.readFile(ProductConfigResource));
    ASSERT_GE(config.chapters.size(), 6u);
    const auto result = checkChapterScreen(config.chapters);
    // An empty list of problems would prove little if no layout had been read, so the count of
    // files is checked as well.
    EXPECT_EQ(result.files, 1u);
    for (const auto& p : result.problems)
        ADD_FAILURE() << p.text();
}

TEST(ChapterScreenCheck, NamedAndNumberedRootsThatMatch) {
    // Named children may stand beside others such as Title, and an action of type NONE needs no
    // element. Numbered children go by number and not by position: 1 and 2 are lesson 1 and game
    // 1, 3 and 4 are lesson 2 and game 2, and x is passed over.
    EXPECT_THAT(
        problemsOf(
            {chapter({lesson("c1p1"), lesson("c1p2"), {ActionType::NONE, "", ActionSubType::NONE}}),
             chapter({lesson("c2p1"), game("cap2game1"), lesson("c2p2"), game("cap2game2")})},
            R"({"name": "Cap1", "children": [{"name": "Title"}, {"name": "Lesson1"}, {"name": "Lesson2"}]},
                              {"name": "Cap2", "children": [{"name": "3"}, {"name": "1"}, {"name": "x"}, {"name": "2"}, {"name": "4"}]})"),
        IsEmpty());
}

TEST(ChapterScreenCheck, ReportsEachDisagreementWhereItIs) {
    // The wrong number of roots is reported once, on Capitols. The second chapter, which has no
    // root, adds no line for its own lesson.
    EXPECT_THAT(
        problemsOf({chapter({lesson("c1p1")}), chapter({lesson("c2p1")})}, R"({"name": "Cap1"})"),
        ElementsAre(
            "/children/1: Capitols has 1 chapter roots for the 2 chapters of the product configuration",
            "/children/1/children/0: chapter 0 (cap1): the action c1p1 (lesson 1) has no element on the "
            "chapter screen"));
    // Lesson1 has its action. Joc1 asks for a game the chapter does not have, and a name without a
    // number counts as lesson 0, which matches nothing because lessons count from 1.
    EXPECT_THAT(
        problemsOf(
            {chapter({lesson("c1p1")})},
            R"({"name": "Cap1", "children": [{"name": "Lesson1"}, {"name": "Joc1"}, {"name": "lesson"}]})"),
        ElementsAre(
            "/children/1/children/0/children/1: Joc1 (game 1) has no action in chapter 0 (cap1) of the product "
            "configuration",
            "/children/1/children/0/children/2: lesson (lesson 0) has no action in chapter 0 (cap1) of the "
            "product configuration"));
    // Numbered children pair up: a lesson-only chapter cannot be numbered.
    EXPECT_THAT(
        problemsOf({chapter({lesson("c1p1"), lesson("c1p2")})},
                   R"({"name": "Cap1", "children": [{"name": "1"}, {"name": "2"}]})"),
        ElementsAre("/children/1/children/0/children/1: 2 (game 1) has no action in chapter 0 (cap1) of the product "
                    "configuration",
                    "/children/1/children/0: chapter 0 (cap1): the action c1p2 (lesson 2) has no element on the "
                    "chapter screen"));
    // Both names mean lesson 1. The later child is reported, and as the action has its element,
    // nothing else is.
    EXPECT_THAT(problemsOf({chapter({lesson("c1p1")})},
                           R"({"name": "Cap1", "children": [{"name": "Lesson1"}, {"name": "Part1"}]})"),
                ElementsAre("/children/1/children/0/children/1: Part1 stands for lesson 1, as Lesson1 does"));
}

} // namespace
