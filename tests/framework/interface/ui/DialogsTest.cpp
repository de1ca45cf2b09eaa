/*
 * Drives the message box and the Cuprins panel through a harness that steps frames, advances time
 * and clicks at screen positions. A test builds the panel hidden, calls Activate, subscribes, and
 * then compares the recorded answers, the visible text and the capturing() flag with what is
 * expected. The order matters: Activate drops earlier subscribers, and an answer arrives a frame
 * after the press, so frames are stepped before answers are checked. Two tests leave a countdown
 * running while Navigator loads another scene, to check when clicks reach sprites again.
 */
#include "../ScreensSupport.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "events/MouseEventSystem.h"
#include "gfx/Camera.h"
#include "interface/LoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/MessageBox.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace screens_test;
using KivUtils::Interface::LoadingScreen;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::UI::CuprinsCanvas;
using KivUtils::Interface::UI::InterfaceCanvasElement;
using KivUtils::Interface::UI::MessageBox;
using Type = MessageBox::MessageBoxType;
using Answer = MessageBox::MessageBoxButton;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;

namespace {

// Gives the point to click for a UI component, in screen coordinates: a 200 by 90 rectangle with
// its corner at {340, 115} gives {440, 160}. The component's own object must carry a
// RectTransform.
Vec2 centreOf(Component& c) {
    Rect r = c.sceneObject().getComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A message box panel as a scene places it: its own canvas, hidden until activated.
MessageBox& makeMessageBox() {
    auto& canvas = ui::createCanvas("MessageBox", {1280, 720}, 0.5f, 100);
    auto& panel = canvas.sceneObject();
    auto& box = panel.addComponent<MessageBox>();
    box.textField = &ui::createLabel(panel, "", nullptr, 28, {800, 200});
    // The offsets -200, 0 and 200 lie exactly one button width apart, so neighbouring buttons do
    // not overlap and a click on one centre cannot land on another button.
    auto place = [&](const char* text, float x) {
        auto& b = ui::createButton(panel, text, nullptr, {200, 90});
        b.sceneObject().getComponent<RectTransform>()->anchoredPosition({x, -200});
        return &b;
    };
    box.yesButton = place("Da", -200);
    box.noButton = place("Nu", 200);
    box.okButton = place("OK", 0);
    // Hidden last, once the children exist, so that it is Activate that has to show the panel.
    panel.setActive(false);
    return box;
}

// Each test gets its own harness and an empty answer list. The start scene holds only a camera and
// the mouse processor, so the dialog under test is the only UI.
struct Fixture {
    Harness h;
    std::vector<Answer> answers;
    Fixture() {
        h.scenes().registerScene("S", [](Scene& s) {
            s.createObject("Main Camera").addComponent<Camera>();
            // The result is ignored: the call is made so that the processor exists before a box is
            // activated.
            MouseEventProccessor::Instance();
        });
        h.loadScene("S");
    }
    void listen(MessageBox& box) {
        // Records answers in arrival order. The handler captures this, so the fixture must stay in
        // place while the box can still answer. The subscription lasts only until the next
        // Activate.
        box.MessageBoxButtonPressed.subscribe([this](Answer a) { answers.push_back(a); });
    }
    std::string text(MessageBox& box) { return box.textField->text(); }
    // Asks for the state in the hierarchy, so a button whose own flag is on still counts as hidden
    // under an inactive panel.
    bool shown(Component& c) { return c.sceneObject().activeInHierarchy(); }
};

} // namespace

TEST(MessageBox, CountsDownAndAnswersNoAtZero) {
    Fixture f;
    auto& box = makeMessageBox();
    // The text is filled in during the call itself: %T% already reads 15 before any frame has run.
    box.Activate(Type::YES_NO_TIMEOUT, "Mai ai %T% secunde.", 15);
    f.listen(box);
    EXPECT_TRUE(f.shown(box));
    EXPECT_TRUE(f.shown(*box.yesButton) && f.shown(*box.noButton));
    EXPECT_FALSE(f.shown(*box.okButton));
    EXPECT_FALSE(capturing());
    EXPECT_EQ(f.text(box), "Mai ai 15 secunde.");
    // The message keeps its placeholder, which lets every second's text be built from it again.
    // Once replaced in place, there would be no %T% left to update.
    EXPECT_EQ(box.currentMessage, "Mai ai %T% secunde.");
    f.h.advanceSeconds(1.0);
    EXPECT_EQ(f.text(box), "Mai ai 14 secunde.");
    // 15 - 1 - 13 leaves 1, the last second in which no answer may have been given.
    f.h.advanceSeconds(13.0);
    EXPECT_EQ(f.text(box), "Mai ai 1 secunde.");
    EXPECT_TRUE(f.answers.empty());
    f.h.advanceSeconds(1.0);
    EXPECT_EQ(f.text(box), "Mai ai 0 secunde.");
    // Zero is displayed first; the NO is expected only after these extra frames.
    f.h.step(2);
    EXPECT_EQ(f.answers, std::vector{Answer::NO});
    EXPECT_FALSE(f.shown(box));
    EXPECT_TRUE(capturing());
    // Nothing more arrives once answered.
    f.h.advanceSeconds(3);
    EXPECT_EQ(f.answers.size(), 1u);
}

TEST(MessageBox, PressingYesStopsTheCountdown) {
    Fixture f;
    auto& box = makeMessageBox();
    box.Activate(Type::YES_NO_TIMEOUT, "%T% / %T%", 5);
    // Every occurrence of the placeholder is replaced, not just the first.
    EXPECT_EQ(f.text(box), "5 / 5");
    f.listen(box);
    f.h.advanceSeconds(2.0);
    EXPECT_EQ(f.text(box), "3 / 3");
    f.h.click(centreOf(*box.yesButton));
    f.h.click(centreOf(*box.noButton)); // too late: the box answers once
    f.h.step(2);
    EXPECT_EQ(f.answers, std::vector{Answer::YES});
    EXPECT_FALSE(f.shown(box));
    f.h.advanceSeconds(5);
    EXPECT_EQ(f.answers.size(), 1u);
    // The count stays where the press stopped it, 5 - 2 = 3, although five more seconds have
    // passed.
    EXPECT_EQ(box.currentTime, 3);
}

TEST(MessageBox, TheAnswerComesAFrameAfterThePress) {
    Fixture f;
    auto& box = makeMessageBox();
    box.Activate(Type::YES_NO, "Continui?", 0);
    f.listen(box);
    EXPECT_EQ(f.text(box), "Continui?");
    f.h.step(3);
    EXPECT_TRUE(f.answers.empty()); // no countdown for YES_NO
    // Pressed from code, so no frame passes before the next check and the delay of the answer can
    // be seen.
    box.noButton->press();
    EXPECT_TRUE(f.answers.empty());
    f.h.step();
    EXPECT_EQ(f.answers, std::vector{Answer::NO});
    EXPECT_FALSE(f.shown(box));
}

TEST(MessageBox, OkShowsOnlyItsButton) {
    Fixture f;
    auto& box = makeMessageBox();
    box.Activate(Type::OK, "Bravo! %T%", 15);
    f.listen(box);
    // Without a countdown type the placeholder is left as plain text and the 15 is not used.
    // Waiting 20 seconds, longer than that time, confirms that no answer comes by itself.
    EXPECT_EQ(f.text(box), "Bravo! %T%");
    EXPECT_FALSE(f.shown(*box.yesButton) || f.shown(*box.noButton));
    EXPECT_TRUE(f.shown(*box.okButton));
    f.h.advanceSeconds(20);
    EXPECT_TRUE(f.answers.empty());
    f.h.click(centreOf(*box.okButton));
    f.h.step();
    EXPECT_EQ(f.answers, std::vector{Answer::OK});
}

TEST(MessageBox, EarlierSubscribersNeverHearTheAnswer) {
    Fixture f;
    auto& box = makeMessageBox();
    f.listen(box); // before Activate
    box.Activate(Type::YES_NO, "?", 0);
    box.yesButton->press();
    f.h.step(2);
    EXPECT_TRUE(f.answers.empty());
}

TEST(MessageBox, CannotBeClosedWithoutAnAnswer) {
    Fixture f;
    auto& box = makeMessageBox();
    box.Activate(Type::OK, "Info", 0);
    box.closeMe();
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Messagebox cannot be force closed!"));
    // Two frames give a delayed closing the chance to show itself.
    f.h.step(2);
    EXPECT_TRUE(f.shown(box));
}

TEST(MessageBox, AHandlerCanAskTheNextQuestion) {
    Fixture f;
    auto& box = makeMessageBox();
    box.Activate(Type::YES_NO, "Prima?", 0);
    // Activate runs here inside the event's own dispatch. It also drops this handler, so the
    // second answer goes only to the recorder and does not ask the question again.
    box.MessageBoxButtonPressed.subscribe([&](Answer) {
        box.Activate(Type::YES_NO_TIMEOUT, "A doua? %T%", 3);
        f.listen(box);
    });
    box.yesButton->press();
    f.h.step(2);
    // Finishing the first answer must not hide the box, since the handler has already opened it
    // for the second question.
    EXPECT_TRUE(f.shown(box));
    EXPECT_EQ(f.text(box), "A doua? 3");
    EXPECT_FALSE(capturing());
    f.h.advanceSeconds(3.1);
    EXPECT_EQ(f.answers, std::vector{Answer::NO});
    EXPECT_FALSE(f.shown(box));
}

TEST(MessageBox, ACountdownFromZeroStillEnds) {
    Fixture f;
    auto& box = makeMessageBox();
    box.Activate(Type::YES_NO_TIMEOUT, "%T%", 0);
    f.listen(box);
    f.h.advanceSeconds(1.1);
    EXPECT_EQ(f.answers, std::vector{Answer::NO});
    // The count stops at zero and does not go on to -1.
    EXPECT_EQ(box.currentTime, 0);
}

TEST(MessageBox, PointerInputWorksInTheSceneLoadedWhileItWasOpen) {
    Fixture f;
    int clicks = 0, spriteClicks = 0;
    f.h.scenes().registerScene("Next", [&clicks, &spriteClicks](Scene& s) {
        auto& camera = s.createObject("Main Camera");
        // Tagged, unlike the camera of scene S, because the test later projects the sprite through
        // Camera::main().
        camera.tag("MainCamera");
        camera.addComponent<Camera>();
        auto& sprite = s.createObject("Clickable");
        // Placed to the left, away from the button in the middle, so each click can reach only one
        // of the two targets.
        sprite.transform().position({-6, 0, 0});
        sprite.addComponent<SpriteRenderer>();
        sprite.addComponent<BoxCollider2D>(Vec2{2, 2});
        sprite.addComponent<MouseEventSystem>().MouseEvent.subscribe(
            [&spriteClicks](SceneObject*, MouseEventType t) {
                if (t == MouseEventType::CLICK) ++spriteClicks;
            });
        auto& canvas = ui::createCanvas("Canvas");
        ui::createButton(canvas.sceneObject(), "Go", nullptr, {600, 400}).onClick.subscribe([&clicks] {
            ++clicks;
        });
    });
    Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(screenTemplate());
    auto& box = makeMessageBox();
    box.Activate(Type::YES_NO_TIMEOUT, "%T%", 10);
    EXPECT_FALSE(capturing());
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Next"));
    // The limit of 300 frames turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 300 && Navigator::getInstance().isLoading(); ++i)
        f.h.step();
    ASSERT_EQ(f.h.scenes().activeSceneName(), "Next");
    EXPECT_TRUE(capturing());
    EXPECT_TRUE(EventSystem::pointerInputEnabled());
    f.h.click({640, 360});
    EXPECT_EQ(clicks, 1);
    // The sprites of the new scene too: its processor starts capturing.
    Vec3 sprite = Camera::main()->worldToScreenPoint({-6, 0, 0});
    f.h.click({sprite.x, sprite.y});
    EXPECT_EQ(spriteClicks, 1);
    EXPECT_EQ(f.h.countLogs(LogKind::Exception), 0);
}

// A countdown that answers while the loading screen fades in over its scene switches the
// sprites' capture back on, as every answer does; the screen keeps it off until it is gone.
TEST(MessageBox, ItsCountdownEndingUnderTheLoadingScreenWakesNothingThere) {
    Fixture f;
    int spriteClicks = 0;
    // Both scenes are built alike and share one counter, so a click that reaches a sprite in
    // either of them is noticed. The sprite sits at the origin, where the clicks at the screen
    // centre go.
    auto withSprite = [&spriteClicks](Scene& s) {
        auto& camera = s.createObject("Main Camera");
        camera.tag("MainCamera");
        camera.addComponent<Camera>();
        auto& sprite = s.createObject("Clickable");
        sprite.addComponent<SpriteRenderer>();
        sprite.addComponent<BoxCollider2D>(Vec2{4, 4});
        sprite.addComponent<MouseEventSystem>().MouseEvent.subscribe(
            [&spriteClicks](SceneObject*, MouseEventType t) {
                if (t == MouseEventType::CLICK) ++spriteClicks;
            });
    };
    f.h.scenes().registerScene("Old", withSprite);
    f.h.scenes().registerScene("Next", withSprite);
    f.h.loadScene("Old");
    Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(screenTemplate());
    auto& box = makeMessageBox();
    box.Activate(Type::YES_NO_TIMEOUT, "%T%", 1);
    f.listen(box);
    // Leaves 0.25 s of the one-second countdown, so it runs out after LoadLevel has been called.
    f.h.advanceSeconds(0.75);
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Next"));
    // Clicks all through the fades, the countdown's answer included.
    for (int i = 0; i < 300 && Navigator::getInstance().isLoading(); ++i)
        f.h.click({640, 360});
    EXPECT_EQ(f.answers, std::vector{Answer::NO});
    EXPECT_EQ(spriteClicks, 0);
    ASSERT_EQ(f.h.scenes().activeSceneName(), "Next");
    // Capture is expected back one frame after the loading has ended.
    f.h.step();
    EXPECT_TRUE(capturing());
    f.h.click({640, 360});
    EXPECT_EQ(spriteClicks, 1);
}

TEST(CuprinsCanvas, OpensAndReportsItsClosingALittleLater) {
    Fixture f;
    auto& canvas = ui::createCanvas("Cuprins", {1280, 720}, 0.5f, 50);
    auto& cuprins = canvas.sceneObject().addComponent<CuprinsCanvas>();
    auto& close = ui::createButton(canvas.sceneObject(), "X", nullptr, {96, 96});
    cuprins.closeButton = &close;
    canvas.sceneObject().setActive(false);
    int closed = 0;
    cuprins.ElementClosed.subscribe([&](InterfaceCanvasElement& e) {
        EXPECT_EQ(&e, &cuprins);
        ++closed;
    });

    cuprins.Activate();
    EXPECT_TRUE(f.shown(cuprins));
    // Only the close button was assigned by the test; the panel finds its canvas by itself.
    EXPECT_EQ(cuprins.canvas(), &canvas);
    EXPECT_FALSE(capturing());
    f.h.step();
    f.h.click(centreOf(close));
    EXPECT_FALSE(f.shown(cuprins));
    // The panel disappears at once, but its event waits. The 0.12 s that follow are enough for it
    // to arrive.
    EXPECT_EQ(closed, 0);
    f.h.advanceSeconds(0.12);
    EXPECT_EQ(closed, 1);
    // A closed panel ignores another close; it opens again.
    cuprins.closeMe();
    f.h.advanceSeconds(0.2);
    EXPECT_EQ(closed, 1);
    cuprins.Activate();
    // Closing right after opening, with no frame between, still reports one closing.
    cuprins.closeMe();
    f.h.advanceSeconds(0.2);
    EXPECT_EQ(closed, 2);
}
