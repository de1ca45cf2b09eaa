// The product's loading screen, message box and table of contents, built from their layout
// files: bound, usable with the pointer, big enough for children, and looking as their
// reference pictures show (KIV_UPDATE_GOLDEN=1 rewrites those instead of comparing).

#include "ReferencePicture.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SortingLayers.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/LoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/MessageBox.h"
#include "layout/Bind.h"
#include "prefabs/DialogPrefabs.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/TextMesh.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace platform;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Interface::LoadingScreen;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::Navigation::SceneInitMonitor;
using KivUtils::Interface::UI::CuprinsCanvas;
using KivUtils::Interface::UI::MessageBox;

namespace {

// A scene of the kind the dialogs open over: a camera, sprites and a canvas with a button.
void busyScene(Scene& s) {
    auto& camera = s.createObject("Main Camera");
    camera.tag("MainCamera");
    camera.addComponent<Camera>().backgroundColor(Color::fromBytes(40, 44, 52));
    // Six squares stand in a row from x = -6 to x = -6 + 2.4 × 5 = 6, even about the middle. Red
    // rises from 0.2 to 0.85 while blue falls from 0.8 to 0.3, so each square has its own colour
    // in the pictures.
    for (int i = 0; i < 6; ++i) {
        auto& o = s.createObject("Square" + std::to_string(i));
        o.transform().position({-6.0f + 2.4f * float(i), 2.5f, 0});
        o.transform().localScale({1.6f, 1.6f, 1});
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite(Sprite::create(Texture::solid(Color::white(), 100, 100)));
        r.color(Color(0.2f + 0.13f * float(i), 0.5f, 0.8f - 0.1f * float(i), 1));
    }
    // With a canvas in the scene itself, the pictures also show whether a dialog or the loading
    // screen lies above other interface elements, not just above sprites.
    auto& canvas = ui::createCanvas("SceneCanvas");
    auto& b = ui::createButton(canvas.sceneObject(), "Un buton al scenei", nullptr, {420, 90});
    b.sceneObject().getComponent<RectTransform>()->anchoredPosition({0, -200});
}

// The middle of the element on the screen, where a click is aimed: a rectangle at x = 100 that is
// 200 wide gives 200. The component's object must have a RectTransform.
Vec2 centreOf(const Component& c) {
    Rect r = c.sceneObject().getComponent<RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

Rect screenRectOf(const Component& c) {
    return c.sceneObject().getComponent<RectTransform>()->screenRect();
}

// Leaves the Busy scene loaded for the test. Scenes are loaded by name, so both are registered
// first, and Next is ready for the tests that change level.
struct Fixture {
    Harness h; // 1280 x 720, software renderer
    Fixture() {
        // The product configuration's layers, which outlive scenes (the loading screen does too).
        SortingLayers::set({"Default", "Foreground"});
        h.scenes().registerScene("Busy", busyScene);
        // Next looks the same as Busy and adds the monitor, which gives the loading screen
        // something to wait for.
        h.scenes().registerScene("Next", [](Scene& s) {
            busyScene(s);
            // Ready after 2 s: the loading screen stays up meanwhile.
            s.createObject("Init").addComponent<SceneInitMonitor>(2.0f, 0.0f);
        });
        h.loadScene("Busy");
    }
    PixelImage picture() {
        auto* g = h.runtime().backend<GraphicsSystem>();
        // Reading pixels gives back what was last drawn, so a frame is drawn first; otherwise the
        // picture could show the state before the latest step.
        g->drawFrame();
        return g->readPixels();
    }
    // The name becomes a PNG file in the golden folder, so "cuprins" is compared with cuprins.png.
    // Anything that moves must stand where it stood in the reference, so the steps a test takes
    // before this call are part of the comparison.
    void checkGolden(const std::string& name) {
        testsupport::expectMatchesReference(
            picture(), std::filesystem::path(KIV_SOURCE_DIR) / "tests/product/golden" / (name + ".png"), 0.0005);
    }
};

} // namespace

TEST(ProductLoadingScreen, IsBoundFromItsLayoutAndCoversTheSceneAndItsCanvases) {
    Fixture f;
    auto& nav = Navigator::getInstance();
    // The template has to be set before LoadLevel, which brings up the screen that the cast below
    // then looks at.
    nav.setLoadingScreenTemplate<LoadingScreen>(loadingScreenPrefab());
    ASSERT_TRUE(nav.LoadLevel("Next"));
    auto* screen = dynamic_cast<LoadingScreen*>(nav.loadingScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->bg);
    EXPECT_EQ(screen->characters.size(), 2u);
    ASSERT_TRUE(screen->animObject);
    EXPECT_EQ(screen->animObject->name(), "Star");
    // One renderer without this flag would be hidden by the scene's canvas while the rest of the
    // screen covers it.
    for (auto* r : screen->sceneObject().getComponentsInChildren<WorldRenderer>(true))
        EXPECT_TRUE(r->drawOverUi());

    f.h.advanceSeconds(1.0); // faded in, the next scene loaded and waiting for its monitor
    // One second of the monitor's two has passed, so the new scene is already active while the
    // screen still covers it at full colour.
    EXPECT_EQ(f.h.scenes().activeSceneName(), "Next");
    EXPECT_EQ(screen->bg->color(), Color::white());
    // The star keeps turning while the screen waits.
    const float turn = screen->animObject->transform().eulerAngles().z;
    f.h.step(10);
    EXPECT_NE(screen->animObject->transform().eulerAngles().z, turn);
    f.checkGolden("loading_screen");
    EXPECT_EQ(f.h.countLogs(LogKind::Warning), 0);
    EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);
}

TEST(ProductLoadingScreen, ShowsTheLoadingTextWithItsDiacritics) {
    Fixture f;
    auto& nav = Navigator::getInstance();
    nav.setLoadingScreenTemplate<LoadingScreen>(loadingScreenPrefab());
    // The screen is asked for directly and no level load is started, so no scene change takes it
    // away before the picture.
    auto* screen = dynamic_cast<LoadingScreen*>(nav.ShowLoadingScreenTillNextScene(true, true));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->loadingText(), nullptr);
    EXPECT_EQ(screen->loadingText()->sortingLayerName(), "Foreground");
    EXPECT_TRUE(screen->loadingText()->drawOverUi());
    f.h.step();
    f.checkGolden("loading_screen_text");
}

TEST(ProductMessageBox, AsksWithItsCountdownAndAnswersAClick) {
    Fixture f;
    auto& root = messageBoxPrefab().instantiate();
    auto* box = root.getComponent<MessageBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->yesButton && box->noButton && box->okButton && box->textField);
    // The box starts switched off and waits for Activate().
    EXPECT_FALSE(root.activeSelf());
    box->Activate(MessageBox::MessageBoxType::YES_NO_TIMEOUT,
                  "Vrei s\u0103 te \u00eentorci la cuprins?\nR\u0103spunde \u00een %T% secunde.", 15);
    std::vector<MessageBox::MessageBoxButton> answers;
    box->MessageBoxButtonPressed.subscribe([&](MessageBox::MessageBoxButton b) { answers.push_back(b); });
    // Mouse event capture is off while the box is open; the end of the test checks that the answer
    // turns it on again.
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    f.h.advanceSeconds(1.0);
    EXPECT_EQ(box->textField->text(),
              "Vrei s\u0103 te \u00eentorci la cuprins?\nR\u0103spunde \u00een 14 secunde.");
    f.checkGolden("message_box_yes_no");

    // Large targets and text for children at 1280 x 720.
    for (Component* c :
         {static_cast<Component*>(box->yesButton.get()), static_cast<Component*>(box->noButton.get()),
          static_cast<Component*>(box->okButton.get())}) {
        // The OK button is measured here too, though this kind of box asks with the other two.
        Rect r = screenRectOf(*c);
        EXPECT_GE(r.width, 64);
        EXPECT_GE(r.height, 64);
    }
    EXPECT_GE(box->textField->fontSizeUsed(), 24.0f);
    EXPECT_GE(bind<Label>(root, "Panel/Yes/Text")->fontSize(), 24.0f);

    f.h.click(centreOf(*box->yesButton));
    f.h.step();
    // Comparing the whole list also catches a second answer, for example one sent by the countdown
    // after the click.
    EXPECT_EQ(answers, std::vector{MessageBox::MessageBoxButton::YES});
    EXPECT_FALSE(root.activeSelf());
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);
}

TEST(ProductMessageBox, ShowsAMessageWithOk) {
    Fixture f;
    auto* box = messageBoxPrefab().instantiate().getComponent<MessageBox>();
    ASSERT_NE(box, nullptr);
    // This text has no %T%, so the 15 does not show in it.
    box->Activate(MessageBox::MessageBoxType::OK, "Aplica\u021bia este \u00een curs de finalizare.", 15);
    f.h.step();
    f.checkGolden("message_box_ok");
    bool ok = false;
    // Keeps whether the last reported button was OK, so any other button leaves it false.
    box->MessageBoxButtonPressed.subscribe(
        [&](MessageBox::MessageBoxButton b) { ok = b == MessageBox::MessageBoxButton::OK; });
    f.h.click(centreOf(*box->okButton));
    f.h.step();
    EXPECT_TRUE(ok);
}

TEST(ProductCuprins, OpensOverTheSceneAndClosesWithItsButton) {
    Fixture f;
    auto& root = cuprinsPrefab().instantiate();
    auto* cuprins = root.getComponent<CuprinsCanvas>();
    ASSERT_NE(cuprins, nullptr);
    ASSERT_TRUE(cuprins->closeButton);
    int closed = 0;
    // Counting, instead of setting a flag, makes a second closing event fail the test.
    cuprins->ElementClosed.subscribe([&](auto&) { ++closed; });
    cuprins->Activate();
    f.h.step();
    f.checkGolden("cuprins");
    Rect close = screenRectOf(*cuprins->closeButton);
    EXPECT_GE(close.width, 64);
    EXPECT_GE(close.height, 64);
    f.h.click(centreOf(*cuprins->closeButton));
    // Closing is given 0.2 seconds before the count and the active state are read, where the
    // message box is read after a single step.
    f.h.advanceSeconds(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);
}
