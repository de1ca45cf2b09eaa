// The drawn keypad and answer boxes, built from their layout files: every key bound and big
// enough for a child's finger, clicks type into the boxes with the caret under the box typed
// next, pressed keys darken, and the operator keys and box counts a game asks for.

#include "prefabs/MathKeysPrefabs.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "games/Blinker.h"
#include "games/MathKeyboard.h"
#include "games/MathNumberTyper.h"
#include "gfx/Camera.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"
#include "visual/ObjectSequence.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace KivUtils::MathUtil;
using ::testing::ElementsAre;

namespace {

// A test starts with a camera and no keys; build() then makes the keypad and the answer boxes side
// by side and connects them. Both pointers stay null until build() has run, so keyboard(),
// typer(), click() and boxes() need it first.
class MathKeys : public ::testing::Test {
protected:
    Harness h;
    SceneObject* pad = nullptr;
    SceneObject* answer = nullptr;

    MathKeys() {
        h.scenes().registerScene("Keys", [](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
        });
        h.loadScene("Keys");
    }
    // The default 0 gives three boxes, while 2 leaves the third one switched off. The ASSERT
    // inside needs a function returning void, and when it fails it leaves build() only, not the
    // calling test.
    void build(bool operators = false, int digits = 0) {
        pad = &mathKeyboardPrefab(operators).instantiate();
        pad->transform().position({4, 0, 0});
        answer = &mathNumberTyperPrefab(digits).instantiate();
        answer->transform().position({-3, 1, 0});
        ASSERT_TRUE(connectTyper(*answer, *pad));
        h.step();
    }
    MathKeyboard& keyboard() { return *pad->getComponent<MathKeyboard>(); }
    MathNumberTyper& typer() { return *answer->getComponent<MathNumberTyper>(); }
    void click(const std::string& key) {
        // The key may also be a path such as Operators/Add, for keys that sit below a child of the
        // keypad.
        SceneObject* k = pad->findChild(key);
        ASSERT_NE(k, nullptr) << key;
        // The pointer works in screen pixels, so the key's place in the world goes through the
        // camera first.
        Vec3 s = Camera::main()->worldToScreenPoint(k->transform().position());
        h.click({s.x, s.y});
    }
    // The picture each box shows: its digit, or '_' for the empty child.
    std::string boxes() {
        std::string out;
        for (auto& d : typer().digits) {
            // The name of the child on show is the digit itself. A null child and one named Empty
            // both read as '_', so 40 typed into three boxes gives "40_".
            SceneObject* shown = d->CurrentChild();
            out += shown && shown->name() != "Empty" ? shown->name() : "_";
        }
        return out;
    }
};

} // namespace

TEST_F(MathKeys, EveryKeyIsBoundClickableAndBigEnough) {
    build();
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    auto& kb = keyboard();
    ASSERT_EQ(kb.numberKeys.size(), 10u);
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(kb.numberKeys[d]->name(), "Key" + std::to_string(d));
    ASSERT_TRUE(kb.DeleteKey && kb.EqualKey);
    EXPECT_FALSE(kb.AddKey || kb.SubKey || kb.MultiplyKey || kb.DivideKey);
    // The operator keys are still part of the keypad but switched off, and the keyboard's
    // references to them stay unset.
    EXPECT_FALSE(pad->findChild("Operators")->activeSelf());
    // The orthographic size is half the height the camera sees, so twice that size fills the 720
    // pixels of the screen. At a size of 5, one unit would be 72 pixels and a key would need about
    // 0.89 units to reach 64.
    const float pixelsPerUnit = 720.0f / (2 * Camera::main()->orthographicSize());
    for (auto& key : kb.numberKeys) {
        auto* collider = key->getComponent<BoxCollider2D>();
        ASSERT_NE(collider, nullptr) << key->name();
        EXPECT_GE(collider->size().x * pixelsPerUnit, 64) << key->name();
        EXPECT_GE(collider->size().y * pixelsPerUnit, 64) << key->name();
    }
}

TEST_F(MathKeys, ClicksTypeIntoTheBoxesWithTheCaretUnderTheNextOne) {
    build();
    EXPECT_EQ(typer().digits.size(), 3u);
    EXPECT_EQ(boxes(), "___");
    auto caret = [&](std::size_t i) { return typer().carretBlinkers[i]->blink; };
    EXPECT_TRUE(caret(0));
    click("Key4");
    click("Key0");
    EXPECT_EQ(boxes(), "40_");
    EXPECT_FALSE(caret(0));
    EXPECT_TRUE(caret(2));
    click("Key7");
    click("Key9"); // a fourth digit has no box
    EXPECT_EQ(boxes(), "407");
    EXPECT_EQ(typer().Value(), 407);
    // Delete takes off the 7 and leaves 40; the 5 then goes into the third box, giving 405.
    click("Delete");
    click("Key5");
    EXPECT_EQ(typer().Value(), 405);
    // Carets that do not blink are hidden.
    h.step();
    EXPECT_EQ(typer().carretBlinkers[0]->getComponent<SpriteRenderer>()->color(), Color::clear());
}

TEST_F(MathKeys, APressedKeyDarkensUntilTheButtonGoesUp) {
    build();
    SceneObject* key = pad->findChild("Key8");
    auto* sprite = key->getComponent<SpriteRenderer>();
    Vec3 s = Camera::main()->worldToScreenPoint(key->transform().position());
    h.pointerDown({s.x, s.y});
    h.step();
    EXPECT_NE(sprite->color(), Color::white());
    h.pointerMove({10, 10}); // off the key, still held
    h.step();
    // Leaving the key is not enough to restore it: the colour follows the button, not the
    // pointer's place.
    EXPECT_NE(sprite->color(), Color::white());
    h.pointerUp({10, 10});
    h.step(2);
    EXPECT_EQ(sprite->color(), Color::white());
    // A counted press on Key8 would give 8; empty boxes give 0.
    EXPECT_EQ(typer().Value(), 0); // released elsewhere: no key press
}

TEST_F(MathKeys, OperatorKeysAndFewerBoxesWhenAGameAsksForThem) {
    build(true, 2);
    auto& kb = keyboard();
    ASSERT_TRUE(kb.AddKey && kb.SubKey && kb.MultiplyKey && kb.DivideKey);
    std::vector<std::string> got;
    // The typer is already connected by build(), so one click reaches both listeners: this list
    // records the key and the typer logs its warning.
    kb.MathKeyPressed.subscribe([&](MathKeyType t, int, SceneObject*) { got.push_back(mathKeyTypeName(t)); });
    for (const char* k :
         {"Operators/Add", "Operators/Sub", "Operators/Multiply", "Operators/Divide", "Equal"})
        click(k);
    EXPECT_THAT(got, ElementsAre("ADD", "SUBTRACT", "MULTIPLY", "DIVIDE", "EQUAL"));
    // The typer says it ignores the operators.
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "MathNumberTyper only supports numbers and delete"));

    ASSERT_EQ(typer().digits.size(), 2u);
    EXPECT_FALSE(answer->findChild("Slot2")->activeSelf());
    // Local positions are measured from the answer object, so its own place at (-3, 1) does not
    // matter. Boxes at -0.5 and 0.5 would pass, whereas a row of three at -1, 0 and 1 with the
    // last one merely hidden would not.
    const float left = answer->findChild("Slot0")->transform().localPosition().x;
    const float right = answer->findChild("Slot1")->transform().localPosition().x;
    EXPECT_FLOAT_EQ(left, -right); // centred on the answer's position
    click("Key1");
    click("Key2");
    // The third digit finds both boxes full and is dropped, as the fourth one is with three boxes.
    click("Key3");
    EXPECT_EQ(boxes(), "12");
}

TEST_F(MathKeys, ConnectingObjectsWithoutTheComponentsIsAnError) {
    // Bare objects hold neither a keypad nor a typer, so the connection must be refused with a
    // logged error.
    auto& a = SceneObject::create("A");
    auto& b = SceneObject::create("B");
    EXPECT_FALSE(connectTyper(a, b));
    EXPECT_TRUE(h.hasLog(LogKind::Error, "connectTyper"));
}
