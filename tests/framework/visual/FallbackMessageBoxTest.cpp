/*
 * Builds message boxes from code inside a harness scene and checks their object tree, sizes, input
 * handling and closing. Most tests create a box, show it with button options, step a frame so that
 * layout and updates run, then look up parts by path and read their components or click their
 * centres. Size rules are also checked directly through static functions that need no scene.
 * Expected pixel values follow from a 1024-unit reference width on a 1280-pixel screen, a scale of
 * 1.25. A box can be shown once, and pressing a button closes it before the handler runs.
 */
#include "visual/ui/FallbackMessageBox.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SortingLayers.h"
#include "system/Application.h"
#include "testing/Harness.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/ContentSizeFitter.h"
#include "ui/EventSystem.h"
#include "ui/GraphicRaycaster.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

using namespace platform;
using KivUtils::Visual::UI::FallbackMessageBox;
using Option = FallbackMessageBox::ButtonOption;

namespace {

// Compares channel by channel, so a failure names the channel that differs and float rounding does
// not count.
void expectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
}

// Passes only if the call throws E, or a type derived from it, with exactly this text. An
// exception of another type is not caught here and fails the test through the test framework.
template <class E> void expectError(const std::function<void()>& call, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << text;
    } catch (const E& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }
}

// A display with a safe area of the test's choosing, drawing through the harness's screen.
class NotchedDisplay : public DisplayBackend {
public:
    // Keeps a reference only, so the graphics system has to outlive this display.
    explicit NotchedDisplay(GraphicsSystem& inner) : _inner(inner) {}
    Resolution currentResolution() const override { return _inner.currentResolution(); }
    std::vector<Resolution> resolutions() const override { return _inner.resolutions(); }
    void setResolution(int w, int h, bool full) override { _inner.setResolution(w, h, full); }
    bool fullScreen() const override { return _inner.fullScreen(); }
    void fullScreen(bool value) override { _inner.fullScreen(value); }
    // The one answer that is not forwarded: it returns whatever the test last stored in the public
    // field, so a test sets that field before the box reads it.
    Rect safeArea() const override { return safe; }
    Rect safe;

private:
    GraphicsSystem& _inner;
};

// Each test gets its own harness and a scene holding one plain object and no EventSystem, which
// lets the tests see whether the box brings its own.
class FallbackBox : public ::testing::Test {
protected:
    Harness h;
    FallbackBox() {
        h.scenes().registerScene("Plain", [](Scene& s) { s.createObject("root"); });
        h.loadScene("Plain");
    }
    // One test installs a display that lives on its own stack. Handing the backend back to the
    // graphics system here removes that dangling pointer, and it happens while the harness still
    // exists, since members are destroyed after this body.
    ~FallbackBox() override { Application::displayBackend(GraphicsSystem::current()); }

    // Finds a part by its slash-separated path below the box. A wrong path throws with the path in
    // the message, so callers can use the reference without a null check.
    static SceneObject& part(FallbackMessageBox& box, const std::string& path) {
        SceneObject* o = box.sceneObject().findChild(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    // Gives screen coordinates, the same space that the harness's click takes. Layout has to have
    // run first, so tests step a frame between showing a box and clicking on it.
    static Vec2 centreOf(SceneObject& o) { return rectTransformOf(o).screenRect().center(); }
    void clickOn(SceneObject& o) { h.click(centreOf(o)); }
};

TEST_F(FallbackBox, BuildsTheDialogFromCode) {
    auto& box = FallbackMessageBox::Create();
    EXPECT_EQ(box.sceneObject().name(), "FallbackMessageBox");
    // Creating the box adds no EventSystem yet; the one checked further down comes with Show.
    EXPECT_EQ(EventSystem::current(), nullptr);
    box.Show("Redarea filmelor a fost oprită.", Option("Am înțeles!", nullptr), "Nu mai afișa acest mesaj!");
    h.step();
    EXPECT_TRUE(box.isShown());

    Canvas* canvas = box.canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas, box.sceneObject().getComponent<Canvas>());
    EXPECT_EQ(canvas->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(canvas->overrideSorting());
    // 32767 is the largest signed 16-bit value, so no other canvas can be given a higher order
    // within that range.
    EXPECT_EQ(canvas->sortingOrder(), 32767);
    auto* scaler = box.sceneObject().getComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->referenceResolution.x, 1024);
    EXPECT_EQ(scaler->referenceResolution.y, 720);
    // A match of 0 scales by width alone: 1280 / 1024 = 1.25 on the harness screen, whatever its
    // height.
    EXPECT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_NE(box.sceneObject().getComponent<GraphicRaycaster>(), nullptr);
    SceneObject* events = SceneObject::find("FallbackMessageBoxEventSystem");
    ASSERT_NE(events, nullptr);
    EXPECT_NE(events->getComponent<EventSystem>(), nullptr);

    struct Part {
        const char* path;
        Color color;
    };
    // The paths double as a check of the hierarchy, because part() throws on a missing object.
    // Renaming an object in the box breaks this list.
    for (Part p : {Part{"Overlay", {0, 0, 0, 0.62f}}, Part{"Overlay/Dialog", {0.15f, 0.15f, 0.17f, 1}},
                   Part{"Overlay/Dialog/MessageViewport", {1, 1, 1, 0.01f}},
                   Part{"Overlay/Dialog/Toggle/Checkbox", Color::white()},
                   Part{"Overlay/Dialog/Toggle/Checkbox/Checkmark/CheckShortStroke", {0.1f, 0.55f, 0.95f, 1}},
                   Part{"Overlay/Dialog/Toggle/Checkbox/Checkmark/CheckLongStroke", {0.1f, 0.55f, 0.95f, 1}},
                   Part{"Overlay/Dialog/Buttons/Button", {0.25f, 0.38f, 0.55f, 1}}}) {
        SCOPED_TRACE(p.path);
        auto* image = part(box, p.path).getComponent<Image>();
        ASSERT_NE(image, nullptr);
        expectColor(image->color(), p.color);
    }
    // The dialog's children, in order.
    SceneObject& dialog = part(box, "Overlay/Dialog");
    // The order matters because the column lays its children out in sequence: message, toggle,
    // then buttons.
    ASSERT_EQ(dialog.childCount(), 3u);
    EXPECT_EQ(dialog.child(0).name(), "MessageViewport");
    EXPECT_EQ(dialog.child(1).name(), "Toggle");
    EXPECT_EQ(dialog.child(2).name(), "Buttons");
    auto& column = *dialog.getComponent<VerticalLayoutGroup>();
    EXPECT_EQ(column.padding.left, 32);
    EXPECT_EQ(column.padding.right, 32);
    EXPECT_EQ(column.padding.top, 28);
    EXPECT_EQ(column.padding.bottom, 28);
    EXPECT_EQ(column.spacing, 18);
    EXPECT_EQ(column.childAlignment, TextAnchor::MiddleCenter);
    EXPECT_TRUE(column.childControlWidth && column.childControlHeight && column.childForceExpandWidth);
    // Spare height is not spread over all the children. The viewport alone is checked for a
    // flexible height of 1, so it takes up the room that the toggle and buttons leave.
    EXPECT_FALSE(column.childForceExpandHeight);

    SceneObject& viewport = part(box, "Overlay/Dialog/MessageViewport");
    EXPECT_FALSE(viewport.getComponent<Mask>()->showMaskGraphic);
    EXPECT_EQ(viewport.getComponent<LayoutElement>()->minHeightValue, 100);
    EXPECT_EQ(viewport.getComponent<LayoutElement>()->flexibleHeightValue, 1);
    auto& scroll = *viewport.getComponent<ScrollRect>();
    EXPECT_TRUE(scroll.vertical);
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_EQ(scroll.movementType, ScrollRect::MovementType::Clamped);
    SceneObject& content = part(box, "Overlay/Dialog/MessageViewport/MessageContent");
    EXPECT_EQ(scroll.content(), content.getComponent<RectTransform>());
    // The content grows to the height its text needs, while the viewport keeps the height the
    // dialog gives it; the difference is what can be scrolled.
    EXPECT_EQ(content.getComponent<ContentSizeFitter>()->verticalFit,
              ContentSizeFitter::FitMode::PreferredSize);

    auto& message = *part(box, "Overlay/Dialog/MessageViewport/MessageContent/Message").getComponent<Label>();
    EXPECT_EQ(message.text(), "Redarea filmelor a fost oprită.");
    EXPECT_EQ(message.fontSize(), 22);
    EXPECT_EQ(message.alignment(), TextAnchor::UpperLeft);
    // With rich text off, markup characters in a message are shown as they are written.
    EXPECT_FALSE(message.richText());
    EXPECT_TRUE(message.wordWrapping());
    expectColor(message.color(), Color::white());

    auto& toggleLabel = *part(box, "Overlay/Dialog/Toggle/Label").getComponent<Label>();
    EXPECT_EQ(toggleLabel.text(), "Nu mai afișa acest mesaj!");
    EXPECT_EQ(toggleLabel.fontSize(), 16);
    auto& buttonLabel = *part(box, "Overlay/Dialog/Buttons/Button/Label").getComponent<Label>();
    EXPECT_EQ(buttonLabel.text(), "Am înțeles!");
    EXPECT_EQ(buttonLabel.fontSize(), 16);
    EXPECT_EQ(buttonLabel.alignment(), TextAnchor::MiddleCenter);
    // The label takes no pointer hits, so a press on the text reaches the button behind it.
    EXPECT_FALSE(buttonLabel.raycastTarget());

    // The strokes of the tick, turned as drawn.
    auto& shortStroke =
        rectTransformOf(part(box, "Overlay/Dialog/Toggle/Checkbox/Checkmark/CheckShortStroke"));
    EXPECT_EQ(shortStroke.sizeDelta().x, 2.5f);
    EXPECT_EQ(shortStroke.sizeDelta().y, 8);
    EXPECT_EQ(shortStroke.anchoredPosition().x, -3);
    EXPECT_EQ(shortStroke.anchoredPosition().y, -2);
    EXPECT_EQ(shortStroke.transform().localEulerAngles().z, 45);
    auto& longStroke = rectTransformOf(part(box, "Overlay/Dialog/Toggle/Checkbox/Checkmark/CheckLongStroke"));
    EXPECT_EQ(longStroke.sizeDelta().y, 14);
    EXPECT_EQ(longStroke.transform().localEulerAngles().z, -38);
    // The tick is hidden while the toggle is off, yet its strokes were found above: the path
    // lookup reaches inactive objects too.
    EXPECT_FALSE(part(box, "Overlay/Dialog/Toggle/Checkbox/Checkmark").activeSelf());
    EXPECT_FALSE(box.IsToggleOn());

    // The overlay covers the screen.
    Rect overlay = rectTransformOf(part(box, "Overlay")).screenRect();
    EXPECT_NEAR(overlay.width, 1280, 0.01);
    EXPECT_NEAR(overlay.height, 720, 0.01);
}

// Leaving out the toggle text leaves out the whole toggle. IsToggleOn must still answer false
// then, since a button handler is passed a toggle value in either case.
TEST_F(FallbackBox, WithoutToggleTextThereIsNoToggle) {
    auto& box = FallbackMessageBox::Create();
    box.Show("Text", Option("OK", nullptr));
    EXPECT_EQ(box.toggle(), nullptr);
    EXPECT_EQ(box.sceneObject().findChild("Overlay/Dialog/Toggle"), nullptr);
    EXPECT_FALSE(box.IsToggleOn());
}

TEST_F(FallbackBox, UsesTheScenesEventSystemWhenThereIsOne) {
    // The EventSystem has to exist before Show, which is when the box decides whether to add one.
    SceneObject::create("Events").addComponent<EventSystem>();
    FallbackMessageBox::Create().Show("Text", Option("OK", nullptr));
    EXPECT_EQ(SceneObject::find("FallbackMessageBoxEventSystem"), nullptr);
}

TEST_F(FallbackBox, RefusesBadShows) {
    auto& box = FallbackMessageBox::Create();
    expectError<std::invalid_argument>([&] { box.Show("Text", std::vector<Option>{}); },
                                       "Provide at least one button. (Parameter 'buttons')");
    // The option's own constructor rejects an empty label, before any box is involved; a label of
    // spaces counts as empty as well.
    expectError<std::invalid_argument>([] { Option("", nullptr); },
                                       "A button label is required. (Parameter 'label')");
    expectError<std::invalid_argument>([] { Option("  ", nullptr); },
                                       "A button label is required. (Parameter 'label')");
    Option emptied("OK", nullptr);
    // Label can be changed after construction, so Show has to check it again rather than rely on
    // the constructor.
    emptied.Label.clear();
    expectError<std::invalid_argument>([&] { box.Show("Text", emptied); },
                                       "A button label is required. (Parameter 'label')");
    EXPECT_FALSE(box.isShown()); // a refused show builds nothing
    // Failed attempts leave no children and do not use up the single Show, which is why the valid
    // call below still works on the same box.
    EXPECT_EQ(box.sceneObject().childCount(), 0u);

    box.Show("Text", Option("OK", nullptr));
    expectError<std::logic_error>([&] { box.Show("Again", Option("OK", nullptr)); },
                                  "This FallbackMessageBox has already been shown.");
}

// The width is the smallest of three values: 9 per letter plus 28 but at least 90, the cap of 360,
// and an equal share of the row. The row is 900 less 64 of padding and 8 per gap. With 120 buttons
// the gaps take 952, which leaves -116; that is raised to 90, and 90 / 120 = 0.75.
TEST(FallbackBoxButtons, WidthFromLabelAndCount) {
    struct Case {
        std::size_t letters, buttons;
        float width;
    };
    for (Case c : {Case{60, 2, 360},                          // (900 - 64 - 8) / 2 = 414, capped at 360
                   Case{2, 1, 90},                            // max(90, 9 x 2 + 28 = 46)
                   Case{11, 1, 127},                          // 9 x 11 + 28
                   Case{11, 2, 127}, Case{60, 3, 820 / 3.0f}, // (900 - 64 - 16) / 3
                   Case{60, 10, 76.4f},                       // (900 - 64 - 72) / 10: below 90 with so many
                   Case{60, 120, 0.75f}}) {                   // the free width raised to 90, shared by 120
        SCOPED_TRACE(std::to_string(c.letters) + " letters, " + std::to_string(c.buttons) + " buttons");
        EXPECT_NEAR(FallbackMessageBox::buttonWidth(c.letters, c.buttons), c.width, 1e-3);
    }
}

TEST_F(FallbackBox, ButtonsGetTheirWidthsRightAligned) {
    auto& box = FallbackMessageBox::Create();
    const std::string longLabel(40, 'x');
    // Forty letters ask for 9 x 40 + 28 = 388 and are capped at 360; "Nu" asks for 46 and is
    // raised to 90.
    box.Show("Text", Option(longLabel, nullptr), Option("Nu", nullptr));
    h.step();
    SceneObject& row = part(box, "Overlay/Dialog/Buttons");
    ASSERT_EQ(row.childCount(), 2u);
    // Layout units become screen pixels through the width-matched scale of 1.25, so the buttons
    // measure 450 and 112.5 pixels across and 50 high.
    const float scale = 1280 / 1024.0f;
    Rect first = rectTransformOf(row.child(0)).screenRect();
    Rect second = rectTransformOf(row.child(1)).screenRect();
    EXPECT_NEAR(first.width, 360 * scale, 0.05);
    EXPECT_NEAR(second.width, 90 * scale, 0.05);
    EXPECT_NEAR(first.height, 40 * scale, 0.05);
    EXPECT_NEAR(second.x - first.xMax(), 8 * scale, 0.05);
    Rect dialog = box.dialogRect()->screenRect();
    // The last button ends at the dialog's right padding, 32 units or 40 pixels from the edge. Any
    // spare width in the row is therefore on the left.
    EXPECT_NEAR(second.xMax(), dialog.xMax() - 32 * scale, 0.05);
    EXPECT_EQ(row.child(0).getComponent<LayoutElement>()->minWidthValue, 90);
    EXPECT_EQ(row.child(0).getComponent<LayoutElement>()->preferredHeightValue, 40);
}

TEST_F(FallbackBox, LongMessageScrollsInsideTheDialog) {
    auto& box = FallbackMessageBox::Create();
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Redarea filmulețelor a fost oprită pe acest dispozitiv. ";
    box.Show(text, Option("OK", nullptr));
    h.step(2);
    auto& viewport = rectTransformOf(part(box, "Overlay/Dialog/MessageViewport"));
    auto& content = rectTransformOf(part(box, "Overlay/Dialog/MessageViewport/MessageContent"));
    // Without content taller than the viewport there would be nothing to scroll, and the check on
    // the buttons below would prove little.
    EXPECT_GT(content.rect().height, viewport.rect().height);
    EXPECT_NEAR(content.rect().width, viewport.rect().width, 0.01);
    // The buttons stay inside the dialog.
    Rect dialog = box.dialogRect()->screenRect();
    Rect button = rectTransformOf(part(box, "Overlay/Dialog/Buttons/Button")).screenRect();
    EXPECT_GE(button.y, dialog.y);
}

// The scale is the screen width over 1024, floored at 0.01. The safe area is divided by it, then
// 90% of the width and 82% of the height are kept, within 240 to 960 and 240 to 760. For 1280 x
// 720 at scale 1.25 that is 1024 x 576, giving 921.6 x 472.32.
TEST(FallbackBoxLayout, DialogSizeForTheSafeArea) {
    struct Case {
        Rect safe;
        int screenWidth;
        Vec2 size;
    };
    for (Case c :
         {Case{{0, 0, 1280, 720}, 1280, {921.6f, 472.32f}}, Case{{0, 0, 1024, 720}, 1024, {921.6f, 590.4f}},
          Case{{0, 0, 720, 1280}, 720, {921.6f, 760}}, // tall: height capped
          Case{{0, 0, 3000, 600}, 1024, {960, 492}},   // wide: width capped
          Case{{0, 0, 200, 150}, 1024, {240, 240}},    // tiny: at least 240
          Case{{0, 0, 100, 100}, 0, {960, 760}}}) {    // no width: scale floored at 0.01, so capped
        SCOPED_TRACE(std::to_string(c.safe.width) + " x " + std::to_string(c.safe.height));
        Vec2 s = FallbackMessageBox::dialogSize(c.safe, c.screenWidth);
        EXPECT_NEAR(s.x, c.size.x, 1e-3);
        EXPECT_NEAR(s.y, c.size.y, 1e-3);
    }
}

TEST_F(FallbackBox, FollowsRotationAndSafeAreaInTheNextFrame) {
    auto& box = FallbackMessageBox::Create();
    box.Show("Text", Option("OK", nullptr));
    RectTransform& dialog = *box.dialogRect();
    EXPECT_NEAR(dialog.anchorMin().x, 0.5f, 1e-6);
    EXPECT_NEAR(dialog.anchorMax().y, 0.5f, 1e-6);
    // Read without stepping a frame: Show itself sizes the dialog, so it is right before the first
    // update.
    EXPECT_NEAR(dialog.sizeDelta().x, 921.6f, 1e-3);
    EXPECT_NEAR(dialog.sizeDelta().y, 472.32f, 1e-3);

    Application::setResolution(720, 1280, false); // turned to portrait
    h.step();
    EXPECT_NEAR(dialog.sizeDelta().x, 921.6f, 1e-3);
    // In portrait the scale is 720 / 1024, so the height would be about 1493 units and is capped
    // at 760. The width stays at 921.6 because it is measured in units of the screen width.
    EXPECT_NEAR(dialog.sizeDelta().y, 760, 1e-3);
    Application::setResolution(1280, 720, false);

    // The resolution is still forwarded to the harness's screen, now back at 1280 x 720, so only
    // the safe area differs from a plain display.
    NotchedDisplay display(*GraphicsSystem::current());
    display.safe = {200, 40, 1000, 600};
    Application::displayBackend(&display);
    h.step();
    // The anchor is the safe area's centre as a fraction of the screen: 200 + 1000 / 2 = 700 of
    // 1280, and 40 + 600 / 2 = 340 of 720.
    EXPECT_NEAR(dialog.anchorMin().x, 700 / 1280.0f, 1e-6);
    EXPECT_NEAR(dialog.anchorMin().y, 340 / 720.0f, 1e-6);
    // With both anchors at one point, sizeDelta is the dialog's size itself and not an offset from
    // a stretched area.
    EXPECT_EQ(dialog.anchorMin().x, dialog.anchorMax().x);
    EXPECT_EQ(dialog.anchorMin().y, dialog.anchorMax().y);
    // 1000 / 1.25 = 800 units, of which 90% is 720; 600 / 1.25 = 480, of which 82% is 393.6.
    EXPECT_NEAR(dialog.sizeDelta().x, 720, 1e-3);
    EXPECT_NEAR(dialog.sizeDelta().y, 393.6f, 1e-3);
    // Centred on the safe area on the screen.
    Vec2 centre = dialog.screenRect().center();
    EXPECT_NEAR(centre.x, 700, 0.05);
    EXPECT_NEAR(centre.y, 340, 0.05);
}

TEST_F(FallbackBox, PressingAButtonClosesFirstAndPassesTheToggle) {
    auto& box = FallbackMessageBox::Create();
    // The Ref turns false once the object is destroyed. The plain reference to the box cannot tell
    // and must not be used after that.
    Ref<SceneObject> object(box.sceneObject());
    std::optional<bool> answer;
    bool goneFirst = false;
    box.Show("Text",
             Option("Am înțeles!",
                    [&](bool toggleOn) {
                        answer = toggleOn;
                        // Inside the handler the box is already closing and can no longer be found
                        // by name, but its object still exists, so calling isClosing() on it is
                        // valid.
                        goneFirst = box.isClosing() && SceneObject::find("FallbackMessageBox") == nullptr;
                    }),
             Option("Altă dată", nullptr), "Nu mai afișa acest mesaj!");
    h.step();
    clickOn(part(box, "Overlay/Dialog/Toggle/Checkbox"));
    EXPECT_TRUE(box.IsToggleOn());
    EXPECT_TRUE(part(box, "Overlay/Dialog/Toggle/Checkbox/Checkmark").activeSelf());
    clickOn(part(box, "Overlay/Dialog/Toggle/Label")); // the label toggles too
    EXPECT_FALSE(box.IsToggleOn());
    EXPECT_FALSE(part(box, "Overlay/Dialog/Toggle/Checkbox/Checkmark").activeSelf());
    // The third click turns the toggle on again, after on and off, so the handler has to receive
    // true. A handler that was always given the default false would be noticed.
    clickOn(part(box, "Overlay/Dialog/Toggle/Checkbox"));

    clickOn(part(box, "Overlay/Dialog/Buttons").child(0));
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(goneFirst);
    EXPECT_FALSE(object); // destroyed at the end of that frame
}

TEST_F(FallbackBox, ButtonWithoutHandlerJustCloses) {
    auto& box = FallbackMessageBox::Create();
    Ref<SceneObject> object(box.sceneObject());
    box.Show("Text", Option("OK", nullptr));
    h.step();
    clickOn(part(box, "Overlay/Dialog/Buttons/Button"));
    EXPECT_FALSE(object);
    // The missing handler must be skipped, not called; calling an empty std::function would throw.
    EXPECT_EQ(h.countLogs(LogKind::Exception), 0);
}

TEST_F(FallbackBox, ButtonPressedFromCodeOutsideAFrame) {
    auto& box = FallbackMessageBox::Create();
    Ref<SceneObject> object(box.sceneObject());
    std::optional<bool> answer;
    box.Show("Text", Option("OK", [&](bool on) { answer = on; }));
    // Pressing the component directly needs no screen position, so no frame has to run first to
    // lay the button out.
    part(box, "Overlay/Dialog/Buttons/Button").getComponent<Button>()->press();
    // There is no toggle in this box, so the handler is given false.
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(object); // outside a frame the box goes at once
}

TEST_F(FallbackBox, CloseOnlyOnce) {
    auto& box = FallbackMessageBox::Create();
    Ref<SceneObject> object(box.sceneObject());
    int calls = 0;
    // Pressed, the box closes itself; closing it again from the handler does nothing more.
    box.Show("Text", Option("OK", [&](bool) {
                 ++calls;
                 // The press has already started the closing, so these are the second and third
                 // requests. The handler may still use the box here because its object lasts until
                 // the end of the frame.
                 box.Close();
                 box.Close();
                 EXPECT_TRUE(box.isClosing());
             }));
    h.step();
    clickOn(part(box, "Overlay/Dialog/Buttons/Button"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(h.countLogs(LogKind::Exception), 0);
}

TEST_F(FallbackBox, StaysOnTheTopLayerAndLastAmongItsSiblings) {
    // The last name in the list is the topmost layer, so the box is expected to end up on "Front".
    SortingLayers::set({"Default", "Background", "Front"});
    auto& holder = SceneObject::create("Holder");
    auto& box = FallbackMessageBox::Create();
    box.sceneObject().setParent(&holder, false);
    box.Show("Text", Option("OK", nullptr));
    // Adding a sibling after the box and lowering its canvas order on the next line both disturb
    // its place on top. The frame that follows has to put them right again.
    SceneObject::create("Later", &holder);
    box.canvas()->sortingOrder(3);
    h.step();
    EXPECT_EQ(box.canvas()->sortingLayerName(), "Front");
    EXPECT_EQ(box.canvas()->sortingOrder(), 32767);
    EXPECT_TRUE(box.canvas()->overrideSorting());
    // Of the two children of the holder, the box is back at the last index, behind "Later" at 0.
    EXPECT_EQ(box.sceneObject().siblingIndex(), 1);

    // Drawn over another overlay canvas made later.
    auto& other = SceneObject::create("OtherCanvas");
    rectTransformOf(other);
    other.addComponent<Canvas>().sortingOrder(500);
    h.step();
    auto order = Canvas::allInDrawingOrder();
    // Stops the test on an empty list, where back() would be undefined.
    ASSERT_FALSE(order.empty());
    // Last in drawing order means drawn on top, so the box covers the canvas with order 500
    // although that one was created later.
    EXPECT_EQ(order.back(), box.canvas());
}

} // namespace
