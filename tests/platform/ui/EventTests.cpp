/*
 * Feeds simulated pointer, wheel and keyboard input through the harness into the UI and checks
 * which elements receive it and how the standard controls respond. Recorder components append
 * "tag:event" strings to one log shared by the boxes of a test, so the expected lists also fix the
 * order between objects. Positions are screen pixels with y growing upwards. After pointerMove,
 * pointerDown, pointerUp, typeText and wheel the tests step the harness before checking, while the
 * results of click and pressKey can be read at once.
 */
#include "UiTestSupport.h"

#include "core/Engine.h"
#include "ui/EventSystem.h"
#include "ui/GraphicRaycaster.h"
#include "ui/LayoutElement.h"
#include "ui/Mask.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Records the pointer events it receives.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Not owned, and dereferenced without a check: box() sets it before any input is sent, and the
    // vector must outlive the component.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void onPointerEnter(PointerEventData&) override { log->push_back(tag + ":enter"); }
    void onPointerExit(PointerEventData&) override { log->push_back(tag + ":exit"); }
    void onPointerDown(PointerEventData&) override { log->push_back(tag + ":down"); }
    void onPointerUp(PointerEventData&) override { log->push_back(tag + ":up"); }
    void onPointerClick(PointerEventData&) override { log->push_back(tag + ":click"); }
};

// The log outlives the harness (and the exits sent while the scene goes away).
struct EventLog {
    std::vector<std::string> log;
};

// The order of the bases matters. They are destroyed in reverse, so UiFixture goes first and the
// log is still there for its last exit events. A log declared as a member of Events would be
// destroyed before both bases.
struct Events : EventLog, uitest::UiFixture {
    // Makes an image that reports its events under `tag`, with `at` as its lower-left corner. The
    // image is returned so that a test can nest children in it.
    Image& box(SceneObject& parent, const std::string& tag, Vec2 at, Vec2 size) {
        Image& img = ui::createImage(parent, tag, Color::white(), size);
        place(img.rectTransform(), at, size);
        auto& r = img.sceneObject().addComponent<Recorder>();
        r.log = &log;
        r.tag = tag;
        return img;
    }
};

TEST_F(Events, TheTopmostTargetGetsTheClickAndParentsReceiveForChildren) {
    box(root(), "under", {100, 100}, {200, 200});
    Image& over = box(root(), "over", {150, 150}, {100, 100});
    // A plain child without handlers: its events go to the nearest ancestor that has them.
    Image& inner = ui::createImage(over.sceneObject(), "inner", Color::red(), {20, 20});
    (void)inner;
    // The point lies in both boxes, under (100..300) and over (150..250); over was created later
    // and is on top.
    h.click({200, 200});
    // Only the topmost object (and its ancestors) is under the pointer: a sibling below is not.
    EXPECT_EQ(log, (std::vector<std::string>{"over:enter", "over:down", "over:up", "over:click"}));
    log.clear();
    // Inside under but left of and below over, which starts at 150. The pointer was still on over
    // after the first click, so over's exit comes first.
    h.click({110, 110});
    EXPECT_EQ(
        log, (std::vector<std::string>{"over:exit", "under:enter", "under:down", "under:up", "under:click"}));
}

TEST_F(Events, CanvasesAreHitInSortingOrder) {
    // Both boxes cover the same 400 x 400 area, so the canvas order alone decides who is hit.
    box(root(), "low", {0, 0}, {400, 400});
    Canvas& top = ui::createCanvas("Top", {1280, 720}, 0.5f, 10);
    box(top.sceneObject(), "high", {0, 0}, {400, 400});
    h.click({50, 50});
    EXPECT_EQ(log.back(), "high:click");
    // Now Top sorts below the root canvas, whose order lies between -5 and 10.
    top.sortingOrder(-5);
    log.clear();
    h.click({60, 60});
    EXPECT_EQ(log.back(), "low:click");
    // Without a raycaster a canvas lets the pointer through.
    top.sortingOrder(10);
    // With its order back at 10 Top would win again, so the click reaching low is due to the
    // removed raycaster alone.
    top.sceneObject().removeComponent<GraphicRaycaster>();
    log.clear();
    h.click({70, 70});
    EXPECT_EQ(log.back(), "low:click");
}

TEST_F(Events, EnterAndExitFollowThePointer) {
    box(root(), "a", {0, 0}, {100, 100});
    box(root(), "b", {200, 0}, {100, 100});
    h.pointerMove({50, 50});
    h.step();
    h.pointerMove({250, 50});
    h.step();
    // This point is on neither box, so b gets its exit and nothing is entered.
    h.pointerMove({500, 500});
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "b:enter", "b:exit"}));
}

TEST_F(Events, ReleasingElsewhereIsNoClick) {
    box(root(), "a", {0, 0}, {100, 100});
    h.pointerDown({50, 50});
    h.step();
    h.pointerUp({500, 500});
    h.step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:click"), 0);
    // The release is still delivered to the object that was pressed, although the pointer is
    // elsewhere by then. That lets a control end its pressed state; only the click is withheld.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:up"), 1);
}

// What a rich-text link handler next to a label does with a click.
class LinkClicks : public Component, public IPointerClickHandler {
public:
    std::vector<std::string> opened;
    void onPointerClick(PointerEventData& e) override {
        // The component must sit on the same object as its Label, as the result is used unchecked.
        // An empty id means that the position is on no link.
        std::string id = getComponent<Label>()->linkIdAt(e.position);
        if (!id.empty()) opened.push_back(id);
    }
};

TEST_F(Events, ClicksOnALinkOfALabelFindItsId) {
    Label& l =
        ui::createLabel(root(), "Ajutor: <link=\"SUPPORT_LINK_ID\">pagina de suport</link>", nullptr, 24);
    place(rectTransformOf(l.sceneObject()), {100, 100}, {500, 40});
    auto& handler = l.sceneObject().addComponent<LinkClicks>();
    FontPtr f = Font::defaultFont();
    // Measured at 24, the size the label was given, so the widths match the drawn text: the link
    // starts `before` pixels right of the label's left edge at x = 100.
    float before = f->measure("Ajutor: ", 24), link = f->measure("pagina de suport", 24);
    // The label spans y 100..140, so the middle of its first line is half a line height below 140.
    float y = 140 - f->metrics(24).lineHeight / 2;
    h.click({100 + before + link / 2, y});
    h.click({100 + before / 2, y}); // beside the link
    EXPECT_EQ(handler.opened, std::vector<std::string>{"SUPPORT_LINK_ID"});
}

TEST_F(Events, SwitchedOffPointerInputReachesNothing) {
    box(root(), "a", {0, 0}, {100, 100});
    EventSystem::pointerInputEnabled(false);
    h.click({50, 50});
    EXPECT_TRUE(log.empty());
    EventSystem::pointerInputEnabled(true);
    // The same click now arrives, which shows that the silence before came from the switch and not
    // from a missed box.
    h.click({50, 50});
    EXPECT_EQ(log.back(), "a:click");
}

TEST_F(Events, MaskedChildrenAreHitOnlyInsideTheMask) {
    Image& m = ui::createImage(root(), "mask", Color::white(), {100, 100});
    place(m.rectTransform(), {0, 0}, {100, 100});
    // Keeps the mask's own image from taking the pointer, so the child is the only possible
    // target.
    m.raycastTarget(false);
    m.sceneObject().addComponent<Mask>();
    box(m.sceneObject(), "child", {50, 50}, {200, 200});
    // The child spans 50..250 but the mask ends at 100. 150 is on the child and outside the mask;
    // 75 is inside both.
    h.click({150, 150});
    EXPECT_TRUE(log.empty());
    h.click({75, 75});
    EXPECT_EQ(log.back(), "child:click");
}

TEST_F(Events, ButtonsTintTheirGraphicAndClickListenersCanBeRemoved) {
    Button& b = ui::createButton(root(), "OK");
    place(rectTransformOf(b.sceneObject()), {0, 0}, {160, 40});
    // Without a fade the tint has its final colour after one step; otherwise the comparisons below
    // could catch a colour in between.
    b.colors.fadeDuration = 0;
    int clicks = 0;
    auto token = b.onClick.subscribe([&] { ++clicks; });
    h.pointerMove({10, 10});
    h.step();
    EXPECT_EQ(b.targetGraphic()->tint(), b.colors.highlightedColor);
    h.pointerDown({10, 10});
    h.step();
    EXPECT_EQ(b.targetGraphic()->tint(), b.colors.pressedColor);
    h.pointerUp({10, 10});
    h.step();
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button, so the disabled colour has to win over the highlighted
    // one.
    b.interactable(false);
    h.step();
    EXPECT_EQ(b.targetGraphic()->tint(), b.colors.disabledColor);
    h.click({10, 10});
    EXPECT_EQ(clicks, 1);
    b.interactable(true);
    b.onClick.unsubscribe(token);
    // The button is interactable again, so the unchanged count shows that the listener is gone.
    h.click({10, 10});
    EXPECT_EQ(clicks, 0 + 1);
    b.onClick.subscribe([&] { ++clicks; });
    b.onClick.clear();
    h.click({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, AHandlerMayDestroyItsDialogAtOnce) {
    Canvas& dialog = ui::createCanvas("Dialog", {1280, 720}, 0.5f, 5);
    Button& b = ui::createButton(dialog.sceneObject(), "OK");
    place(rectTransformOf(b.sceneObject()), {0, 0}, {100, 40});
    // Fetched before the click, because `dialog` refers to a component that no longer exists once
    // the listener has run.
    SceneObject* dialogObject = &dialog.sceneObject();
    int clicks = 0;
    b.onClick.subscribe([&] {
        ++clicks;
        // Destroys the button while its onClick is still calling this listener. The event code
        // must not touch the button or its listener list as if they were alive after the call
        // returns.
        destroyImmediate(*dialogObject);
    });
    h.click({10, 10});
    // One more frame checks that the event system does not go on using the destroyed button as its
    // hovered or pressed object.
    h.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(h.scenes().activeScene().find("Dialog"), nullptr);
}

TEST_F(Events, SliderFollowsPressAndDragInWholeNumbers) {
    Slider& s = ui::createSlider(root(), 0, 10, 0, {200, 20});
    place(rectTransformOf(s.sceneObject()), {100, 100}, {200, 20});
    s.wholeNumbers(true);
    std::vector<float> seen;
    s.onValueChanged.subscribe([&](float v) { seen.push_back(v); });
    // Lands on the track away from the handle, which is at 0, so the value jumps to the pointer:
    // 52 of 200 pixels is 0.26 of the range 0..10.
    h.pointerDown({100 + 200 * 0.26f, 110});
    h.step();
    EXPECT_FLOAT_EQ(s.value(), 3); // 2.6 rounds to 3
    h.pointerMove({100 + 200 * 0.5f, 110});
    h.step();
    // 7.1 rounds to 7. The changed y has no effect, as the slider is horizontal.
    h.pointerMove({100 + 200 * 0.71f, 115});
    h.step();
    EXPECT_FLOAT_EQ(s.value(), 7);
    h.pointerMove({1000, 110}); // beyond the end: clamped
    h.step();
    h.pointerUp({1000, 110});
    h.step();
    EXPECT_FLOAT_EQ(s.value(), 10);
    // One entry for each change of value; the release at the clamped end adds none.
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 7, 10}));
    // Handle and fill are positioned by anchors, as a fraction of the range: 10 of 0..10 is 1.
    EXPECT_FLOAT_EQ(s.handleRect()->anchorMin().x, 1);
    EXPECT_FLOAT_EQ(s.fillRect()->anchorMax().x, 1);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &s.sceneObject());
}

TEST_F(Events, TakingTheSliderHandleKeepsItUnderThePointer) {
    Slider& s = ui::createSlider(root(), 0, 1, 0.5f, {200, 20});
    place(rectTransformOf(s.sceneObject()), {100, 100}, {200, 20});
    h.step();
    Rect handle = s.handleRect()->screenRect();
    // Nine tenths across the handle, so a slider that centred the handle on the pointer would
    // change its value on the press.
    float grabX = handle.x + handle.width * 0.9f; // right of the handle's centre
    h.pointerDown({grabX, 110});
    h.step();
    EXPECT_FLOAT_EQ(s.value(), 0.5f); // no jump
    // The distance between grab point and centre is kept, so just the movement counts: 40 of 200
    // pixels adds 0.2 to 0.5.
    h.pointerMove({grabX + 40, 110});
    h.step();
    h.pointerUp({grabX + 40, 110});
    h.step();
    EXPECT_NEAR(s.value(), 0.7f, 1e-4);
}

TEST_F(Events, ToggleFlipsShowsItsCheckmarkAndRespectsItsGroup) {
    Toggle& a = ui::createToggle(root(), "A");
    Toggle& b = ui::createToggle(root(), "B");
    place(rectTransformOf(a.sceneObject()), {0, 0}, {200, 28});
    place(rectTransformOf(b.sceneObject()), {0, 100}, {200, 28});
    std::vector<bool> changes;
    a.onValueChanged.subscribe([&](bool on) { changes.push_back(on); });
    // The checkmark is hidden through its alpha, so the graphic exists in both states.
    EXPECT_FLOAT_EQ(a.graphic()->alpha(), 0);
    h.click({10, 10});
    EXPECT_TRUE(a.isOn());
    EXPECT_FLOAT_EQ(a.graphic()->alpha(), 1);
    h.click({10, 10});
    EXPECT_FALSE(a.isOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    auto& group = root().addComponent<ToggleGroup>();
    a.group(&group);
    b.group(&group);
    // The second click left a off. Setting it from code gives the group a member to switch off
    // when b is clicked.
    a.isOn(true);
    h.click({10, 110});
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(a.isOn());
    h.click({10, 110}); // the last one on stays on without switch-off
    EXPECT_TRUE(b.isOn());
    group.allowSwitchOff = true;
    h.click({10, 110});
    EXPECT_FALSE(b.isOn());
}

TEST_F(Events, InputFieldTypesDeletesAndEndsOnReturnOrFocusLoss) {
    InputField& f = ui::createInputField(root(), "Nume");
    place(rectTransformOf(f.sceneObject()), {0, 0}, {240, 36});
    std::vector<std::string> ended;
    f.onEndEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
    h.typeText("x"); // not focused yet: ignored
    h.step();
    EXPECT_EQ(f.text(), "");
    h.click({20, 20});
    EXPECT_TRUE(f.isFocused());
    h.typeText("Ană ș");
    h.step();
    EXPECT_EQ(f.text(), "Ană ș");
    // Each press removes a whole character: first "ș", which is two bytes in UTF-8, then the
    // space. Deleting byte by byte would leave "Ană " with the space.
    h.pressKey(KeyCode::Backspace);
    h.pressKey(KeyCode::Backspace);
    EXPECT_EQ(f.text(), "Ană");
    EXPECT_EQ(f.textComponent()->text(), "Ană");
    h.pressKey(KeyCode::Return);
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ană"}));
    // Focus loss by clicking elsewhere ends the edit too.
    h.click({20, 20});
    h.typeText("!");
    h.step();
    h.click({600, 600});
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ended.back(), "Ană!");
}

TEST_F(Events, TypingGoesOnWhilePointerInputIsOff) {
    InputField& f = ui::createInputField(root(), "");
    place(rectTransformOf(f.sceneObject()), {0, 0}, {240, 36});
    // The click has to come before the switch-off, since the field gets its focus through pointer
    // input.
    h.click({20, 20});
    EventSystem::pointerInputEnabled(false);
    h.typeText("abc");
    h.step();
    EXPECT_EQ(f.text(), "abc");
}

TEST_F(Events, InputFieldCaretFollowsTheTextAndALongTextShowsItsEnd) {
    InputField& f = ui::createInputField(root(), "");
    place(rectTransformOf(f.sceneObject()), {0, 0}, {240, 36});
    h.click({20, 20});
    h.typeText("abc");
    h.step();
    RectTransform& caret = rectTransformOf(f.caret()->sceneObject());
    float afterAbc = caret.anchoredPosition().x;
    EXPECT_GT(afterAbc, 0);
    h.pressKey(KeyCode::LeftArrow);
    EXPECT_LT(caret.anchoredPosition().x, afterAbc);
    // The position counts characters before the caret: 3 after "abc", then 2.
    EXPECT_EQ(f.caretPosition(), 2u);
    // Inserted at the caret, between "ab" and "c", and long enough to overflow the 240 pixel
    // field.
    h.typeText(std::string(60, 'w'));
    h.step();
    // The field shows the end of an overflowing text by aligning it to the right.
    EXPECT_EQ(f.textComponent()->alignment(), TextAnchor::MiddleRight);
    EXPECT_LE(caret.anchoredPosition().x, rectTransformOf(f.textComponent()->sceneObject()).rect().width);
}

TEST_F(Events, IntegerInputFieldAcceptsDigitsAndALeadingMinus) {
    InputField& f = ui::createInputField(root(), "0");
    place(rectTransformOf(f.sceneObject()), {0, 0}, {240, 36});
    f.contentType = InputField::ContentType::IntegerNumber;
    h.click({20, 20});
    h.typeText("-1a2.3-");
    h.step();
    // Character by character: the leading minus and 1, 2, 3 stay, while "a", "." and the second
    // minus are dropped. The "0" passed at creation is a placeholder and not part of the text.
    EXPECT_EQ(f.text(), "-123");
}

TEST_F(Events, ScrollViewStaysClampedWhileScrolledAndDragged) {
    ScrollRect& s = ui::createScrollView(root(), "Scroll", {300, 200});
    place(rectTransformOf(s.sceneObject()), {100, 100}, {300, 200});
    SceneObject& content = s.content()->sceneObject();
    std::vector<Button*> items;
    for (int i = 0; i < 10; ++i) {
        Button& b = ui::createButton(content, "Item " + std::to_string(i));
        auto& le = b.sceneObject().addComponent<LayoutElement>();
        le.preferredHeightValue = 40;
        items.push_back(&b);
    }
    // Lets the layout size the content before its height is read.
    h.step();
    // 10 x 40 + 9 x 6 + 16 padding = 470 tall in a 200 viewport.
    EXPECT_FLOAT_EQ(s.content()->rect().height, 470);
    EXPECT_FLOAT_EQ(s.verticalNormalizedPosition(), 1);
    // The wheel goes to what is under the pointer, so the pointer must first be inside the view,
    // which spans 100..400 by 100..300.
    h.pointerMove({200, 200});
    h.wheel({0, 5}); // up at the top: stays
    h.step(2);
    EXPECT_FLOAT_EQ(s.verticalNormalizedPosition(), 1);
    h.wheel({0, -100}); // far down: stops at the bottom
    h.step(2);
    EXPECT_FLOAT_EQ(s.verticalNormalizedPosition(), 0);
    // At position 0 the bottom edge of the content meets that of the viewport, at y = 100.
    EXPECT_NEAR(s.content()->screenRect().y, 100, 0.01);
    // Dragging the content down by 100 pixels from the bottom brings 100 of the 270 hidden back.
    int clicks = 0;
    // Every item is counted, so the test need not know which of them lies under the press.
    for (auto* b : items)
        b->onClick.subscribe([&] { ++clicks; });
    h.pointerDown({200, 150});
    h.step();
    h.pointerMove({200, 100});
    h.step();
    h.pointerMove({200, 50});
    h.step();
    h.pointerUp({200, 50});
    h.step();
    // The position runs from 0 at the bottom to 1 at the top over the 470 - 200 = 270 hidden
    // pixels, so 100 pixels give about 0.37.
    EXPECT_NEAR(s.verticalNormalizedPosition(), 100.0f / 270.0f, 0.01);
    EXPECT_EQ(clicks, 0); // a drag is no click on the item under it
}

} // namespace
