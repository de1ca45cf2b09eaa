/*
 * Feeds mouse and touch input through the harness into a scene of clickable sprites and checks, in
 * order, the event strings their receivers wrote down. Input queued by the harness takes effect
 * when frames are stepped, and take() hands over what was recorded since the previous call, so a
 * check covers just the frames in between. Some tests skip the pointer and call layerRank,
 * dispatchMouse or the MouseState factories directly. Settings such as captureMouseMouveEvents
 * live on the processor of the loaded scene, so a test sets them after the fixture has loaded its
 * scene.
 */
#include "PointerFixture.h"

#include "core/Engine.h"
#include "events/MouseState.h"
#include "events/SpriteMouseEvent.h"
#include "ui/EventSystem.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace events_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

// ---- which of two overlapping sprites is hit ----

struct OrderCase {
    const char* what;
    // Written in the tables as layer, order, receiver, renderer; trailing fields left out keep
    // their defaults, so {"Layer9", 9, false} has a renderer but no receiver.
    SpriteSetup a, b;
    bool aWins;
};

// Takes its fixture from PointerTest, so every table row runs in a newly built harness and scene.
class HitOrder : public PointerTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HitOrder, TopmostSpriteGetsTheClick) {
    const OrderCase& c = GetParam();
    // Both creation orders: the rule, not the order of the colliders, decides.
    for (bool aFirst : {true, false}) {
        // Both passes expect the same strings, so a failure would not otherwise show which
        // creation order caused it.
        SCOPED_TRACE(aFirst ? "A made first" : "B made first");
        SceneObject *a, *b;
        if (aFirst) {
            a = &sprite("A", {0, 0}, c.a);
            b = &sprite("B", {0, 0}, c.b);
        } else {
            b = &sprite("B", {0, 0}, c.b);
            a = &sprite("A", {0, 0}, c.a);
        }
        // Steps its own frames: the events of press and release are already recorded when it
        // returns.
        h.click(screen({0, 0}));
        const std::string w = c.aWins ? "A" : "B";
        EXPECT_THAT(take(), ElementsAre(w + ":DOWN", w + ":UP", w + ":CLICK"));
        // Both sprites must be gone before the second pass, or the old pair would still lie under
        // the new one and take part in the comparison.
        destroyImmediate(*a);
        destroyImmediate(*b);
    }
}

// Rows are decided by receiver first, then renderer, then layer rank, then order. Layer12 against
// Layer3 compares 12 with 3, although "Layer12" sorts first as text; L1a2 counts as 1 and loses to
// Layer2. A higher order cannot make up for a lower rank: Default with order 5 is rank -1 and
// loses to Layer2 with order 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrder,
    ::testing::Values(OrderCase{"numbered layer above Default", {"Layer2", 0}, {"Default", 5}, true},
                      OrderCase{"same layer, higher order", {"Layer1", 3}, {"Layer1", 1}, true},
                      OrderCase{"same layer, lower order", {"Default", -2}, {"Default", 0}, false},
                      OrderCase{"layer numbers, not names", {"Layer12", 0}, {"Layer3", 9}, true},
                      OrderCase{"first run of digits only", {"L1a2", 0}, {"Layer2", 0}, false},
                      OrderCase{"digits at the end", {"Front7", 0}, {"Layer6", 50}, true},
                      OrderCase{"receiver beats a higher layer", {"Default", 0}, {"Layer9", 9, false}, true},
                      OrderCase{"receiver without renderer beats a sprite", {"Default", 0, true, false},
                                {"Layer9", 9, false}, true},
                      OrderCase{"with renderer beats without", {"Default", -5}, {"Default", 0, true, false}, true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
        // two descriptions must still differ once their spaces and commas have become underscores.
        std::string n = info.param.what;
        // The cast below matters because std::isalnum is undefined for negative values, which a
        // plain char can hold.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Calls the static ranking directly, so no scene or harness is needed.
TEST(LayerRank, FirstRunOfDigitsOrMinusOneForDefault) {
    struct Case {
        const char* name;
        int rank;
    };
    // Reading stops at the first non-digit after a run: L1a2 gives 1, not 12 or 2. Leading zeros
    // drop out, and a number too large for int saturates at INT_MAX instead of wrapping to a
    // negative rank below Default.
    for (Case c : {Case{"Default", -1}, Case{"Layer12", 12}, Case{"L1a2", 1}, Case{"7Front", 7}, Case{"Back0", 0},
                   Case{"Layer007", 7}, Case{"Layer99999999999999", INT_MAX}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MouseEventProccessor::layerRank(c.name), c.rank);
    }
    // The match on "Default" is case-sensitive: "default" has no digits and is rejected like any
    // other such name.
    for (const char* bad : {"Top", "", "default"}) {
        SCOPED_TRACE(bad);
        try {
            MouseEventProccessor::layerRank(bad);
            // Reached only when nothing was thrown; without it a silent return would pass the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Wrong sortingLayerName format: ") + bad);
        }
    }
}

// ---- a layer name without digits ----

TEST_F(PointerTest, LayerWithoutDigitsAbandonsThatSampleOnly) {
    // The reference is kept because the last part of the test gives this sprite a valid layer.
    auto& top = sprite("Top", {0, 0}, {"Top", 0});
    sprite("Under", {0, 0}, {"Layer1", 0});
    sprite("Alone", {4, 0}, {"Top", 0}); // nothing to compare it with
    // Ranking Top against Layer1 throws, and the whole sample is dropped: Under gets nothing
    // either, although its own layer name is valid.
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), IsEmpty());
    // The exception ends up in the log and does not escape from the frame, so the test can go on
    // stepping.
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "Wrong sortingLayerName format: Top"));

    h.step(); // the frame after goes on as usual
    // One sprite under the pointer needs no ranking, so the same bad layer name does no harm here.
    h.click(screen({4, 0}));
    EXPECT_THAT(take(), ElementsAre("Alone:DOWN", "Alone:UP", "Alone:CLICK"));

    // Now the ranks are 5 and 1, so the overlap that failed before is settled in favour of Top.
    top.getComponent<SpriteRenderer>()->sortingLayerName("Layer5");
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("Top:DOWN", "Top:UP", "Top:CLICK"));
}

// Receivers are compared before layers, so a bad layer name on plain decoration cannot block the
// button beneath it.
TEST_F(PointerTest, LayerWithoutDigitsIsNotReadWhenReceiversDecide) {
    sprite("Decor", {0, 0}, {"Top", 0, false}); // no receiver: never compared by layer
    sprite("Button", {0, 0}, {"Layer1", 0});
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("Button:DOWN", "Button:UP", "Button:CLICK"));
    EXPECT_EQ(h.countLogs(LogKind::Exception), 0);
}

// ---- press, hold, release ----

struct TapCase {
    bool moves;
    // One inner list per stepped frame, empty where the frame delivered nothing.
    std::vector<Strings> frames; // down, held, held, up
};

class Tap : public PointerTest, public ::testing::WithParamInterface<TapCase> {};

// Calling take() after every step keeps the events apart by frame; a single check at the end would
// hide an event that came a frame early or late.
TEST_P(Tap, DownPressedUpClickInTheirFrames) {
    sprite("A", {0, 0});
    processor().captureMouseMouveEvents = GetParam().moves;
    const Vec2 p = screen({0, 0});
    std::vector<Strings> frames;
    h.pointerDown(p);
    h.step();
    frames.push_back(take());
    h.step();
    frames.push_back(take());
    h.step();
    frames.push_back(take());
    h.pointerUp(p);
    h.step();
    frames.push_back(take());
    EXPECT_EQ(frames, GetParam().frames);
}

// With move capture off, holding the button sends nothing. With it on, the button event comes
// before the hover event in each frame, ENTER replaces OVER in the first frame, and the release
// frame has UP and CLICK but no PRESSED.
INSTANTIATE_TEST_SUITE_P(Cases, Tap,
                         ::testing::Values(TapCase{false, {{"A:DOWN"}, {}, {}, {"A:UP", "A:CLICK"}}},
                                           TapCase{true,
                                                   {{"A:DOWN", "A:ENTER"},
                                                    {"A:PRESSED", "A:OVER"},
                                                    {"A:PRESSED", "A:OVER"},
                                                    {"A:UP", "A:CLICK", "A:OVER"}}}));

// A click belongs to whatever lies under the pointer at release; it is not tied to the object that
// got DOWN. B is therefore clicked without having been pressed.
TEST_F(PointerTest, ReleaseOverAnotherObjectClicksThatOne) {
    sprite("A", {-3, 0});
    sprite("B", {3, 0});
    h.pointerDown(screen({-3, 0}));
    h.step();
    h.pointerUp(screen({3, 0}));
    h.step();
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "B:UP", "B:CLICK"));

    h.pointerDown(screen({3, 0})); // released over nothing: no click at all
    h.step();
    // The sprites reach from -1 to 1 in y, so a point at y = 4 misses them both.
    h.pointerUp(screen({0, 4}));
    h.step();
    EXPECT_THAT(take(), ElementsAre("B:DOWN"));
}

// ---- double clicks ----

struct DoubleCase {
    // Counted from the first click, not from the previous one.
    std::vector<int> clickFrames; // frames of 1/60 s after the first click
    bool hasDoubleClick;
    Strings expected;
};

class DoubleClick : public PointerTest, public ::testing::WithParamInterface<DoubleCase> {};

// Clicks are dispatched straight to the receiver, so the time between them is exactly the frames
// stepped here, without the frames a pointer click takes.
TEST_P(DoubleClick, ByGameTimeSinceTheLastSingleClick) {
    auto& a = sprite("A", {0, 0});
    auto& receiver = *a.getComponent<MouseEventSystem>();
    receiver.hasDoubleClick = GetParam().hasDoubleClick;
    int at = 0;
    for (int frame : GetParam().clickFrames) {
        // Turns absolute frames into gaps: {0, 18, 27, 48} steps 0, 18, 9 and 21 frames.
        h.step(frame - at);
        at = frame;
        receiver.dispatchMouse(MouseEventType::CLICK);
    }
    EXPECT_EQ(take(), GetParam().expected);
}

// The window is 0.5 s, limit included, counted from the last single click; a double click does not
// restart it. In the first row frames 18 and 27 are 0.3 s and 0.45 s after frame 0 and both pair
// with it. Frame 48 is 0.8 s after it, hence single, although it follows the previous click by
// just 0.35 s. Frame 31 is about 0.517 s, just too late.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClick,
    ::testing::Values(
        // 0.0 s, 0.3 s, 0.45 s, 0.8 s
        DoubleCase{{0, 18, 27, 48}, true, {"A:CLICK", "A:DOUBLE_CLICK", "A:DOUBLE_CLICK", "A:CLICK"}},
        DoubleCase{{0, 30}, true, {"A:CLICK", "A:DOUBLE_CLICK"}},              // exactly 0.5 s
        DoubleCase{{0, 31}, true, {"A:CLICK", "A:CLICK"}},                     // just over
        DoubleCase{{0, 48, 60}, true, {"A:CLICK", "A:CLICK", "A:DOUBLE_CLICK"}}, // pairs with the newer single click
        DoubleCase{{0, 18}, false, {"A:CLICK", "A:CLICK"}}));

// DOUBLE_CLICK takes the place of the second CLICK and does not follow it; DOWN and UP are sent as
// usual.
TEST_F(PointerTest, TwoQuickClicksThroughThePointerMakeADoubleClick) {
    auto& a = sprite("A", {0, 0});
    a.getComponent<MouseEventSystem>()->hasDoubleClick = true;
    h.click(screen({0, 0}));
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "A:UP", "A:CLICK", "A:DOWN", "A:UP", "A:DOUBLE_CLICK"));
}

// ---- hover ----

TEST_F(PointerTest, HoverExitsTheOldObjectBeforeEnteringTheNew) {
    auto& a = sprite("A", {-3, 0});
    auto& b = sprite("B", {3, 0});
    processor().captureMouseMouveEvents = true;
    // Moving the pointer without pressing is enough for hover events once move capture is on.
    h.pointerMove(screen({-3, 0}));
    h.step();
    EXPECT_THAT(take(), ElementsAre("A:ENTER"));
    EXPECT_TRUE(a.getComponent<MouseEventSystem>()->entered());
    h.pointerMove(screen({3, 0}));
    h.step();
    EXPECT_THAT(take(), ElementsAre("A:EXIT", "B:ENTER"));
    EXPECT_FALSE(a.getComponent<MouseEventSystem>()->entered());
    // OVER repeats once a frame even when the pointer rests.
    h.step(3);
    EXPECT_THAT(take(), ElementsAre("B:OVER", "B:OVER", "B:OVER"));
    EXPECT_EQ(processor().lastHit(), b.getComponent<MouseEventSystem>());
    h.pointerMove(screen({0, 4}));
    // Three frames over nothing still give one EXIT, because lastHit is cleared on the first of
    // them.
    h.step(3);
    EXPECT_THAT(take(), ElementsAre("B:EXIT"));
    EXPECT_FALSE(b.getComponent<MouseEventSystem>()->entered());
    EXPECT_EQ(processor().lastHit(), nullptr);
}

// The processor remembers the last hit receiver between frames, so it has to notice that A is gone
// and skip its EXIT. B then enters and exits normally, which shows that the hover state recovers.
TEST_F(PointerTest, DestroyedReceiverGetsNoExit) {
    auto& a = sprite("A", {0, 0});
    sprite("B", {3, 0});
    processor().captureMouseMouveEvents = true;
    h.pointerMove(screen({0, 0}));
    h.step();
    // Destroyed at once, so A no longer exists when the next sample looks for the previous hit.
    destroyImmediate(a);
    h.pointerMove(screen({3, 0}));
    h.step();
    h.pointerMove(screen({0, 4}));
    h.step();
    EXPECT_THAT(take(), ElementsAre("A:ENTER", "B:ENTER", "B:EXIT"));
}

// ---- the master switch ----

TEST_F(PointerTest, CaptureOffDeliversNothingAndKeepsHoverState) {
    auto& a = sprite("A", {-3, 0});
    sprite("B", {3, 0});
    processor().captureMouseMouveEvents = true;
    h.pointerMove(screen({-3, 0}));
    h.step();
    // Drops the ENTER caused by the set-up, so that the later IsEmpty check sees just what arrives
    // with capture off.
    take();

    processor().captureEvents(false);
    EXPECT_TRUE(h.hasLog("Setting captureEvents to: False"));
    for (int i = 0; i < 12; ++i) { // frantic clicking all over
        // Alternates between A at x = -3 for even i and B at x = 3 for odd i, so both sprites
        // would be hit if sampling went on.
        h.click(screen({i % 2 ? 3.0f : -3.0f, 0}));
        h.pointerMove(screen({0, 4}));
    }
    h.step();
    // The switch is checked on the receiver's side as well, not just where the pointer is sampled.
    a.getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK); // directly, too
    EXPECT_THAT(take(), IsEmpty());
    // Hover is frozen, not reset: A still counts as entered although the pointer has long moved
    // away.
    EXPECT_EQ(processor().lastHit(), a.getComponent<MouseEventSystem>());
    EXPECT_TRUE(a.getComponent<MouseEventSystem>()->entered());

    processor().captureEvents(true);
    EXPECT_TRUE(h.hasLog("Setting captureEvents to: True"));
    h.click(screen({3, 0}));
    // The first frame after switching on settles the old hover: B gets DOWN, then A its overdue
    // EXIT, then B its ENTER. UP, CLICK and OVER belong to the release frame.
    EXPECT_THAT(take(), ElementsAre("B:DOWN", "A:EXIT", "B:ENTER", "B:UP", "B:CLICK", "B:OVER"));
}

// The platform's pointer switch (the loading screen turns it off) holds the sampling even
// with capture on; a receiver called directly still delivers.
TEST_F(PointerTest, PlatformPointerSwitchOffSamplesNothing) {
    auto& a = sprite("A", {0, 0});
    processor().captureMouseMouveEvents = true;
    // Unlike captureEvents, this switch does not reach dispatchMouse, which is why the direct call
    // below delivers.
    EventSystem::pointerInputEnabled(false);
    for (int i = 0; i < 6; ++i)
        h.click(screen({0, 0}));
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(processor().lastHit(), nullptr);
    a.getComponent<MouseEventSystem>()->dispatchMouse(MouseEventType::CLICK);
    EXPECT_THAT(take(), ElementsAre("A:CLICK"));

    EventSystem::pointerInputEnabled(true);
    h.click(screen({0, 0}));
    // ENTER shows that no hover was recorded while the switch was off.
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "A:ENTER", "A:UP", "A:CLICK", "A:OVER"));
}

// ---- what can be hit ----

TEST_F(PointerTest, InactiveObjectIsNeverHit) {
    // Layer9 would win over Layer1, so a click reaching Back proves that inactive objects drop out
    // before the ranking.
    sprite("Front", {0, 0}, {"Layer9", 0}).setActive(false);
    sprite("Back", {0, 0}, {"Layer1", 0});
    sprite("Hidden", {4, 0}).setActive(false);
    h.click(screen({0, 0}));
    h.click(screen({4, 0}));
    EXPECT_THAT(take(), ElementsAre("Back:DOWN", "Back:UP", "Back:CLICK"));
}

// A missing collider is not an error: the receiver warns with its object's name, keeps a null
// spriteCollider, and merely cannot be found by the pointer.
TEST_F(PointerTest, ReceiverWithoutColliderWarnsAndCanStillBeCalled) {
    auto& o = SceneObject::create("Lonely");
    auto& r = o.addComponent<MouseEventSystem>();
    record(r);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "2D Collider not found(Lonely)!"));
    EXPECT_EQ(r.spriteCollider(), nullptr);
    r.dispatchMouse(MouseEventType::CLICK);
    EXPECT_THAT(take(), ElementsAre("Lonely:CLICK"));
}

TEST_F(PointerTest, EveryEnabledReceiverOfTheObjectInComponentOrder) {
    auto& o = sprite("A", {0, 0});
    auto& second = o.addComponent<MouseEventSystem>();
    // Has its own prefix because record() would write the object's name, the same "A:" for both
    // receivers.
    second.MouseEvent.subscribe([this](SceneObject*, MouseEventType t) { received.push_back(std::string("second:") + mouseEventTypeName(t)); });
    // Stores its target and writes nothing to received, so it does not appear in the expected
    // lists.
    auto& third = o.addComponent<SpriteMouseEvent>();
    SpriteRenderer* target = nullptr;
    third.MouseEvent.subscribe([&](SpriteRenderer* r, MouseEventType) { target = r; });
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "second:DOWN", "A:UP", "second:UP", "A:CLICK", "second:CLICK"));
    EXPECT_EQ(target, o.getComponent<SpriteRenderer>());

    second.enabled(false);
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "A:UP", "A:CLICK"));

    // A filter passes only the receivers it accepts; setting one warns, clearing it does not.
    second.enabled(true);
    // Held as the interface type so that the filter compares two pointers of the same type.
    IMouseEventSystem* first = o.getComponent<MouseEventSystem>();
    processor().MouseEventFilter([first](IMouseEventSystem& r) { return &r != first; });
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Adding mouse event filter, make sure to un-set this when done!"));
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("second:DOWN", "second:UP", "second:CLICK"));
    // Clears away the warning from setting the filter; otherwise the count below would include it.
    h.clearLogs();
    // An empty function is what removes the filter.
    processor().MouseEventFilter({});
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    h.click(screen({0, 0}));
    // Three events for each of the two recording receivers; the third adds no strings.
    EXPECT_EQ(take().size(), 6u);
}

TEST_F(PointerTest, HandlerThatDestroysItsObjectEndsTheDispatchSafely) {
    auto& a = sprite("A", {0, 0});
    // Tests as false once its object is destroyed, so it can be checked where the plain reference
    // no longer may be used.
    Ref<SceneObject> ref(a);
    // sprite() has already subscribed the recorder, which runs first; this is why A:UP is still
    // written with its name before the object goes.
    a.getComponent<MouseEventSystem>()->MouseEvent.subscribe([&](SceneObject* o, MouseEventType t) {
        if (t == MouseEventType::UP) destroyImmediate(*o);
    });
    h.click(screen({0, 0}));
    EXPECT_FALSE(ref);
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "A:UP")); // no click on a gone object
}

// ---- one processor per scene ----

TEST_F(PointerTest, EachSceneGetsAFreshProcessor) {
    int created = 0;
    MouseEventProccessor::Created().subscribe([&](MouseEventProccessor&) { ++created; });
    sprite("A", {0, 0});
    // Nothing here has called Instance() yet: adding a receiver is enough to bring the processor
    // into being.
    ASSERT_NE(MouseEventProccessor::current(), nullptr);
    EXPECT_EQ(MouseEventProccessor::current()->sceneObject().name(), "MOUSE_EVENT_PROCCESSOR");
    EXPECT_EQ(created, 1);
    // Changes three settings away from their defaults, so that any of them carried into the next
    // scene would show up below.
    processor().captureEvents(false);
    processor().captureMouseMouveEvents = true;
    processor().MouseEventFilter([](IMouseEventSystem&) { return false; });

    h.loadScene("Clicks");
    EXPECT_EQ(MouseEventProccessor::current(), nullptr); // nothing asked for one yet
    sprite("B", {0, 0});
    ASSERT_NE(MouseEventProccessor::current(), nullptr);
    EXPECT_EQ(created, 2);
    EXPECT_TRUE(processor().captureEvents());
    EXPECT_FALSE(processor().captureMouseMouveEvents);
    EXPECT_FALSE(processor().MouseEventFilter());
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("B:DOWN", "B:UP", "B:CLICK"));
}

TEST_F(PointerTest, ASecondProcessorInTheSceneStaysIdle) {
    sprite("A", {0, 0});
    // If the extra processor sampled too, A would get its events twice.
    auto& extra = SceneObject::create("Authored").addComponent<MouseEventProccessor>();
    EXPECT_NE(&extra, MouseEventProccessor::current());
    h.click(screen({0, 0}));
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "A:UP", "A:CLICK"));
}

// ---- touch ----

TEST(MouseStateTest, FromTouchByPhase) {
    struct Case {
        TouchPhase phase;
        bool up, down, pressed;
    };
    // Began sets both down and pressed, as a mouse button does in its first frame. Canceled counts
    // as a release just like Ended, so an interrupted touch does not stay pressed.
    for (Case c : {Case{TouchPhase::Began, false, true, true}, Case{TouchPhase::Moved, false, false, true},
                   Case{TouchPhase::Stationary, false, false, true}, Case{TouchPhase::Ended, true, false, false},
                   Case{TouchPhase::Canceled, true, false, false}}) {
        SCOPED_TRACE(int(c.phase));
        Touch t;
        t.phase = c.phase;
        t.position = {12, 34};
        MouseState s = MouseState::CreateFromTouch(t);
        EXPECT_EQ(s.Button0Up, c.up);
        EXPECT_EQ(s.Button0Down, c.down);
        EXPECT_EQ(s.Button0Pressed, c.pressed);
        // A finger stands for button 0 alone.
        EXPECT_FALSE(s.Button1Up || s.Button1Down || s.Button1Pressed || s.Button2Up || s.Button2Down ||
                     s.Button2Pressed);
        EXPECT_EQ(s.Position.x, 12);
        EXPECT_EQ(s.Position.y, 34);
        EXPECT_EQ(s.Position.z, 0);
        EXPECT_TRUE(s.IsTouch);
    }
    // Pins the numeric values at both ends of the enum, so reordering it cannot go unnoticed.
    EXPECT_EQ(int(TouchPhase::Began), 0);
    EXPECT_EQ(int(TouchPhase::Canceled), 4);
}

TEST_F(PointerTest, FromInputReadsTheThreeButtons) {
    h.pointerDown({10, 20}, 1);
    h.pointerDown({10, 20}, 2);
    // The presses are visible to CreateFromInput after this step.
    h.step();
    MouseState s = MouseState::CreateFromInput();
    EXPECT_TRUE(s.Button1Down && s.Button1Pressed && s.Button2Down && s.Button2Pressed);
    EXPECT_FALSE(s.Button0Down || s.Button0Pressed || s.Button0Up || s.IsTouch);
    EXPECT_EQ(s.Position.x, 10);
    h.pointerUp({10, 20}, 1);
    h.step();
    s = MouseState::CreateFromInput();
    // Down lasts for the frame of the press, while Pressed lasts as long as the button is held.
    // Releasing button 1 leaves button 2 pressed.
    EXPECT_TRUE(s.Button1Up && !s.Button1Pressed && !s.Button2Down && s.Button2Pressed);
}

TEST_F(PointerTest, RightButtonClicksNothing) {
    sprite("A", {0, 0});
    // The second argument is the button; button 1 brings the sprite not even DOWN or UP.
    h.click(screen({0, 0}), 1);
    EXPECT_THAT(take(), IsEmpty());
}

struct TouchCase {
    const char* what;
    bool mouseFollows; // the platform also reports the finger as the mouse (SDL on Linux)
};

class TouchTap : public PointerTest, public ::testing::WithParamInterface<TouchCase> {};

// Where the platform reports a finger as a mouse too, both arrive in the same frame. The expected
// list is the same for both cases, so a double report must not double any event.
TEST_P(TouchTap, OneTapIsOneClick) {
    sprite("A", {0, 0});
    processor().captureMouseMouveEvents = true;
    const Vec2 p = screen({0, 0});
    const bool mouse = GetParam().mouseFollows;
    h.touchDown(0, p);
    if (mouse) h.pointerDown(p);
    h.step();
    h.step(); // the finger rests
    h.touchUp(0, p);
    if (mouse) h.pointerUp(p);
    h.step();
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "A:ENTER", "A:PRESSED", "A:OVER", "A:UP", "A:CLICK", "A:OVER"));
    // Afterwards only a mouse still points at it.
    h.step(3);
    if (mouse) {
        // The mouse stays where the finger lifted, so hovering goes on, one OVER a frame.
        EXPECT_THAT(take(), ElementsAre("A:OVER", "A:OVER", "A:OVER"));
    } else {
        // After a lifted finger there is no pointer left to sample, so not even an EXIT is sent.
        EXPECT_THAT(take(), IsEmpty());
    }
}

// The descriptions serve as test names unchanged, so they must contain nothing but letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TouchTap,
                         ::testing::Values(TouchCase{"touch_only", false}, TouchCase{"touch_driving_the_mouse", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// With two fingers down in the same frame the first one is followed; the second, over B, brings B
// no event at all.
TEST_F(PointerTest, SecondFingerDoesNotClickTwice) {
    sprite("A", {-3, 0});
    sprite("B", {3, 0});
    h.touchDown(0, screen({-3, 0}));
    h.touchDown(1, screen({3, 0}));
    h.step();
    h.touchUp(0, screen({-3, 0}));
    h.touchUp(1, screen({3, 0}));
    h.step();
    EXPECT_THAT(take(), ElementsAre("A:DOWN", "A:UP", "A:CLICK"));
}

} // namespace
