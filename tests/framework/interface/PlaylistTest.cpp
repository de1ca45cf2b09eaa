/*
 * Exercises chapter action lists from parsed action names to the scene or movie an action opens,
 * and the start-up check that reports entries which cannot be played. Most list tests go through
 * ListFixture: chapter() adds a list to the static ActionList and makes it current, then
 * ProccessAction runs. What that call did is read from the navigation start event, the active
 * scene, currentIndex and the static MovieConfig record. The chapters, the current chapter index
 * and the movie record are shared state, so the order of calls matters, and cases run in a loop
 * build a new fixture for each pass.
 */
#include "core/SceneObject.h"
#include "interface/ActionList.h"
#include "interface/CapitolList.h"
#include "interface/ChapterCheck.h"
#include "interface/ProductConfig.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/video/MovieConfig.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using namespace KivUtils::Interface;
using namespace KivUtils::Interface::InterfacePlayList;
using KivUtils::Interface::CapitolInterface::CapElementType;

// The element number is the whole signed number at the end of the name: "c1p12" gives 12, not 2,
// and "part-3" gives -3 because the minus counts as a sign. A name with no number, such as
// "intro", gives -1. The kind comes from the types and not from the text: a MOVIE with PART is a
// LESSON, while a MOVIE with NONE or GAME_INTRO is a GAME. NONE actions and NON_VISUAL movies have
// no element, whatever their name.
TEST(InterfaceAction, NamesParseToElements) {
    struct Case {
        ActionType type;
        ActionSubType sub;
        const char* target;
        bool hasElement;
        CapElementType kind;
        int id;
    };
    for (auto c : {Case{ActionType::MOVIE, ActionSubType::PART, "c1p3", true, CapElementType::LESSON, 3},
                   Case{ActionType::GAME, ActionSubType::NONE, "cap1game3", true, CapElementType::GAME, 3},
                   Case{ActionType::MOVIE, ActionSubType::NONE, "c1p12", true, CapElementType::GAME, 12},
                   Case{ActionType::MOVIE, ActionSubType::GAME_INTRO, "intro", true, CapElementType::GAME, -1},
                   Case{ActionType::JUMPER, ActionSubType::NONE, "part-3", true, CapElementType::GAME, -3},
                   Case{ActionType::NONE, ActionSubType::NONE, "c1p1", false, CapElementType::GAME, 0},
                   Case{ActionType::MOVIE, ActionSubType::NON_VISUAL, "c1p1", false, CapElementType::GAME, 0}}) {
        SCOPED_TRACE(c.target);
        InterfaceAction a(c.type, c.target, c.sub);
        auto e = a.parseName();
        ASSERT_EQ(e != nullptr, c.hasElement);
        // The rows without an element end here, so their kind and id are only fillers and are not
        // compared.
        if (!e) continue;
        EXPECT_EQ(e->getElementType(), c.kind);
        EXPECT_EQ(e->getElementID(), c.id);
    }
    EXPECT_EQ(InterfaceAction(ActionType::MOVIE, "c1l1", ActionSubType::PART).ToString(), "c1l1 - MOVIE - PART");
}

TEST(CapitolList, CloneMakesNewActionsWithTheSameValues) {
    CapitolList list(2);
    list[0] = InterfaceAction(ActionType::MOVIE, "c1p1", ActionSubType::PART);
    list[1] = InterfaceAction(ActionType::GAME, "cap1game1", ActionSubType::GAME_DIFICULTY);
    auto copy = list.Clone();
    ASSERT_EQ(copy.Length(), 2);
    EXPECT_EQ(copy[1].target, "cap1game1");
    EXPECT_EQ(copy[1].subType, ActionSubType::GAME_DIFICULTY);
    // Changing the copy and then reading the original shows that the two lists share no action; a
    // clone that only shared the actions would turn "c1p1" into "changed" as well.
    copy[0].target = "changed";
    EXPECT_EQ(list[0].target, "c1p1");
}

TEST(ActionList, ChaptersAreKeptInOrderOverTheGivenLists) {
    platform::Harness h;
    auto first = std::make_shared<std::vector<InterfaceAction>>(
        std::vector<InterfaceAction>{{ActionType::MOVIE, "c1p1", ActionSubType::PART}, {ActionType::NONE, "", ActionSubType::NONE}});
    // AddCapitol returns the index of the new chapter, so this needs an ActionList with no
    // chapters left from before. An empty list is accepted too and takes index 1.
    EXPECT_EQ(ActionList::AddCapitol(first), 0);
    EXPECT_EQ(ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>()), 1);
    EXPECT_EQ(ActionList::chapters()[0]->actions, first); // the list itself, not a copy
    // Adding chapters selects none of them: the index stays -1 and the current chapter is null
    // until an index is set.
    EXPECT_EQ(ActionList::currentChapterIndex(), -1);
    EXPECT_EQ(ActionList::currentChapter(), nullptr);
    ActionList::currentChapterIndex(0);
    auto* chapter = ActionList::currentChapter();
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->CurrentAction()->target, "c1p1");
    // The first step goes from 0 to 1. The second is refused because 1 is the last index of two
    // actions, and a refused step leaves the index where it is.
    EXPECT_TRUE(chapter->NextAction());
    EXPECT_FALSE(chapter->NextAction());
    EXPECT_EQ(chapter->currentIndex, 1);
    // currentIndex is a plain field that may hold a value outside the list. CurrentAction falls
    // back to the last action (5 is read as 1), while getActionAt does not clamp and gives null
    // for 2, one past the end.
    chapter->currentIndex = 5;
    EXPECT_EQ(chapter->CurrentAction()->type, ActionType::NONE); // the last one
    EXPECT_EQ(chapter->getActionAt(2), nullptr);
    chapter->Reset();
    EXPECT_EQ(chapter->currentIndex, 0);
}

namespace {

using KivUtils::Interface::CapitolInterface::VirtualElement;
using KivUtils::Interface::Events::NavigationEventSystem;
using KivUtils::Interface::Events::NavigationParamsPtr;
using KivUtils::Interface::Events::NavigationTargetType;
using KivUtils::Interface::Video::MovieConfig;

// Stand-in scenes; the navigator has no loading screen here, so every load happens at once.
struct ListFixture {
    platform::Harness h;
    // Navigation events in the order they were raised; stays empty until listen() is called.
    std::vector<NavigationParamsPtr> starts;
    ListFixture() {
        // The builder runs later, when the scene is loaded, so it holds its own copy of the name
        // pointer; a reference to the loop variable would be dangling by then.
        for (const char* name :
             {"Interface_Capitol", "Interface", "VideoPlayer", "DifficultySelector", "cap1game1", "cap1game2"})
            h.scenes().registerScene(name, [name](platform::Scene& s) { s.createObject(std::string(name) + "_root"); });
        h.loadScene("Interface_Capitol");
    }
    // The actions are moved into a shared vector, and the index AddCapitol returns becomes the
    // current one at once. A second call in the same test adds another chapter and makes that one
    // current.
    ActionList& chapter(std::vector<InterfaceAction> actions) {
        ActionList::currentChapterIndex(
            ActionList::AddCapitol(std::make_shared<std::vector<InterfaceAction>>(std::move(actions))));
        return *ActionList::currentChapter();
    }
    // Called after the set-up, so that starts holds only what the tested call raises. The handler
    // keeps a pointer to this fixture, which therefore must not be moved or copied while events
    // can arrive.
    void listen() {
        NavigationEventSystem::getInstance().NavigationStartEvent.subscribe(
            [this](const NavigationParamsPtr& p) { starts.push_back(p); });
    }
    std::string active() { return h.scenes().activeSceneName(); }
};

// PART is the default because it makes the action a LESSON element, which the search by element
// relies on.
InterfaceAction movie(const char* target, ActionSubType sub = ActionSubType::PART) {
    return {ActionType::MOVIE, target, sub};
}
InterfaceAction none() { return {ActionType::NONE, "", ActionSubType::NONE}; }

} // namespace

TEST(ActionList, AMovieActionRecordsItsConfigurationAndOpensThePlayer) {
    for (auto sub : {ActionSubType::PART, ActionSubType::GAME_INTRO}) {
        ListFixture f;
        auto& list = f.chapter({movie("c1p1", sub), movie("c1p2")});
        f.listen();
        // With false the current action is processed as it stands; with true the list first moves
        // on.
        list.ProccessAction(false);
        EXPECT_TRUE(f.h.hasLog("Action list processing called!"));
        EXPECT_TRUE(f.h.hasLog(sub == ActionSubType::PART ? "Processing:c1p1 - MOVIE - PART"
                                                          : "Processing:c1p1 - MOVIE - GAME_INTRO"));
        ASSERT_EQ(f.starts.size(), 1u);
        EXPECT_EQ(f.starts[0]->targetType, NavigationTargetType::MOVIE);
        // The event carries no name for a movie. The player gets it through MovieConfig instead,
        // with the extension added: "c1p1" becomes "c1p1.mp4".
        EXPECT_EQ(f.starts[0]->navigationTarget, "");
        EXPECT_EQ(f.active(), "VideoPlayer");
        auto c = MovieConfig::lastInstance();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->targetMovie, "c1p1.mp4");
        // No scene is named for after the movie or for going back; the configuration is marked to
        // use the action list for navigation instead.
        EXPECT_EQ(c->targetScene, "");
        EXPECT_EQ(c->prevScene, "");
        EXPECT_TRUE(c->skipable && c->useLoadingScreen && c->useActionListForNavigation);
        EXPECT_EQ(c->showControlUI, sub == ActionSubType::PART); // the control bar for lesson parts only
        EXPECT_FALSE(c->showRestartAndContinue || c->hideBackButton);
        EXPECT_EQ(c->type, MovieConfig::MovieType::NORMAL);
    }
}

// For GAME_DIFICULTY the scene that opens and the target in the event differ: DifficultySelector
// is active while navigationTarget still says "cap1game2", so the chosen game is not lost. A
// JUMPER is announced with the GAME target type.
TEST(ActionList, GamesAndJumpsLoadTheirScenesTheDifficultyFirstWhenAsked) {
    struct Case {
        InterfaceAction action;
        NavigationTargetType type;
        const char* scene;
    };
    for (const auto& c : {Case{{ActionType::GAME, "cap1game1", ActionSubType::NONE}, NavigationTargetType::GAME, "cap1game1"},
                          Case{{ActionType::GAME, "cap1game2", ActionSubType::GAME_DIFICULTY},
                               NavigationTargetType::GAME_DIFICULTY, "DifficultySelector"},
                          Case{{ActionType::JUMPER, "Interface_Capitol", ActionSubType::NONE},
                               NavigationTargetType::GAME, "Interface_Capitol"}}) {
        SCOPED_TRACE(c.action.ToString());
        ListFixture f;
        // The jump case goes to Interface_Capitol, where the fixture starts. Starting from another
        // scene makes that load visible in the active scene name.
        f.h.loadScene("Interface");
        auto& list = f.chapter({c.action, movie("c1p2")});
        f.listen();
        list.ProccessAction(false);
        ASSERT_EQ(f.starts.size(), 1u);
        EXPECT_EQ(f.starts[0]->targetType, c.type);
        EXPECT_EQ(f.starts[0]->navigationTarget, c.action.target);
        EXPECT_EQ(f.active(), c.scene);
        // The movie that follows in the list must not be prepared yet: only the current action is
        // processed.
        EXPECT_FALSE(MovieConfig::Exists());
    }
}

TEST(ActionList, AdvancingProcessesTheNextActionAndPastTheEndRestsAndGoesHome) {
    ListFixture f;
    // The last two are NONE: the list rests on the third-last action.
    auto& list = f.chapter({movie("c1p1"), movie("c1p2"), none(), none()});
    // Moves from 0 to 1 first and then processes "c1p2".
    list.ProccessAction(true);
    EXPECT_EQ(list.currentIndex, 1);
    // The configuration is taken here, so that the later check that none exists speaks only of the
    // second advance.
    EXPECT_EQ(MovieConfig::Consume()->targetMovie, "c1p2.mp4");
    // The chapter and its index outlive the scene change, so the next advance goes on from 1.
    f.h.loadScene("Interface_Capitol");
    // NONE actions are passed over when moving on; past the end the main interface comes.
    list.ProccessAction(true);
    // From 1 the list passes the NONE actions at 2 and 3 and runs past the end at 4. The index
    // then goes back to 1, the last movie, instead of staying out of range.
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_EQ(f.active(), "Interface");
    EXPECT_FALSE(MovieConfig::Exists());
    // Past the end from anywhere beyond it, too.
    list.currentIndex = 9;
    // The range is checked even without advancing: 9 is past the four actions, so the index goes
    // back to 1 again.
    list.ProccessAction(false);
    EXPECT_EQ(list.currentIndex, 1);
}

TEST(ActionList, ACurrentNoneActionDoesNothingAndStepsBackNeverLeaveTheList) {
    ListFixture f;
    auto& list = f.chapter({none(), movie("c1p1"), none()});
    f.listen();
    // A NONE action that is already current is not skipped: "c1p1" comes next, yet nothing starts
    // and the scene stays.
    list.ProccessAction(false);
    EXPECT_TRUE(f.starts.empty());
    EXPECT_EQ(f.active(), "Interface_Capitol");
    list.currentIndex = -1; // a restart stepped back from the first action
    list.ProccessAction(false);
    // The index is brought up to 0 before the action is read. That action is NONE, so still
    // nothing starts.
    EXPECT_EQ(list.currentIndex, 0);
    EXPECT_TRUE(f.starts.empty());
    // A chapter of NONE actions only (refused at start-up) rests on its first action.
    auto& empty = f.chapter({none(), none()});
    empty.ProccessAction(true);
    // There is no playable action to go back to, so the resting index is held at 0 and does not
    // turn negative.
    EXPECT_EQ(empty.currentIndex, 0);
    EXPECT_EQ(f.active(), "Interface");
}

TEST(ActionList, ElementsFindTheirActionByKindAndNumber) {
    ListFixture f;
    auto& list = f.chapter({movie("c1p1"), {ActionType::GAME, "cap1game1", ActionSubType::NONE}, movie("c1p2"),
                            movie("c1p2"), {ActionType::GAME, "cap1game2", ActionSubType::GAME_DIFICULTY}});
    using KivUtils::Interface::CapitolInterface::CapElementType;
    // Kind and number must both match: "c1p2" also has number 2 but is a LESSON, so the search
    // goes on to the game at index 4.
    EXPECT_EQ(list.getActionFromElement(VirtualElement(CapElementType::GAME, 2)).target, "cap1game2");
    list.setCurrentActionFromElement(VirtualElement(CapElementType::LESSON, 2));
    EXPECT_EQ(list.currentIndex, 2); // the first of the two
    // Caught by hand to compare the message as well as the type. FAIL leaves the test if nothing
    // is thrown.
    try {
        list.getActionFromElement(VirtualElement(CapElementType::LESSON, 7));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not find action with same definition as element!");
    }
    // A failed search leaves the current action as it was.
    EXPECT_EQ(list.currentIndex, 2);
}

TEST(ChapterCheck, NamesEveryEntryThatCannotBePlayed) {
    using KivUtils::Interface::InterfacePlayList::checkChapter;
    // The scene lookup is passed in, so the check runs here without a harness. DifficultySelector
    // is deliberately unknown: it makes a GAME_DIFICULTY action fail even though its own game
    // scene exists.
    auto exists = [](const std::string& s) { return s == "cap1game1" || s == "Interface_Capitol"; };
    // Movie targets are not looked up as scenes: "c1p1" is unknown to the lookup and still raises
    // no problem. A NONE action is fine beside playable ones.
    EXPECT_TRUE(checkChapter(0, {movie("c1p1"), {ActionType::GAME, "cap1game1", ActionSubType::NONE},
                                 {ActionType::JUMPER, "Interface_Capitol", ActionSubType::NONE}, none()},
                             exists)
                    .empty());
    auto onlyNone = checkChapter(2, {none(), none()}, exists);
    ASSERT_EQ(onlyNone.size(), 1u);
    // An action of -1 means the problem concerns the whole chapter. The text counts chapters from
    // 0 but the cap name from 1, so chapter 2 is cap3.
    EXPECT_EQ(onlyNone[0].action, -1);
    EXPECT_EQ(onlyNone[0].text, "chapter 2 (cap3) has only NONE actions: it has nothing to play");
    EXPECT_EQ(checkChapter(0, {}, exists)[0].text, "chapter 0 (cap1) has no actions: it has nothing to play");
    auto unknown = checkChapter(1,
                                {movie("c2p1"), {ActionType::JUMPER, "Nowhere", ActionSubType::NONE},
                                 {ActionType::GAME, "cap1game1", ActionSubType::GAME_DIFICULTY}},
                                exists);
    // Problems come in action order, and one bad action does not stop the check: the movie at 0
    // passes, while 1 and 2 are both reported, each with the field at fault.
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].action, 1);
    EXPECT_EQ(unknown[0].field, "target");
    EXPECT_EQ(unknown[0].text, "chapter 1 (cap2), action 1 (Nowhere - JUMPER - NONE): no scene is named \"Nowhere\"");
    EXPECT_EQ(unknown[1].action, 2);
    EXPECT_EQ(unknown[1].field, "subType");
    EXPECT_NE(unknown[1].text.find("the difficulty selector scene \"DifficultySelector\" does not exist"),
              std::string::npos);
}

TEST(ChapterCheck, StartUpLogsEachBadChapterAndKeepsThemAll) {
    ListFixture f;
    platform::Harness& h = f.h;
    auto& object = platform::SceneObject::create("CONFIG_DEBUG");
    // The object is switched off before the component is added, so that chapters can be filled in
    // before start-up reads them. Switching it on below runs the check.
    object.setActive(false);
    auto& bad = object.addComponent<ProductConfig>();
    CapitolList nones(2), unknown(1);
    nones[0] = none();
    nones[1] = none();
    unknown[0] = InterfaceAction(ActionType::GAME, "cap9game9", ActionSubType::NONE);
    bad.chapters = {nones, unknown};
    // Counted first, so that the final comparison covers just the two bad chapters.
    const auto before = ActionList::chapters().size();
    object.setActive(true);
    EXPECT_TRUE(h.hasLog(platform::LogKind::Error, "Product configuration (set in code): chapter 0 (cap1) has only "
                                                   "NONE actions: it has nothing to play."));
    EXPECT_TRUE(h.hasLog(platform::LogKind::Error, "Product configuration (set in code): chapter 1 (cap2), action 0 "
                                                   "(cap9game9 - GAME - NONE): no scene is named \"cap9game9\"."));
    // The chapters keep their places, so the chapter buttons still match them.
    EXPECT_EQ(ActionList::chapters().size(), before + 2);
}
