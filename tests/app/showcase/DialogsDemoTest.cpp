// The dialogs showcase as a child uses it: the sprites answer clicks, every dialog keeps them
// still while it is open (clicks all over them change nothing) and reports its answer on the
// status line, and the scene change goes through the loading screen and back.

#include "DialogsDemo.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "gfx/SpriteRenderer.h"
#include "interface/navigation/Navigator.h"
#include "scenes/SceneNames.h"
#include "testing/Harness.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/TextMesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "PlaylistStandIns.h"

using namespace platform;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Interface::Navigation::Navigator;

namespace {

constexpr const char* Idle = "Atinge o imagine sau apasă un buton.";

class DialogsDemo : public ::testing::Test {
protected:
    Harness h;

    DialogsDemo() {
        h.scenes().registerScene(SceneNames::DialogsDemo, buildDialogsDemo, dialogsDemoAssets());
        h.scenes().registerScene(SceneNames::DialogsDemoNext, buildDialogsDemoNext, dialogsDemoNextAssets());
        testsupport::registerPlaylistStandIns(h.scenes());
        h.loadScene(SceneNames::DialogsDemo);
    }

    static SceneObject& object(const std::string& path) {
        const auto slash = path.find('/');
        SceneObject* root = SceneObject::find(path.substr(0, slash));
        SceneObject* o = root && slash != std::string::npos ? root->findChild(path.substr(slash + 1)) : root;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    static Vec2 centre(const std::string& path) {
        return rectTransformOf(object(path)).screenRect().center();
    }
    static Vec2 onScreen(const std::string& spritePath) {
        Vec3 p = object(spritePath).transform().position();
        Vec3 s = Camera::main()->worldToScreenPoint(p);
        return {s.x, s.y};
    }
    void press(const std::string& path) { h.click(centre(path)); }
    std::string status() {
        return object("DialogsDemo/Canvas/StatusPanel/Status").getComponent<Label>()->text();
    }
    std::string stars() { return object("DialogsDemo/StarCount").getComponent<TextMesh>()->text(); }
    Color balloon() { return object("DialogsDemo/Balloon").getComponent<SpriteRenderer>()->color(); }
    bool flipped() { return object("DialogsDemo/Ladybug").getComponent<SpriteRenderer>()->flipX(); }
    // Clicks on each sprite, twice quickly on the ladybug: a double click if it listens.
    void clickEverySprite() {
        for (const char* sprite : {"DialogsDemo/Balloon", "DialogsDemo/Star", "DialogsDemo/Ladybug"})
            h.click(onScreen(sprite));
        h.click(onScreen("DialogsDemo/Ladybug"));
    }
};

TEST_F(DialogsDemo, BuildsFromItsLayoutWithoutProblems) {
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    EXPECT_EQ(status(), Idle);
    EXPECT_EQ(stars(), "Stele: 0");
}

TEST_F(DialogsDemo, TheSpritesAnswerClicks) {
    const Color red = balloon();
    h.click(onScreen("DialogsDemo/Balloon"));
    EXPECT_EQ(status(), "Balonul e acum galben.");
    EXPECT_NE(balloon(), red);
    // The star overlaps the balloon and, on the higher layer, takes the click where they meet.
    h.click(onScreen("DialogsDemo/Star") + Vec2{-80, 0});
    EXPECT_EQ(status(), "Ai adunat o stea.");
    h.click(onScreen("DialogsDemo/Star"));
    EXPECT_EQ(stars(), "Stele: 2");
    EXPECT_EQ(status(), "Ai adunat 2 stele.");
    h.click(onScreen("DialogsDemo/Ladybug"));
    EXPECT_EQ(status(), "Buburuza a sărit.");
    h.click(onScreen("DialogsDemo/Ladybug"));
    EXPECT_EQ(status(), "Buburuza s-a întors.");
    EXPECT_TRUE(flipped());
}

struct DialogCase {
    const char* name;
    const char* button; // opens the dialog
    const char* answer; // the element pressed to answer, empty: the countdown runs out
    const char* status; // the status line afterwards
};

class EveryDialog : public DialogsDemo, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(EveryDialog, KeepsTheSpritesStillUntilItIsAnswered) {
    const DialogCase c = GetParam();
    press(std::string("DialogsDemo/Canvas/Menu/") + c.button);
    const std::string opened = status();
    const Color colour = balloon();
    for (int i = 0; i < 3; ++i)
        clickEverySprite();
    EXPECT_EQ(status(), opened);
    EXPECT_EQ(balloon(), colour);
    EXPECT_EQ(stars(), "Stele: 0");
    EXPECT_FALSE(flipped());

    if (*c.answer)
        press(c.answer);
    else
        h.advanceSeconds(dialogs_demo::COUNTDOWN_SECONDS + 0.1);
    h.advanceSeconds(0.2); // the table of contents reports its closing 0.1 s after it hides
    EXPECT_EQ(status(), c.status);
    h.click(onScreen("DialogsDemo/Balloon"));
    EXPECT_EQ(status(), "Balonul e acum galben.");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryDialog,
    ::testing::Values(
        DialogCase{"CountdownRunsOut", "Countdown", "", "Timpul a trecut: răspunsul este Nu."},
        DialogCase{"CountdownAnsweredNo", "Countdown", "DialogsDemo/MessageBox/Panel/No",
                   "Răspuns: Nu. Stelele rămân."},
        DialogCase{"QuestionYes", "Question", "DialogsDemo/MessageBox/Panel/Yes", "Răspuns: Da"},
        DialogCase{"Message", "Message", "DialogsDemo/MessageBox/Panel/Ok", "Ai apăsat OK."},
        DialogCase{"Fallback", "Fallback", "FallbackMessageBox/Overlay/Dialog/Buttons/Button",
                   "Ai apăsat „Am înțeles!” fără bifă."},
        DialogCase{"Contents", "Contents", "DialogsDemo/Cuprins/Panel/Close", "Cuprinsul s-a închis."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsDemo, TheCountdownCountsAndYesStartsTheStarsAgain) {
    h.click(onScreen("DialogsDemo/Star"));
    press("DialogsDemo/Canvas/Menu/Countdown");
    auto message = [] {
        return object("DialogsDemo/MessageBox/Panel/Message").getComponent<Label>()->text();
    };
    EXPECT_EQ(message(), "Numărăm stelele de la zero?\nTimp rămas: 5");
    h.advanceSeconds(2);
    EXPECT_EQ(message(), "Numărăm stelele de la zero?\nTimp rămas: 3");
    press("DialogsDemo/MessageBox/Panel/Yes");
    h.step(2);
    EXPECT_EQ(status(), "Răspuns: Da. Numărăm din nou!");
    EXPECT_EQ(stars(), "Stele: 0");
}

// The fallback box's button lies over a sprite here: the release that answers it must not
// click the sprite under it, in that frame or the next.
TEST_F(DialogsDemo, TheFallbacksAnswerDoesNotClickTheSpriteUnderIt) {
    press("DialogsDemo/Canvas/Menu/Fallback");
    h.click(centre("FallbackMessageBox/Overlay/Dialog/Toggle"));
    const Vec2 button = centre("FallbackMessageBox/Overlay/Dialog/Buttons/Button");
    Vec3 world = Camera::main()->screenToWorldPoint({button.x, button.y, 0});
    world.z = 0;
    SceneObject& bug = object("DialogsDemo/Ladybug");
    bug.transform().position(world);
    h.pointerDown(button);
    h.step();
    h.pointerUp(button);
    h.step(3);
    EXPECT_EQ(status(), "Ai apăsat „Am înțeles!” cu bifa pusă.");
    EXPECT_EQ(SceneObject::find("FallbackMessageBox"), nullptr);
    // A hop would have put it back where the layout has it.
    EXPECT_EQ(bug.transform().position(), world);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
}

TEST_F(DialogsDemo, ChangesSceneThroughTheLoadingScreenAndBack) {
    press("DialogsDemo/Canvas/Menu/NextScene");
    ASSERT_TRUE(Navigator::getInstance().isLoading());
    // Clicking all over while the screen covers the change reaches nothing under it.
    const Color colour = balloon();
    const std::string leaving = status();
    int frames = 0, reacted = 0;
    while (h.scenes().activeSceneName() == SceneNames::DialogsDemo && frames < 300) {
        h.click(onScreen("DialogsDemo/Balloon"));
        if (h.scenes().activeSceneName() == SceneNames::DialogsDemo &&
            (balloon() != colour || status() != leaving))
            ++reacted;
        frames += 2;
    }
    EXPECT_EQ(reacted, 0);
    ASSERT_EQ(h.scenes().activeSceneName(), SceneNames::DialogsDemoNext);
    // The new scene is held until its monitor says it is ready; clicks there wait too.
    const Vec2 bug = onScreen("DialogsDemoNext/Ladybug");
    auto nextStatus = [] {
        return object("DialogsDemoNext/Canvas/StatusPanel/Status").getComponent<Label>()->text();
    };
    const std::string greeting = nextStatus();
    while (Navigator::getInstance().isLoading() && frames < 600) {
        h.pointerDown(bug);
        h.step();
        // A click is a release over an object, wherever the press began: a press made under
        // the cover whose release comes once it has gone is let go off the screen instead.
        h.pointerUp(Navigator::getInstance().isLoading() ? bug : Vec2{-50, -50});
        h.step();
        frames += 2;
    }
    EXPECT_FALSE(Navigator::getInstance().isLoading());
    EXPECT_EQ(nextStatus(), greeting);
    EXPECT_GE(frames * Harness::FrameSeconds, dialogs_demo::NEXT_SCENE_READY_DELAY);
    h.step();
    h.click(bug);
    EXPECT_EQ(nextStatus(), "Ai atins buburuza o dată.");

    h.click(centre("DialogsDemoNext/Canvas/Back"));
    for (int i = 0; i < 300 && Navigator::getInstance().isLoading(); ++i)
        h.step();
    ASSERT_EQ(h.scenes().activeSceneName(), SceneNames::DialogsDemo);
    h.step();
    EXPECT_EQ(status(), Idle);
    h.click(onScreen("DialogsDemo/Star"));
    EXPECT_EQ(stars(), "Stele: 1");
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

TEST(DialogsDemoTexts, RomanianCounts) {
    using dialogs_demo::countOf;
    using dialogs_demo::timesText;
    const std::vector<std::pair<int, std::string>> stars{
        {0, "0 stele"},     {1, "o stea"},         {2, "2 stele"},
        {19, "19 stele"},   {20, "20 de stele"},   {101, "101 stele"},
        {119, "119 stele"}, {120, "120 de stele"}, {200, "200 de stele"}};
    for (auto& [n, text] : stars)
        EXPECT_EQ(countOf(n, "o stea", "stele"), text) << n;
    EXPECT_EQ(timesText(1), "o dată");
    EXPECT_EQ(timesText(3), "de 3 ori");
    EXPECT_EQ(timesText(21), "de 21 de ori");
}

} // namespace
