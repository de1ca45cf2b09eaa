// The chapter screen over a code-built scene: which element it highlights, what clicks,
// double clicks, the play and back buttons and Escape do.

#include "ChapterFixture.h"

#include "../TestLoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/MovieConfig.h"

#include <gmock/gmock.h>

using namespace chapter_test;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Video::MovieConfig;

namespace {

// Pairs with the fixture's first root, so a list index stands for an element: 0 is Lesson1, 1 is
// joc1 and 2 is Lesson2. The index checks in the tests rely on this order.
std::vector<InterfaceAction> chapterOne() {
    return {lesson("c1p1"), game("cap1game1"), lesson("c1p2")};
}
// Pairs with the numbered root, where child "1" is lesson 1, "2" is game 1 and "3" is lesson 2.
std::vector<InterfaceAction> chapterTwo() {
    return {lesson("c2p1"), game("cap2game1"), lesson("c2p2")};
}

// A test adds the lists with addChapters, sets the position and then calls open, because the
// screen picks its highlight from the list while its scene loads. A position set after open would
// not be seen by the checks on the opening highlight.
class Chapter : public ChapterTest {
protected:
    // Gives the live list of chapter 0, not a copy, so tests can set its position and read it
    // back. Needs addChapters first, since indexing an empty vector is undefined.
    ActionList& one() { return *ActionList::chapters()[0]; }
    // The lists go in the order of the roots: the first belongs to Cap1, the second to Cap2. Only
    // the first can be replaced.
    void addChapters(std::vector<InterfaceAction> first = chapterOne()) {
        ActionList::AddCapitol(actions(std::move(first)));
        ActionList::AddCapitol(actions(chapterTwo()));
    }
    void expectHighlight(const std::string& name, const char* marker) {
        Element* active = screen().ActiveELement();
        // A failed ASSERT returns from this helper only, which keeps the dereferences below from a
        // null element; the calling test runs on.
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(active->sceneObject().name(), name);
        Vec3 at = active->transform().position();
        // No element of either root lies at the indicator's start (0, 4), so a match proves that
        // it moved. For joc1 the expected point is (-1, 0).
        EXPECT_EQ(indicatorAt(), (Vec2{at.x, at.y}));
        EXPECT_TRUE(markerShown(marker));
        // Showing the right marker is not enough, the other one must be off too. The std::string
        // makes this a comparison of text; two const char* would compare as addresses.
        EXPECT_FALSE(markerShown(std::string(marker) == "GameMarker" ? "LessonMarker" : "GameMarker"));
    }
};

TEST_F(Chapter, OpensTheChosenChapterAndHighlightsTheElementOfItsCurrentAction) {
    addChapters();
    one().currentIndex = 1;
    auto& s = open(0);
    EXPECT_TRUE(s.capitols[0]->activeSelf());
    EXPECT_FALSE(s.capitols[1]->activeSelf());
    // Only the opened root is collected: both roots together would give 4 lessons and 2 games.
    EXPECT_EQ(s.lessonElements.size(), 2u);
    EXPECT_EQ(s.gameElements.size(), 1u);
    std::vector<std::string> names;
    // Lessons and games are held in separate collections, but this sequence must interleave them
    // again as lesson, game, lesson.
    for (Element* e : s.currentCapitolElements())
        names.push_back(e->sceneObject().name());
    EXPECT_THAT(names, ::testing::ElementsAre("Lesson1", "joc1", "Lesson2"));
    expectHighlight("joc1", "GameMarker");
}

TEST_F(Chapter, ANumberedRootAfterALessonHighlightsTheNextLesson) {
    addChapters();
    // Back from c2p1: the list stands on the chapter's next lesson, c2p2 (after its game).
    ActionList::chapters()[1]->currentIndex = 2;
    open(1);
    expectHighlight("3", "LessonMarker");
}

TEST_F(Chapter, AClickHighlightsAndSwitchesTheMarkerByKind) {
    addChapters();
    open(0);
    expectHighlight("Lesson1", "LessonMarker");
    // singleClick lets a second pass afterwards, so the click on Lesson2 below is not paired with
    // this one.
    singleClick("Cap1/joc1");
    expectHighlight("joc1", "GameMarker");
    singleClick("Cap1/Lesson2");
    expectHighlight("Lesson2", "LessonMarker");
    EXPECT_EQ(active(), "Interface_Capitol");
    // Starting an action writes a "Processing:" line, so its absence shows that neither click
    // started anything.
    EXPECT_FALSE(h.hasLog("Processing:"));
    EXPECT_EQ(one().currentIndex, 0); // a click only highlights
}

TEST_F(Chapter, ADoubleClickStartsTheElementAtOnce) {
    addChapters();
    open(0);
    doubleClick("Cap1/Lesson2");
    EXPECT_TRUE(h.hasLog("Processing:c1p2 - MOVIE - PART"));
    // Starting an element moves the list to that element's action, here from 0 to 2, so the
    // playlist continues from there.
    EXPECT_EQ(one().currentIndex, 2);
    auto config = MovieConfig::lastInstance();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->targetMovie, "c1p2.mp4");
    EXPECT_TRUE(config->showControlUI);
    EXPECT_TRUE(config->useActionListForNavigation);
    h.step();
    EXPECT_EQ(active(), "VideoPlayer");
}

TEST_F(Chapter, PlayStartsTheHighlightedElement) {
    addChapters();
    open(0);
    // Moves the highlight off Lesson1, which opening the screen selects. Without it Play would
    // start c1p1 and the index would stay 0.
    singleClick("Cap1/joc1");
    click("Play");
    h.step();
    EXPECT_EQ(active(), "cap1game1");
    EXPECT_EQ(one().currentIndex, 1);
}

TEST_F(Chapter, AGameWithDifficultyOpensTheDifficultySelector) {
    // The target is the same cap1game1 as in the default list; only the subtype sends the start to
    // the selector instead of the game's own scene.
    addChapters({lesson("c1p1"), game("cap1game1", ActionSubType::GAME_DIFICULTY), lesson("c1p2")});
    open(0);
    doubleClick("Cap1/joc1");
    h.step();
    EXPECT_EQ(active(), "DifficultySelector");
    EXPECT_EQ(one().currentIndex, 1);
}

TEST_F(Chapter, EscapeAndTheBackButtonGoHome) {
    addChapters();
    open(0);
    h.pressKey(KeyCode::Escape);
    EXPECT_EQ(active(), "Interface");
    // Escape has left the chapter screen, so it must be loaded again before Back can be tried.
    open(0);
    click("Back");
    EXPECT_EQ(active(), "Interface");
    EXPECT_FALSE(h.hasLog("Processing:"));
}

TEST_F(Chapter, WithNoChapterChosenTheFirstIsShownAndChosen) {
    addChapters();
    auto& s = open(-1);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "No chapter was chosen; the chapter screen shows chapter 1."));
    EXPECT_TRUE(s.capitols[0]->activeSelf());
    // The fallback is written back to ActionList as well as shown, and Play below then starts that
    // chapter's first lesson.
    EXPECT_EQ(ActionList::currentChapterIndex(), 0);
    expectHighlight("Lesson1", "LessonMarker");
    click("Play");
    h.step();
    EXPECT_EQ(active(), "VideoPlayer");
    EXPECT_EQ(MovieConfig::lastInstance()->targetMovie, "c1p1.mp4");
}

TEST_F(Chapter, AChapterWithoutARootShowsNoneAndStillGoesHome) {
    addChapters();
    // The third list has no counterpart among the two roots. The index is 2, while the message
    // counts from one and says chapter 3.
    ActionList::AddCapitol(actions({lesson("c3p1")}));
    auto& s = open(2);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "The chapter screen has no root for chapter 3 (it has 2)."));
    EXPECT_FALSE(s.capitols[0]->activeSelf());
    EXPECT_EQ(s.ActiveELement(), nullptr);
    click("Play"); // nothing highlighted: a warning, no start
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Play: no element is highlighted"));
    h.pressKey(KeyCode::Escape);
    EXPECT_EQ(active(), "Interface");
}

TEST_F(Chapter, AnElementWithoutAnActionFailsWithTheListsErrorAndStays) {
    // This list holds no game, so joc1 can be highlighted but has no action to start. The failed
    // start must leave the position at 0.
    addChapters({lesson("c1p1"), lesson("c1p2")});
    open(0);
    singleClick("Cap1/joc1");
    click("Play");
    h.step();
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "Could not find action with same definition as element!"));
    EXPECT_EQ(active(), "Interface_Capitol");
    EXPECT_EQ(one().currentIndex, 0);
}

TEST_F(Chapter, OnlyOneStartWhileTheSceneChangeIsUnderWay) {
    addChapters();
    auto& s = open(0);
    // With a loading screen the scene change lasts several frames, which leaves time for more
    // input while the navigator is loading.
    Navigator::getInstance().setLoadingScreenTemplate<interfacetest::TestLoadingScreen>(
        interfacetest::makeLoadingScreen);
    doubleClick("Cap1/Lesson1");
    ASSERT_TRUE(Navigator::getInstance().isLoading());
    // Within the same scene change: another element, play, a double click.
    s.doElementClick(&object("Cap1/joc1"), KivUtils::Events::MouseEventType::CLICK);
    // The handlers are called directly, so no frame passes between these attempts and the change
    // is still under way for each.
    s.handlePlay(nullptr, KivUtils::Events::MouseEventType::CLICK);
    s.doElementClick(&object("Cap1/joc1"), KivUtils::Events::MouseEventType::DOUBLE_CLICK);
    int processed = 0;
    // rfind from position 0 can match only at the start of the text, and the resulting bool adds 0
    // or 1 to the count.
    for (const auto& line : h.logs())
        processed += line.text.rfind("Processing:", 0) == 0;
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(one().currentIndex, 0);
    // The limit of 10 frames turns a load that never ends into a failed check instead of a hang.
    for (int i = 0; i < 10 && Navigator::getInstance().isLoading(); ++i)
        h.step();
    EXPECT_EQ(active(), "VideoPlayer");
}

// Which element the screen highlights when it opens, for the chapter's list and position.
struct SelectCase {
    // Becomes the test's name, so it must stay unique once spaces and punctuation have turned into
    // underscores.
    const char* what;
    std::vector<InterfaceAction> list;
    // May lie past the end of the list, as 7 does in a list of three.
    int currentIndex;
    bool skipNoneVisual;
    const char* highlighted; // nullptr: the indicator stays where the scene put it
    // Differs from currentIndex only where skipping moves the list itself, as from 1 to 3.
    int indexAfter;
};

class SelectActive : public Chapter, public ::testing::WithParamInterface<SelectCase> {};

const InterfaceAction tip{ActionType::MOVIE, "tip", ActionSubType::NON_VISUAL};

TEST_P(SelectActive, HighlightsTheElementOfTheCurrentAction) {
    const SelectCase& c = GetParam();
    // Must come before open: the scene's builder copies the flag to the screen when the scene
    // loads.
    skipNoneVisual = c.skipNoneVisual;
    addChapters(c.list);
    one().currentIndex = c.currentIndex;
    auto& s = open(0);
    if (c.highlighted) {
        ASSERT_NE(s.ActiveELement(), nullptr);
        EXPECT_EQ(s.ActiveELement()->sceneObject().name(), c.highlighted);
    } else {
        EXPECT_EQ(s.ActiveELement(), nullptr);
        EXPECT_EQ(indicatorAt(), indicatorStart);
    }
    EXPECT_EQ(one().currentIndex, c.indexAfter);
}

// Two cases traced: with lesson, tip, tip, game, lesson and position 1, skipping passes index 2,
// another tip, and rests on the game at 3, so joc1 lights up and the position becomes 3. Position
// 7 in a list of three highlights the last entry, Lesson2, but the position stays 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectActive,
    ::testing::Values(
        SelectCase{"first action", chapterOne(), 0, false, "Lesson1", 0},
        SelectCase{"past the end rests on the last", chapterOne(), 7, false, "Lesson2", 7},
        SelectCase{"a movie that is no lesson part is a game",
                   {InterfaceAction(ActionType::MOVIE, "c1p1", ActionSubType::NONE)},
                   0,
                   false,
                   "joc1",
                   0},
        SelectCase{"no match keeps the indicator", {lesson("c1p9")}, 0, false, nullptr, 0},
        SelectCase{"a NONE action has no element",
                   {lesson("c1p1"), InterfaceAction(ActionType::NONE, "", ActionSubType::NONE)},
                   1,
                   false,
                   nullptr,
                   1},
        SelectCase{"an empty chapter takes the first lesson", {}, 0, false, "Lesson1", 0},
        SelectCase{"non-visual, not skipped", {lesson("c1p1"), tip, game("cap1game1")}, 1, false, nullptr, 1},
        SelectCase{"non-visual skipped to the game",
                   {lesson("c1p1"), tip, tip, game("cap1game1"), lesson("c1p2")},
                   1,
                   true,
                   "joc1",
                   3},
        SelectCase{"non-visual skipped to the last action",
                   {lesson("c1p1"), tip, lesson("c1p2")},
                   1,
                   true,
                   "Lesson2",
                   2},
        SelectCase{"non-visual at the end stays", {lesson("c1p1"), tip}, 1, true, nullptr, 1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names. The cast
        // below matters because isalnum is undefined for a negative char.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

} // namespace
