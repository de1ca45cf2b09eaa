// The per-frame input state built from queued raw events.

#include "CoreFixture.h"

#include "core/Input.h"

#include <gmock/gmock.h>

using namespace platform;

namespace {

// Feeds raw events into the engine's input queue and reads the result through the static Input
// queries. Pushing an event changes nothing by itself: the queue is applied when the next frame
// starts, so tests push, step one frame and then check. Presses, releases, wheel and text last for
// that one frame, while held keys, buttons and touches carry on until an event ends them. A
// further step without events shows what fades and what stays.
class InputTest : public coretest::EngineTest {
protected:
    // Fields not set here keep the defaults of InputEvent.
    void push(InputEvent::Type type, KeyCode key = KeyCode::None) {
        InputEvent e;
        e.type = type;
        e.key = key;
        engine.input().push(e);
    }
    void pointer(InputEvent::Type type, Vec2 at, int button = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        engine.input().push(e);
    }
    // The finger id ties later moves and the lift to the touch that began with the same id.
    void touch(InputEvent::Type type, int finger, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.fingerId = finger;
        e.position = at;
        engine.input().push(e);
    }
};

// What the three key queries should say in one frame. They are separate facts: a quick tap has
// down and up true with held false.
struct KeyFrame {
    bool down, held, up;
};

// The label is printed with a failure, since the failing line lies in this helper and would not
// tell which frame was being checked.
void expectKey(KeyCode k, KeyFrame expected, const char* when) {
    EXPECT_EQ(Input::getKeyDown(k), expected.down) << when;
    EXPECT_EQ(Input::getKey(k), expected.held) << when;
    EXPECT_EQ(Input::getKeyUp(k), expected.up) << when;
}

TEST_F(InputTest, KeyGoesDownIsHeldAndGoesUp) {
    push(InputEvent::Type::KeyDown, KeyCode::Space);
    EXPECT_FALSE(Input::getKey(KeyCode::Space)); // queued until the frame starts
    stepFrames(1);
    expectKey(KeyCode::Space, {true, true, false}, "first frame");
    EXPECT_TRUE(Input::anyKeyDown());
    stepFrames(1);
    expectKey(KeyCode::Space, {false, true, false}, "held");
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    push(InputEvent::Type::KeyDown, KeyCode::Space); // key repeat: no second press
    stepFrames(1);
    expectKey(KeyCode::Space, {false, true, false}, "repeat");
    push(InputEvent::Type::KeyUp, KeyCode::Space);
    stepFrames(1);
    expectKey(KeyCode::Space, {false, false, true}, "released");
    stepFrames(1);
    expectKey(KeyCode::Space, {false, false, false}, "after");
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, TapWithinOneFrameIsNotLost) {
    push(InputEvent::Type::KeyDown, KeyCode::A);
    push(InputEvent::Type::KeyUp, KeyCode::A);
    stepFrames(1);
    // Both edges are reported although the key is already up again once the queue has been
    // applied; code that looks at held alone would miss the tap.
    expectKey(KeyCode::A, {true, false, true}, "tap");
    expectKey(KeyCode::B, {false, false, false}, "other key");
    expectKey(KeyCode::None, {false, false, false}, "none");
}

TEST_F(InputTest, MouseButtonsAndPosition) {
    pointer(InputEvent::Type::PointerMove, {10, 20});
    stepFrames(1);
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
    EXPECT_TRUE(engine.input().mousePresent());
    // Presses and releases carry a position of their own, so the pointer moves to (30, 40) without
    // a separate move event.
    pointer(InputEvent::Type::PointerDown, {30, 40}, 1);
    stepFrames(1);
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
    stepFrames(1);
    EXPECT_FALSE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getMouseButton(1));
    pointer(InputEvent::Type::PointerUp, {35, 45}, 1);
    stepFrames(1);
    EXPECT_TRUE(Input::getMouseButtonUp(1));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vec2(35, 45));
    // Button 0 goes down here so that a query for button 7 or -1 that fell back to it would read
    // true and fail.
    pointer(InputEvent::Type::PointerDown, {35, 45}, 0);
    stepFrames(1);
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButton(7)); // out of range: no button, not the left one
    EXPECT_FALSE(Input::getMouseButtonDown(-1));
}

TEST_F(InputTest, WheelAndTextLastOneFrame) {
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.wheel = {0, 1};
    engine.input().push(wheel);
    // Wheel events within a frame add up: (0, 1) twice gives (0, 2).
    engine.input().push(wheel);
    InputEvent text;
    text.type = InputEvent::Type::Text;
    // One character that takes two bytes in UTF-8. Text events are joined in queue order, so "b"
    // follows it.
    text.text = "ă";
    engine.input().push(text);
    text.text = "b";
    engine.input().push(text);
    stepFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 2));
    EXPECT_EQ(Input::inputString(), "ăb");
    stepFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TouchGoesThroughItsPhases) {
    touch(InputEvent::Type::TouchDown, 3, {100, 100});
    stepFrames(1);
    // Stops the test if the touch is absent, as getTouch(0) would then throw.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(100, 100));

    // A finger with no event in a frame stays listed and becomes stationary.
    stepFrames(1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    touch(InputEvent::Type::TouchMove, 3, {110, 95});
    stepFrames(1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(110, 95));
    // The change since the frame before: 110 - 100 = 10 and 95 - 100 = -5.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(10, -5));

    stepFrames(1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vec2(0, 0));

    // A lifted finger stays in the list for one more frame, as Ended and at the place where it was
    // lifted, so the game can react to it. The frame after that drops it.
    touch(InputEvent::Type::TouchUp, 3, {112, 95});
    stepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(112, 95));

    stepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::getTouch(0), std::out_of_range);
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
    touch(InputEvent::Type::TouchDown, 0, {1, 1});
    touch(InputEvent::Type::TouchDown, 1, {2, 2});
    stepFrames(1);
    // Finger 1 has its event queued first, yet the list keeps the order in which the fingers came
    // down: index 0 is still finger 0.
    touch(InputEvent::Type::TouchMove, 1, {3, 3});
    touch(InputEvent::Type::TouchCancel, 0, {1, 1});
    touch(InputEvent::Type::TouchMove, 9, {5, 5}); // unknown finger: ignored
    stepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Moved);
    // The cancelled touch is gone and finger 1 moves up to index 0. An index can therefore change
    // between frames; the finger id is what follows a finger.
    stepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
}

TEST_F(InputTest, AppliedEventsAreReportedWithTheirFrame) {
    std::vector<std::pair<std::int64_t, InputEvent::Type>> seen;
    engine.input().applied.subscribe([&](std::int64_t f, const InputEvent& e) { seen.emplace_back(f, e.type); });
    // An empty frame reports nothing and makes the next one frame 2, the number expected with both
    // events.
    stepFrames(1);
    push(InputEvent::Type::KeyDown, KeyCode::Return);
    push(InputEvent::Type::KeyUp, KeyCode::Return);
    stepFrames(1);
    EXPECT_THAT(seen, ::testing::ElementsAre(std::make_pair(std::int64_t(2), InputEvent::Type::KeyDown),
                                             std::make_pair(std::int64_t(2), InputEvent::Type::KeyUp)));
}

TEST_F(InputTest, InputIsVisibleFromTheFirstUpdateOfTheFrame) {
    auto& probe = SceneObject::create("p").addComponent<coretest::Probe>(journal, "P");
    bool sawDown = false;
    // Latched, so an update that does not see the press cannot wipe out one that did.
    probe.onUpdate = [&](coretest::Probe&) { sawDown = sawDown || Input::getKeyDown(KeyCode::Escape); };
    push(InputEvent::Type::KeyDown, KeyCode::Escape);
    stepFrames(1);
    EXPECT_TRUE(sawDown);
}

TEST_F(InputTest, ResetForgetsEverything) {
    push(InputEvent::Type::KeyDown, KeyCode::Z);
    stepFrames(1);
    // Takes effect at once: the key reads as up with no step in between, and no release event was
    // needed.
    engine.input().reset();
    EXPECT_FALSE(Input::getKey(KeyCode::Z));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Z));
}

} // namespace
