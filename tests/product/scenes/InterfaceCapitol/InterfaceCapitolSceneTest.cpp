// The chapter screen as the app builds it from its layout and the shipped configuration:
// bound, big enough for children, driven by pointer and keys by object path, and looking as
// its reference pictures show (KIV_UPDATE_GOLDEN=1 rewrites them instead of comparing).

#include "../SceneFixture.h"

#include "interface/capitol/CapitolInterface.h"
#include "interface/capitol/InterfaceIndicator.h"
#include "interface/video/MovieConfig.h"
#include "ui/TextMesh.h"

#include <set>

using namespace product_scenes_test;
using KivUtils::Interface::CapitolInterface::CapElementType;
using KivUtils::Interface::CapitolInterface::CapitolInterface;
using KivUtils::Interface::CapitolInterface::Element;
using KivUtils::Interface::Video::MovieConfig;

namespace {

constexpr const char* Root = "InterfaceCapitol";

class ChapterScreen : public ProductScene {
protected:
    // The screen of chapter `number` (from 1), its list standing on `index`.
    CapitolInterface& open(int number, int index = 0) {
        if (ActionList::chapters().empty())
            h.loadScene(SceneNames::InterfaceCapitol); // reads the configuration
        ActionList::currentChapterIndex(number - 1);
        ActionList::currentChapter()->currentIndex = index;
        EXPECT_TRUE(h.loadScene(SceneNames::InterfaceCapitol));
        return *object(Root).getComponent<CapitolInterface>();
    }
    std::string highlighted() {
        auto* s = object(Root).getComponent<CapitolInterface>();
        return s && s->ActiveELement() ? s->ActiveELement()->sceneObject().name() : "(none)";
    }
    std::string path(int chapter, const std::string& element) {
        return std::string(Root) + "/Capitols/Cap" + std::to_string(chapter) + "/" + element;
    }
};

TEST_F(ChapterScreen, IsBoundFromItsLayoutWithoutAProblem) {
    auto& s = open(1);
    for (const auto& line : h.logs())
        EXPECT_NE(line.kind, LogKind::Error) << line.text;
    EXPECT_FALSE(h.hasLog("Layouts/"));
    EXPECT_EQ(s.capitols.size(), ActionList::chapters().size());
    EXPECT_TRUE(s.backButton);
    EXPECT_TRUE(s.playButton);
    auto* indicator =
        dynamic_cast<KivUtils::Interface::CapitolInterface::InterfaceIndicator*>(s.indicator.get());
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->indicators[0]);
    EXPECT_TRUE(indicator->indicators[1]);
}

TEST_F(ChapterScreen, EveryChapterShowsItsLessonsBigAndReadable) {
    open(1);
    const int chapters = static_cast<int>(ActionList::chapters().size());
    ASSERT_GE(chapters, 6);
    for (int c = 1; c <= chapters; ++c) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        auto& s = open(c);
        ASSERT_TRUE(s.currentCapitol());
        EXPECT_EQ(s.currentCapitol()->name(), "Cap" + std::to_string(c));
        for (const auto& other : s.capitols)
            EXPECT_EQ(other->activeSelf(), other.get() == s.currentCapitol());
        // One element per lesson and per game of the playlist: none that leads nowhere.
        std::size_t lessons = 0;
        std::set<int> games;
        for (auto& a : *ActionList::currentChapter()->actions)
            if (auto e = a.parseName())
                e->getElementType() == CapElementType::GAME ? void(games.insert(e->getElementID())) : void(++lessons);
        EXPECT_EQ(s.lessonElements.size(), lessons);
        EXPECT_EQ(s.gameElements.size(), games.size());
        // The first element: "Lesson1", or "1" in a chapter whose elements are numbered.
        ASSERT_FALSE(s.currentCapitolElements().empty());
        EXPECT_EQ(highlighted(), s.currentCapitolElements().front()->sceneObject().name());
        EXPECT_TRUE(highlighted() == "Lesson1" || highlighted() == "1") << highlighted();
        for (Element* e : s.currentCapitolElements()) {
            const Rect r = screenRect(e->sceneObject());
            EXPECT_GE(std::min(r.width, r.height), 64) << e->sceneObject().name();
        }
        for (auto* text : s.currentCapitol()->getComponentsInChildren<TextMesh>()) {
            // Tenths of a world unit per em; a unit is 72 pixels at 1280 x 720.
            EXPECT_GE(text->fontSize() * 7.2f, 24) << text->text();
            EXPECT_FALSE(text->text().empty());
        }
    }
    for (const char* button : {"Back", "Play"}) {
        const Rect r = screenRect(object(std::string(Root) + "/" + button));
        EXPECT_GE(std::min(r.width, r.height), 64) << button;
    }
}

TEST_F(ChapterScreen, ALessonChosenByPointerPlaysAndIsHighlightedOnTheWayBack) {
    open(2);
    singleClick(path(2, "Lesson2"));
    EXPECT_EQ(highlighted(), "Lesson2");
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
    click(std::string(Root) + "/Play");
    h.step();
    EXPECT_EQ(active(), SceneNames::VideoPlayer);
    ASSERT_TRUE(MovieConfig::lastInstance());
    EXPECT_EQ(MovieConfig::lastInstance()->targetMovie, "c2p2.mp4");
    EXPECT_TRUE(MovieConfig::lastInstance()->showControlUI);
    // The player comes back to the chapter screen with the list where it left it.
    EXPECT_TRUE(h.loadScene(SceneNames::InterfaceCapitol));
    EXPECT_EQ(highlighted(), "Lesson2");
}

TEST_F(ChapterScreen, ADoubleClickPlaysAtOnce) {
    open(3);
    click(path(3, "Lesson1"));
    click(path(3, "Lesson1"));
    h.step();
    EXPECT_EQ(active(), SceneNames::VideoPlayer);
    EXPECT_EQ(MovieConfig::lastInstance()->targetMovie, "c3p1.mp4");
}

TEST_F(ChapterScreen, ArrowsAndTabMoveTheHighlightEnterPlaysIt) {
    open(5); // two lessons, no game
    struct Step {
        KeyCode key;
        bool shift;
        const char* highlighted;
    };
    for (Step s : {Step{KeyCode::RightArrow, false, "Lesson2"}, Step{KeyCode::RightArrow, false, "Lesson2"},
                   Step{KeyCode::LeftArrow, false, "Lesson1"}, Step{KeyCode::UpArrow, false, "Lesson1"},
                   Step{KeyCode::Tab, false, "Lesson2"}, Step{KeyCode::Tab, false, "Lesson1"},
                   Step{KeyCode::Tab, true, "Lesson2"}}) {
        if (s.shift) h.keyDown(KeyCode::LeftShift);
        h.pressKey(s.key);
        if (s.shift) h.keyUp(KeyCode::LeftShift);
        EXPECT_EQ(highlighted(), s.highlighted);
    }
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
    h.pressKey(KeyCode::Return);
    h.step();
    EXPECT_EQ(active(), SceneNames::VideoPlayer);
    EXPECT_EQ(MovieConfig::lastInstance()->targetMovie, "c5p2.mp4");
}

TEST_F(ChapterScreen, EscapeAndTheHomeButtonGoToTheMainInterface) {
    open(1);
    h.pressKey(KeyCode::Escape);
    EXPECT_EQ(active(), SceneNames::Interface);
    open(1);
    click(std::string(Root) + "/Back");
    EXPECT_EQ(active(), SceneNames::Interface);
}

TEST_F(ChapterScreen, OpenedStraightItShowsChapterOne) {
    // As `kivapp --scene Interface_Capitol` does: no start-up, no chosen chapter.
    ASSERT_TRUE(h.loadScene(SceneNames::InterfaceCapitol));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "No chapter was chosen; the chapter screen shows chapter 1."));
    EXPECT_EQ(object(Root).getComponent<CapitolInterface>()->currentCapitol()->name(), "Cap1");
    EXPECT_EQ(highlighted(), "Lesson1");
}

TEST_F(ChapterScreen, LooksAsItsReferencePictures) {
    open(1);
    h.step(30);
    checkReference("chapter_screen_1");
    // The longest titles, with the second lesson highlighted (back from the first and the game).
    open(2, 3);
    h.step(30);
    checkReference("chapter_screen_2_lesson2");
}

} // namespace
