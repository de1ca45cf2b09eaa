/*
 * Drives an on-screen keypad with simulated clicks and follows each click to what depends on it:
 * the key event with its type and digit, the number typed into a row of digit sequences, and the
 * caret that blinks at the next position. The fixtures build on each other: Keys makes the camera,
 * the keys and a record of events, and Typer puts digits and carets on top of the same keyboard.
 * Both finish their wiring before the last step of their constructor, which gives the components
 * their first frame with everything assigned. A separate fixture times a lone Blinker frame by
 * frame.
 */
#include "GamesFixture.h"

#include "events/MouseEventSystem.h"
#include "games/Blinker.h"
#include "games/MathKeyboard.h"
#include "games/MathNumberTyper.h"
#include "games/SimpleCalc.h"
#include "gfx/Camera.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace KivUtils::MathUtil;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::Visual::ObjectSequence;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

// A keypad of clickable 1 x 1 keys: digits 0..9 in a row at y = 0, Delete and Equal at y = -2.
class Keys : public ::testing::Test {
protected:
    Harness h;
    MathKeyboard* kb = nullptr;
    // One entry for each key event, as "TYPE,value,object name", in the order the events came in.
    Strings pressed;

    Keys() {
        h.scenes().registerScene("Keys", [](Scene& s) {
            // click() finds this camera through Camera::main(), and without it no key position
            // could be turned into a screen position.
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
        });
        h.loadScene("Keys");
        auto& pad = SceneObject::create("Keypad");
        kb = &pad.addComponent<MathKeyboard>();
        // Subtracting 4.5 centres the ten keys on x = 0: Key0 is at -4.5 and Key9 at 4.5, one unit
        // apart.
        for (int d = 0; d < 10; ++d)
            kb->numberKeys.emplace_back(&key("Key" + std::to_string(d), {d - 4.5f, 0}));
        kb->DeleteKey = &key("Delete", {-2, -2});
        kb->EqualKey = &key("Equal", {2, -2});
        kb->MathKeyPressed.subscribe([this](MathKeyType t, int v, SceneObject* k) {
            // A null key object is written as "?", so it shows up as a mismatch in the text
            // instead of a crash.
            pressed.push_back(std::string(mathKeyTypeName(t)) + "," + std::to_string(v) + "," +
                              (k ? k->name() : "?"));
        });
        h.step();
    }
    // The collider is 0.9 wide while the digit keys are 1 apart, which leaves a gap of 0.1, so a
    // click hits one key at most.
    SceneObject& key(const std::string& name, Vec2 at) {
        auto& o = SceneObject::create(name);
        o.transform().position({at.x, at.y, 0});
        o.addComponent<SpriteRenderer>();
        o.addComponent<BoxCollider2D>(Vec2{0.9f, 0.9f});
        return o;
    }
    // Takes the way of a real click: the key's world position is projected to the screen by the
    // main camera, and the harness clicks there. The name must belong to an existing object,
    // because the result of find is used unchecked, and the key must not share its place with
    // another.
    void click(const std::string& name) {
        Vec3 p = SceneObject::find(name)->transform().position();
        Vec3 s = Camera::main()->worldToScreenPoint(p);
        h.click({s.x, s.y});
    }
    // Hands over the record and leaves it empty, so each check sees only the events since the one
    // before.
    Strings take() { return std::exchange(pressed, {}); }
};

} // namespace

TEST_F(Keys, ClicksBecomeKeyEventsWithTheirDigit) {
    click("Key3");
    EXPECT_THAT(take(), ElementsAre("NUMBER,3,Key3"));
    click("Key0");
    click("Key9");
    EXPECT_THAT(take(), ElementsAre("NUMBER,0,Key0", "NUMBER,9,Key9"));
    // Keys without a digit carry -1, because 0 is the value of a real key.
    click("Equal");
    click("Delete");
    EXPECT_THAT(take(), ElementsAre("EQUAL,-1,Equal", "DELETE,-1,Delete"));
    // The same key twice in quick succession is two presses, not a double click.
    click("Key7");
    click("Key7");
    EXPECT_THAT(take(), ElementsAre("NUMBER,7,Key7", "NUMBER,7,Key7"));
    // There are six slots for special keys whether or not they are assigned. This pad has Delete
    // in slot 0 and Equal in slot 5, and slot 1 reads as empty.
    EXPECT_EQ(kb->specialKeys.size(), 6u);
    EXPECT_TRUE(kb->specialKeys[0] == kb->DeleteKey);
    EXPECT_TRUE(kb->specialKeys[5] == kb->EqualKey);
    EXPECT_FALSE(kb->specialKeys[1]);
}

TEST_F(Keys, OnlyClicksCount) {
    // key() adds no MouseEventSystem, so finding one here shows that the keyboard has fitted its
    // keys with receivers.
    auto* receiver = SceneObject::find("Key3")->getComponent<MouseEventSystem>();
    ASSERT_NE(receiver, nullptr);
    // Sending the events straight to the receiver tests each type alone, which a simulated click
    // could not do.
    for (MouseEventType t :
         {MouseEventType::DOWN, MouseEventType::UP, MouseEventType::ENTER, MouseEventType::OVER,
          MouseEventType::EXIT, MouseEventType::PRESSED, MouseEventType::DOUBLE_CLICK})
        receiver->dispatchMouse(t);
    EXPECT_THAT(take(), IsEmpty());
    // The same receiver does answer to CLICK, so the silence before was not a missing connection.
    receiver->dispatchMouse(MouseEventType::CLICK);
    EXPECT_THAT(take(), ElementsAre("NUMBER,3,Key3"));
}

TEST_F(Keys, EverySpecialKeyHasItsType) {
    auto& pad = SceneObject::create("Full");
    // A second keyboard with all six special keys and no digits. The keys lie on the same spot, so
    // a click on the screen could not pick one of them, and the events are sent to their receivers
    // directly.
    auto& full = pad.addComponent<MathKeyboard>();
    full.DeleteKey = &key("D", {0, 3});
    full.AddKey = &key("A", {0, 3});
    full.SubKey = &key("S", {0, 3});
    full.MultiplyKey = &key("M", {0, 3});
    full.DivideKey = &key("V", {0, 3});
    full.EqualKey = &key("E", {0, 3});
    Strings got;
    full.MathKeyPressed.subscribe([&](MathKeyType t, int v, SceneObject*) {
        got.push_back(std::string(mathKeyTypeName(t)) + "," + std::to_string(v));
    });
    h.step();
    for (const char* k : {"D", "A", "S", "M", "V", "E"})
        SceneObject::find(k)->getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
    EXPECT_THAT(got,
                ElementsAre("DELETE,-1", "ADD,-1", "SUBTRACT,-1", "MULTIPLY,-1", "DIVIDE,-1", "EQUAL,-1"));
}

namespace {

// A typer over three digit sequences (children 0..9 and an empty one at 10), with carets.
class Typer : public Keys {
protected:
    MathNumberTyper* typer = nullptr;
    std::vector<Blinker*> carets;

    Typer() {
        auto& row = SceneObject::create("Answer");
        typer = &row.addComponent<MathNumberTyper>();
        typer->keyboard = kb;
        for (int p = 0; p < 3; ++p) {
            auto& digit = SceneObject::create("Digit" + std::to_string(p), &row);
            for (int c = 0; c <= 10; ++c)
                SceneObject::create("c" + std::to_string(c), &digit);
            auto& seq = digit.addComponent<ObjectSequence>();
            // Every position starts out empty. The index is set once the eleven children exist, so
            // 10 is a valid index.
            seq.setCurrentChildIndex(10);
            typer->digits.emplace_back(&seq);
            auto& caret = SceneObject::create("Caret" + std::to_string(p), &row);
            caret.addComponent<SpriteRenderer>();
            carets.push_back(&caret.addComponent<Blinker>());
            // One caret for each digit, in the same order, because the typer pairs them by index
            // and logs an error if the counts differ.
            typer->carretBlinkers.emplace_back(carets.back());
        }
        typer->useBlinkers = true;
        h.step();
    }
    void type(const std::vector<const char*>& keys) {
        for (const char* k : keys)
            click(k);
    }
    // Reads what the digit sequences display and not the typer's own number, so the two can be
    // checked against each other. Indexes 4, 0, 10 give "40_".
    std::string shown() const {
        std::string s;
        for (auto& d : typer->digits)
            s += d->CurrentChildIndex() == 10 ? '_' : static_cast<char>('0' + d->CurrentChildIndex());
        return s;
    }
    // Gives the index of the caret that blinks, -1 if none does and -2 if several do, so a caret
    // left on by mistake can't pass for a valid position.
    int blinking() const {
        int at = -1, count = 0;
        for (std::size_t i = 0; i < carets.size(); ++i)
            if (carets[i]->blink) at = static_cast<int>(i), ++count;
        return count > 1 ? -2 : at;
    }
};

} // namespace

TEST_F(Typer, TypesDeletesAndReadsTheNumber) {
    struct Step {
        const char* key;
        const char* shown;
        int value;
        int caret; // -1: none blinks
    };
    // The steps run on one typer, each from the state the last one left. The caret is on the next
    // free position and goes out when all three are full. A fourth digit is dropped, as Key8 after
    // "407" shows, and Delete on an empty row changes nothing.
    const Step steps[] = {
        {"Key4", "4__", 4, 1},    {"Key0", "40_", 40, 2},   {"Key7", "407", 407, -1},
        {"Key8", "407", 407, -1}, {"Delete", "40_", 40, 2}, {"Key5", "405", 405, -1},
        {"Delete", "40_", 40, 2}, {"Delete", "4__", 4, 1},  {"Delete", "___", 0, 0},
        {"Delete", "___", 0, 0},  {"Key2", "2__", 2, 1},
    };
    EXPECT_EQ(blinking(), 0); // the caret is on the first position from the start
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        click(s.key);
        EXPECT_EQ(shown(), s.shown);
        EXPECT_EQ(typer->Value(), s.value);
        EXPECT_EQ(blinking(), s.caret);
    }
}

TEST_F(Typer, ValueReadsFromTheRightmostFilledPosition) {
    struct Case {
        std::vector<unsigned> children;
        int value;
        const char* text;
    };
    // Empty positions on the right are skipped, so {1, 2, 10} is 12 and not 120. An empty one
    // between digits counts as 0, which makes {1, 10, 3} read 103, and one in front adds nothing,
    // so {10, 2, 3} is 23.
    for (const Case& c :
         {Case{{1, 2, 10}, 12, "12"}, Case{{1, 2, 3}, 123, "123"}, Case{{10, 10, 10}, 0, ""},
          Case{{1, 10, 3}, 103, "103"}, Case{{10, 2, 3}, 23, "23"}, Case{{0, 0, 10}, 0, "0"}}) {
        for (std::size_t i = 0; i < 3; ++i)
            typer->digits[i]->setCurrentChildIndex(c.children[i]);
        EXPECT_EQ(typer->Value(), c.value);
        EXPECT_EQ(typer->ValueText(), c.text);
        // A value of 0 alone does not mean empty: {0, 0, 10} also has the value 0, but its text is
        // "0", so something was typed.
        EXPECT_EQ(typer->IsEmpty(), c.value == 0 && std::string(c.text).empty());
    }
}

TEST_F(Typer, ATypedAnswerThatDoesNotParseIsAParseResult) {
    std::optional<SimpleCalc> calc;
    // Nothing is typed yet, so the text ends at the equals sign and the last term is missing.
    EXPECT_EQ(SimpleCalc::FromString("12+5=" + typer->ValueText(), calc),
              SimpleCalc::ParseResult::EMPTY_TERM);
    // 18 is a readable number but not the sum of 12 and 5.
    type({"Key1", "Key8"});
    EXPECT_EQ(SimpleCalc::FromString("12+5=" + typer->ValueText(), calc),
              SimpleCalc::ParseResult::WRONG_RESULT);
    // Delete takes off the 8 and keeps the 1, so Key7 makes 17, the right sum.
    click("Delete");
    click("Key7");
    EXPECT_EQ(SimpleCalc::FromString("12+5=" + typer->ValueText(), calc), SimpleCalc::ParseResult::SUCCES);
}

TEST_F(Typer, ClearEmptiesEveryPositionAndCanTypeBlocksKeys) {
    type({"Key4", "Key2"});
    typer->Clear();
    EXPECT_EQ(shown(), "___");
    EXPECT_EQ(typer->currentTypingIndex, 0);
    EXPECT_EQ(blinking(), 2); // Clear leaves the caret where it was
    // A digit clicked while typing is off is lost, not kept for later: the row is still empty
    // after typing is allowed again.
    typer->canType = false;
    type({"Key9", "Delete"});
    EXPECT_EQ(shown(), "___");
    typer->canType = true;
    click("Equal"); // neither a digit nor Delete
    EXPECT_EQ(shown(), "___");
    // Clear has put currentTypingIndex back to 0, so the 9 lands in the first position and not in
    // the third.
    click("Key9");
    EXPECT_EQ(shown(), "9__");
    EXPECT_EQ(typer->value, 9);
}

TEST_F(Keys, TyperWarnsAboutOperatorKeysAndMismatchedCarets) {
    kb->AddKey = &key("Add", {4, -2});
    auto& o = SceneObject::create("T");
    auto& t = o.addComponent<MathNumberTyper>();
    t.keyboard = kb;
    // With carets switched on but none assigned, one digit stands against zero blinkers. Both
    // messages below are logged during the step, and neither keeps the typer from working.
    t.useBlinkers = true;
    auto& d = SceneObject::create("D", &o);
    for (int c = 0; c <= 10; ++c)
        SceneObject::create("c" + std::to_string(c), &d);
    t.digits.emplace_back(&d.addComponent<ObjectSequence>());
    h.step();
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "MathNumberTyper only supports numbers and delete, but the "
                                           "assigned keyboard has other keys, those will be ignored!"));
    EXPECT_TRUE(h.hasLog(LogKind::Error, "The number of digits and blinkers must mach!"));
    click("Key6"); // still types
    EXPECT_EQ(t.Value(), 6);
}

TEST_F(Keys, ATyperThatGoesAwayStopsListening) {
    auto& o = SceneObject::create("T");
    auto& t = o.addComponent<MathNumberTyper>();
    t.keyboard = kb;
    h.step();
    // The two listeners are the fixture's own and the typer's, which has joined by the end of the
    // step.
    EXPECT_EQ(kb->MathKeyPressed.size(), 2u);
    // The typer must be off the list at once, without another step, or the next key event would
    // call into a destroyed object.
    destroyImmediate(o);
    EXPECT_EQ(kb->MathKeyPressed.size(), 1u);
    click("Key1"); // no crash, the fixture's own subscriber still hears it
    EXPECT_THAT(take(), ElementsAre("NUMBER,1,Key1"));
}

namespace {
class BlinkerTest : public games_test::GamesTest {
protected:
    SpriteRenderer* sprite = nullptr;
    Blinker* b = nullptr;
    // No frame is stepped here, so each test can set the blinker's fields before it first runs.
    BlinkerTest() {
        auto& o = SceneObject::create("Caret");
        sprite = &o.addComponent<SpriteRenderer>();
        b = &o.addComponent<Blinker>();
    }
};
} // namespace

namespace {
// The colours of `frames` frames, as runs: (colour, frames it lasted).
std::vector<std::pair<Color, int>> runs(Harness& h, const SpriteRenderer& sprite, int frames) {
    // Each frame is stepped before its colour is read, and equal neighbours are counted together:
    // full, full, blink gives (full, 2), (blink, 1). The last run can be cut short by the end of
    // the count.
    std::vector<std::pair<Color, int>> out;
    for (int i = 0; i < frames; ++i) {
        h.step();
        if (out.empty() || !(out.back().first == sprite.color())) out.emplace_back(sprite.color(), 0);
        ++out.back().second;
    }
    return out;
}
} // namespace

TEST_F(BlinkerTest, HiddenWhileOffAndAlternatingEveryPhaseWhileOn) {
    // With this set, a blinker that is off shows the clear colour, so the first run after
    // switching on is the full colour and the even entries below are full.
    b->hideAfterDisplay = true;
    h.step(2);
    EXPECT_EQ(sprite->color(), Color::clear());
    b->blink = true;
    // 120 frames at 18 a phase make six whole phases and part of a seventh.
    auto seen = runs(h, *sprite, 120); // two seconds
    ASSERT_GE(seen.size(), 6u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].first, i % 2 == 0 ? b->fullColor : b->blinkColor);
        // Whole phases last 0.3 s: 18 frames at 60 Hz, the frame of the switch counted in.
        if (i > 0 && i + 1 < seen.size()) {
            EXPECT_NEAR(seen[i].second, 18, 1);
        }
    }
    b->blink = false;
    // One frame is enough to hide it again: switching off does not wait for the phase to end.
    h.step();
    EXPECT_EQ(sprite->color(), Color::clear());
}

TEST_F(BlinkerTest, ReenablingRestartsThePhaseFromTheFullColour) {
    b->blink = true;
    h.step();
    EXPECT_EQ(sprite->color(), b->blinkColor); // it was at the full colour
    // Six frames of the phase are now used up. If it simply went on after the break, only about 12
    // would be left.
    h.step(5);
    b->sceneObject().setActive(false);
    // Switching the object off marks the blinker for a restart, and switching it on again clears
    // the mark at once, with no step between.
    EXPECT_TRUE(b->needsReactivation);
    b->sceneObject().setActive(true);
    EXPECT_FALSE(b->needsReactivation);
    // Set to the full colour and blinked at once: a whole new phase starts now.
    EXPECT_EQ(sprite->color(), b->blinkColor);
    auto seen = runs(h, *sprite, 40);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, b->blinkColor);
    // A full 18 frames and not the remaining 12, so the timing did start over.
    EXPECT_NEAR(seen[0].second, 18, 1);
    EXPECT_EQ(seen[1].first, b->fullColor);
    // b and sprite must not be used after this. The steps that follow only show that nothing of
    // the blinker still runs.
    destroyImmediate(b->sceneObject());
    h.step(30); // the routine died with it
}
