// Keyboard navigation: Tab order, arrows by position, Enter/Space, the focus outline, and
// the elements it must leave alone.

#include "UiTestSupport.h"

#include "TempDir.h"
#include "core/Engine.h"
#include "gfx/GraphicsSystem.h"
#include "ui/EventSystem.h"

#include <array>
#include <map>

using namespace platform;

namespace {

using Rgba = std::array<int, 4>;

Rgba pixel(const PixelImage& img, int x, int y) {
    const auto* p = &img.rgba[img.offset(x, img.height - 1 - y)];
    return {p[0], p[1], p[2], p[3]};
}

// Buttons in three rows (screen pixels of their lower-left corners, 160 x 40 each):
//   A(100,500)  B(400,500)  C(700,510)      C sits a little higher: still the first row
//   D(100,300)  E(400,300)  F(650,300)      E is not interactable
//        G(250,100)    H(550,100)           H is inactive
struct Navigation : uitest::UiFixture {
    std::map<std::string, Button*> buttons;
    std::map<std::string, int> clicks;

    Navigation() {
        const std::pair<const char*, Vec2> at[] = {{"A", {100, 500}}, {"B", {400, 500}}, {"C", {700, 510}},
                                                   {"D", {100, 300}}, {"E", {400, 300}}, {"F", {650, 300}},
                                                   {"G", {250, 100}}, {"H", {550, 100}}};
        for (auto& [name, p] : at) {
            Button& b = ui::createButton(root(), name);
            b.sceneObject().name(name);
            place(rectTransformOf(b.sceneObject()), p, {160, 40});
            b.onClick.subscribe([this, n = std::string(name)] { ++clicks[n]; });
            buttons[name] = &b;
        }
        buttons["E"]->interactable(false);
        buttons["H"]->sceneObject().setActive(false);
        es().keyboardNavigation(true);
        h.step();
    }
    EventSystem& es() { return *EventSystem::current(); }
    std::string focus() {
        SceneObject* s = es().currentSelectedGameObject();
        return s ? s->name() : "-";
    }
    void focusOn(const std::string& name) {
        es().setSelectedGameObject(name == "-" ? nullptr : &buttons[name]->sceneObject());
    }
    void shiftTab() {
        h.keyDown(KeyCode::LeftShift);
        h.pressKey(KeyCode::Tab);
        h.keyUp(KeyCode::LeftShift);
        h.step();
    }
};

TEST_F(Navigation, TabShiftTabAndArrowsMoveTheFocus) {
    struct Case {
        const char* from;
        KeyCode key;
        bool shift;
        const char* to;
    };
    const Case cases[] = {
        {"-", KeyCode::Tab, false, "A"}, // from nothing: the first
        {"-", KeyCode::Tab, true, "G"},  // ... or the last
        {"A", KeyCode::Tab, false, "B"},
        {"B", KeyCode::Tab, false, "C"},
        {"C", KeyCode::Tab, false, "D"}, // next row
        {"D", KeyCode::Tab, false, "F"}, // E is not interactable
        {"F", KeyCode::Tab, false, "G"}, // H is inactive
        {"G", KeyCode::Tab, false, "A"}, // wraps round
        {"A", KeyCode::Tab, true, "G"},  // wraps back
        {"D", KeyCode::Tab, true, "C"},
        {"-", KeyCode::RightArrow, false, "A"},
        {"A", KeyCode::RightArrow, false, "B"},
        {"A", KeyCode::DownArrow, false, "D"},
        {"B", KeyCode::DownArrow, false, "F"}, // E below it is skipped; F is nearer than D
        {"F", KeyCode::LeftArrow, false, "D"},
        {"G", KeyCode::UpArrow, false, "D"},
        {"D", KeyCode::DownArrow, false, "G"},
        {"C", KeyCode::RightArrow, false, "C"}, // nothing ahead: it stays
        {"G", KeyCode::DownArrow, false, "G"},
        {"F", KeyCode::UpArrow, false, "C"},
    };
    for (const Case& c : cases) {
        focusOn(c.from);
        if (c.shift) {
            h.keyDown(KeyCode::LeftShift);
            h.pressKey(c.key);
            h.keyUp(KeyCode::LeftShift);
        } else {
            h.pressKey(c.key);
        }
        EXPECT_EQ(focus(), c.to) << "from " << c.from << " key " << int(c.key)
                                 << (c.shift ? " with shift" : "");
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Navigation, EnterAndSpaceSubmitTheFocusedElement) {
    focusOn("B");
    h.pressKey(KeyCode::Return);
    h.pressKey(KeyCode::Space);
    h.pressKey(KeyCode::KeypadEnter);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"B", 3}}));

    Toggle& t = ui::createToggle(root(), "T");
    place(rectTransformOf(t.sceneObject()), {1000, 100}, {200, 28});
    es().setSelectedGameObject(&t.sceneObject());
    h.pressKey(KeyCode::Space);
    EXPECT_TRUE(t.isOn());
    h.pressKey(KeyCode::Return);
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(clicks["B"], 3);
}

TEST_F(Navigation, AFocusedSliderTakesTheArrowsAlongItsAxis) {
    Slider& s = ui::createSlider(root(), 0, 10, 5, {200, 20});
    place(rectTransformOf(s.sceneObject()), {1000, 300}, {200, 20});
    Slider& whole = ui::createSlider(root(), 0, 4, 2, {20, 200});
    whole.direction = Slider::Direction::TopToBottom;
    whole.wholeNumbers(true);
    place(rectTransformOf(whole.sceneObject()), {1240, 400}, {20, 200});
    es().setSelectedGameObject(&s.sceneObject());
    h.pressKey(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(s.value(), 6); // a tenth of the range
    h.pressKey(KeyCode::LeftArrow);
    h.pressKey(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(s.value(), 4);
    h.pressKey(KeyCode::UpArrow); // across its axis: the focus moves on
    EXPECT_EQ(focus(), whole.sceneObject().name());
    EXPECT_FLOAT_EQ(s.value(), 4);
    h.pressKey(KeyCode::UpArrow); // top to bottom: up goes towards the start
    EXPECT_FLOAT_EQ(whole.value(), 1);
    h.pressKey(KeyCode::DownArrow);
    h.pressKey(KeyCode::DownArrow);
    EXPECT_FLOAT_EQ(whole.value(), 3);
}

TEST_F(Navigation, AnInputFieldBeingEditedKeepsItsKeysButTab) {
    InputField& f = ui::createInputField(root(), "name");
    place(rectTransformOf(f.sceneObject()), {900, 100}, {240, 36});
    std::vector<std::string> ended;
    f.onEndEdit.subscribe([&](const std::string& t) { ended.push_back(t); });
    focusOn("G");
    h.pressKey(KeyCode::RightArrow);
    ASSERT_EQ(focus(), "InputField");
    EXPECT_TRUE(f.isFocused());
    h.typeText("ab");
    h.step();
    h.pressKey(KeyCode::LeftArrow); // the caret moves; the focus stays
    h.pressKey(KeyCode::Space);     // no submit: a space is typing
    EXPECT_EQ(f.caretPosition(), 1u);
    EXPECT_EQ(focus(), "InputField");
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus(), "A");
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Navigation, ItIsOffByDefaultAndAPointerPressHidesTheMark) {
    es().keyboardNavigation(false);
    h.pressKey(KeyCode::Tab);
    h.pressKey(KeyCode::DownArrow);
    EXPECT_EQ(focus(), "-");
    // A button selected by a click does not take Enter: keys keep the meaning the scene gives them.
    h.click({180, 520});
    EXPECT_EQ(focus(), "A");
    EXPECT_EQ(es().focused(), nullptr);
    h.pressKey(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));
    EXPECT_FALSE(es().focusMarkShown());
    es().keyboardNavigation(true);
    EXPECT_FALSE(es().focusMarkShown()); // the pointer came last
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus(), "B");
    EXPECT_TRUE(es().focusMarkShown());
}

TEST_F(Navigation, TheFocusedElementWearsAnOutlineInTheFocusStyle) {
    GraphicsSystem& gfx = *GraphicsSystem::current();
    focusOn("B");
    h.step();
    // B spans x 400..560, y 500..540; the outline lies just outside it, over the background.
    const Rgba orange{255, 170, 0, 255};
    PixelImage shot = gfx.readPixels();
    EXPECT_EQ(pixel(shot, 398, 520), orange);
    EXPECT_EQ(pixel(shot, 480, 542), orange);
    EXPECT_NE(pixel(shot, 480, 520), orange); // the button itself stays visible
    EXPECT_NE(pixel(shot, 98, 520), orange);  // A wears none

    es().focusStyle({Color::fromBytes(0, 200, 0), 8});
    h.step();
    shot = gfx.readPixels();
    EXPECT_EQ(pixel(shot, 393, 520), (Rgba{0, 200, 0, 255}));

    h.click({10, 10}); // on nothing: the selection goes, and the outline with it
    shot = gfx.readPixels();
    EXPECT_NE(pixel(shot, 398, 520), (Rgba{0, 200, 0, 255}));
    EXPECT_FALSE(es().focusMarkShown());
}

TEST_F(Navigation, AFocusThatIsDestroyedOrDeactivatedIsDropped) {
    focusOn("B");
    h.step();
    buttons["B"]->sceneObject().setActive(false);
    h.step();
    EXPECT_EQ(focus(), "-");
    buttons["B"]->sceneObject().setActive(true);
    h.step();
    EXPECT_EQ(focus(), "-");
    EXPECT_EQ(buttons["B"]->currentState(), SelectionState::Normal);

    focusOn("C");
    h.step();
    destroy(buttons["C"]->sceneObject());
    buttons.erase("C");
    h.step();
    EXPECT_EQ(focus(), "-");
    EXPECT_FALSE(es().focusMarkShown());
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus(), "A");
    h.pressKey(KeyCode::Return);
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));
}

TEST_F(Navigation, ElementsUnderADialogAreOutOfReach) {
    Canvas& dialog = ui::createCanvas("Dialog", {1280, 720}, 0.5f, 10);
    Image& shade = ui::createImage(dialog.sceneObject(), "Shade", Color(0, 0, 0, 0.5f));
    shade.rectTransform().stretch();
    Button& ok = ui::createButton(shade.sceneObject(), "OK");
    ok.sceneObject().name("OK");
    place(rectTransformOf(ok.sceneObject()), {560, 340}, {160, 40});
    h.step();
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus(), "OK");
    h.pressKey(KeyCode::Tab);
    h.pressKey(KeyCode::UpArrow);
    EXPECT_EQ(focus(), "OK");
    h.pressKey(KeyCode::Return);
    EXPECT_TRUE(clicks.empty());
    // While pointer input is off (a loading screen), keys drive nothing either.
    EventSystem::pointerInputEnabled(false);
    h.pressKey(KeyCode::Tab);
    EXPECT_EQ(focus(), "OK");
    EventSystem::pointerInputEnabled(true);
}

// A replay drives navigation as the recorded keys did; each key names the element that had
// the focus, so a layout that changes the reading order still presses the same button.
TEST(NavigationReplay, RecordedKeysFocusAndPressTheSameButton) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "keys.jsonl";
    auto build = [](bool swapped, std::map<std::string, int>& clicks) {
        Canvas& canvas = ui::createCanvas("Canvas", {1280, 720}, 0.5f);
        const std::pair<const char*, Vec2> at[] = {{"A", {swapped ? 400.0f : 100.0f, 500}},
                                                   {"B", {swapped ? 100.0f : 400.0f, 500}}};
        for (auto& [name, p] : at) {
            Button& b = ui::createButton(canvas.sceneObject(), name);
            b.sceneObject().name(name);
            uitest::UiFixture::place(rectTransformOf(b.sceneObject()), p, {160, 40});
            b.onClick.subscribe([&clicks, n = std::string(name)] { ++clicks[n]; });
        }
        EventSystem::current()->keyboardNavigation(true);
    };
    {
        std::map<std::string, int> clicks;
        Harness h{{.recordPath = file}};
        build(false, clicks);
        h.step();
        h.pressKey(KeyCode::Tab);
        h.pressKey(KeyCode::Tab);
        h.pressKey(KeyCode::Return);
        ASSERT_EQ(clicks, (std::map<std::string, int>{{"B", 1}}));
    }
    for (bool swapped : {false, true}) {
        std::map<std::string, int> clicks;
        Harness h{{.replayPath = file}};
        build(swapped, clicks);
        EXPECT_EQ(h.runtime().run({.frames = 12}), 0);
        EXPECT_EQ(clicks, (std::map<std::string, int>{{"B", 1}})) << (swapped ? "swapped" : "same");
    }
}

} // namespace
