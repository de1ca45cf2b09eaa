/*
 * Checks which events KeyboardEventSystem raises, and in what order, as keys are held, released
 * and aliased. The harness changes the simulated key state, the next step lets the monitor compare
 * it with its list, and frame() hands back what the handler noted meanwhile. The monitor belongs
 * to the loaded scene, so the fixture loads one before keys() asks for the instance. Later tests
 * destroy the monitor by scene change, by reset and from inside a handler.
 */
#include "core/Engine.h"
#include "core/KeyCodeNames.h"
#include "core/SceneObject.h"
#include "events/KeyboardEventSystem.h"
#include "testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace platform;
using namespace KivUtils::Events;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class Keyboard : public ::testing::Test {
protected:
    Harness h;
    std::vector<std::string> events;

    Keyboard() {
        h.scenes().registerScene("Keys", [](Scene& s) { s.createObject("root"); });
        h.loadScene("Keys");
    }
    // Asks for the instance on every call, because a test may have replaced it. Subscribing only
    // when there is no subscriber keeps repeated calls from recording events twice.
    KeyboardEventSystem& keys() {
        auto& k = KeyboardEventSystem::getInstance();
        if (k.KeyBoardEvent.empty()) k.KeyBoardEvent.subscribe([this](KeyboardEventType t, KeyCode c) { note(t, c); });
        return k;
    }
    void note(KeyboardEventType t, KeyCode c) {
        // Indexed by the enum's numeric value, so the order here must match KeyboardEventType.
        static const char* names[] = {"UP", "DOWN", "PRESSED"};
        events.push_back(std::string(names[int(t)]) + ":" + keyCodeName(c));
    }
    std::vector<std::string> frame() {
        h.step();
        auto out = std::move(events);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly for the next
        // frame.
        events.clear();
        return out;
    }
};

TEST_F(Keyboard, HoldingALetterForThreeFrames) {
    // 97 is the value of KeyCode::A, so a key may also be given by number.
    keys().addKey(KeyCode(97));
    h.keyDown(KeyCode::A);
    // The first frame brings both DOWN and PRESSED, later frames PRESSED alone, and the release
    // brings UP without PRESSED.
    EXPECT_THAT(frame(), ElementsAre("DOWN:A", "PRESSED:A"));
    EXPECT_TRUE(keys().isPressed(KeyCode::A));
    EXPECT_THAT(frame(), ElementsAre("PRESSED:A"));
    EXPECT_THAT(frame(), ElementsAre("PRESSED:A"));
    EXPECT_TRUE(keys().isPressed(KeyCode::A));
    h.keyUp(KeyCode::A);
    EXPECT_THAT(frame(), ElementsAre("UP:A"));
    EXPECT_FALSE(keys().isPressed(KeyCode::A));
    EXPECT_THAT(frame(), IsEmpty());
}

TEST_F(Keyboard, OnlyMonitoredKeysInTheOrderTheyWereAdded) {
    keys().addKey({KeyCode::Space, KeyCode::A, KeyCode::Space});
    keys().addKey(KeyCode::A); // already there: nothing changes
    EXPECT_THAT(keys().keysToCheck(), ElementsAre(KeyCode::Space, KeyCode::A));
    h.keyDown(KeyCode::A);
    h.keyDown(KeyCode::B);
    h.keyDown(KeyCode::Space);
    // Events follow the order of addKey, not the order in which keys went down: Space comes first
    // though it was pressed last. B is not monitored and stays silent.
    EXPECT_THAT(frame(), ElementsAre("DOWN:Space", "PRESSED:Space", "DOWN:A", "PRESSED:A"));

    // Removed while still held, so its release below produces no UP.
    keys().removeKey(KeyCode::Space);
    h.keyUp(KeyCode::Space);
    EXPECT_THAT(frame(), ElementsAre("PRESSED:A"));
}

TEST_F(Keyboard, UnmonitoredKeyWarnsWithItsName) {
    keys().addKey(KeyCode::A);
    h.keyDown(KeyCode::UpArrow);
    h.step();
    // The key is physically down, but an unmonitored key reads as not pressed.
    EXPECT_FALSE(keys().isPressed(KeyCode::UpArrow));
    EXPECT_TRUE(h.hasLog(LogKind::Warning,
                         "You are trying to check that status of:UpArrow but this key is not being monitored!"));
}

TEST_F(Keyboard, AliasReportsTheKeyItStandsFor) {
    keys().addKey(KeyCode::UpArrow);
    // The target has to be monitored before it can get an alias. W itself is never added, yet its
    // state can be queried through the mapping.
    keys().addMap(KeyCode::W, KeyCode::UpArrow);
    h.keyDown(KeyCode::W);
    EXPECT_THAT(frame(), ElementsAre("DOWN:UpArrow", "PRESSED:UpArrow"));
    EXPECT_TRUE(keys().isPressed(KeyCode::W));
    EXPECT_TRUE(keys().isPressed(KeyCode::UpArrow));
    h.keyDown(KeyCode::UpArrow); // both held: PRESSED twice
    EXPECT_THAT(frame(), ElementsAre("DOWN:UpArrow", "PRESSED:UpArrow", "PRESSED:UpArrow"));
    h.keyUp(KeyCode::W);
    // The arrow's own events come before those caused by the alias, so PRESSED precedes the UP
    // from W's release.
    EXPECT_THAT(frame(), ElementsAre("PRESSED:UpArrow", "UP:UpArrow"));
    EXPECT_FALSE(keys().isPressed(KeyCode::W)); // the held state is the arrow's, written last by W

    // Takes the key that is stood for, not the alias. W raises nothing afterwards.
    keys().removeMap(KeyCode::UpArrow);
    h.keyUp(KeyCode::UpArrow);
    h.keyDown(KeyCode::W);
    EXPECT_THAT(frame(), ElementsAre("UP:UpArrow"));
}

TEST_F(Keyboard, MappingWarnings) {
    keys().addKey(KeyCode::UpArrow);
    keys().addMap(KeyCode::W, KeyCode::DownArrow); // not monitored: nothing mapped
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Mapping unsuccessfull, mapped key is not monitored"));
    h.keyDown(KeyCode::W);
    EXPECT_THAT(frame(), IsEmpty());

    keys().addKey(KeyCode::A);
    keys().addMap(KeyCode::A, KeyCode::UpArrow); // warned, but mapped
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Mapping unsuccessfull, original key is akready monitored."));
    h.keyDown(KeyCode::A);
    // A reports as itself and again as UpArrow. UpArrow was added first, yet its events come last
    // because they arise from the alias.
    EXPECT_THAT(frame(), ElementsAre("DOWN:A", "PRESSED:A", "DOWN:UpArrow", "PRESSED:UpArrow"));

    try {
        // UpArrow already has A as its alias, and a key can have just one. The message names the
        // target, not S.
        keys().addMap(KeyCode::S, KeyCode::UpArrow);
        ADD_FAILURE() << "a second alias was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "An item with the same key has already been added. Key: UpArrow");
    }
}

TEST_F(Keyboard, DirectDispatchAndAllKeys) {
    // Direct dispatch reaches the handler at once, without a frame and without the key being
    // monitored.
    keys().dispatchKeyDown(KeyCode::Return);
    keys().dispatchPressed(KeyCode::Return);
    keys().dispatchKeyUp(KeyCode::Return);
    EXPECT_THAT(events, ElementsAre("DOWN:Return", "PRESSED:Return", "UP:Return"));
    events.clear();

    keys().addAllKeys();
    EXPECT_EQ(keys().keysToCheck(), allKeyCodes());
    h.keyDown(KeyCode::F5);
    h.keyDown(KeyCode::Keypad7);
    // The order is that of allKeyCodes, so Keypad7 comes before F5 although F5 was pressed first.
    EXPECT_THAT(frame(), ElementsAre("DOWN:Keypad7", "PRESSED:Keypad7", "DOWN:F5", "PRESSED:F5"));

    ASSERT_EQ(KeyboardEventSystem::LetterCodes.size(), 26u);
    // The codes run from 97 to 122, the ASCII values of the lower-case letters.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(int(KeyboardEventSystem::LetterCodes[std::size_t(i)]), 97 + i);
}

TEST_F(Keyboard, OnePerSceneAndResetDestroysItAtOnce) {
    auto& k = keys();
    EXPECT_EQ(k.sceneObject().name(), "KEYBOARD_EVENT_SYSTEM");
    EXPECT_EQ(KeyboardEventSystem::instance(), &k);
    k.addKey(KeyCode::A);

    h.loadScene("Keys"); // the monitor goes with its scene
    EXPECT_EQ(KeyboardEventSystem::instance(), nullptr);
    // Fetched directly, because keys() would subscribe the recorder and the check for an empty
    // event would fail.
    auto& fresh = KeyboardEventSystem::getInstance();
    EXPECT_THAT(fresh.keysToCheck(), IsEmpty());
    EXPECT_TRUE(fresh.KeyBoardEvent.empty());

    // Watches the object without keeping it alive, so it turns false on destruction.
    Ref<SceneObject> object(fresh.sceneObject());
    KeyboardEventSystem::reset();
    EXPECT_FALSE(object); // at once, not at the end of the frame
    EXPECT_EQ(KeyboardEventSystem::instance(), nullptr);
    KeyboardEventSystem::reset(); // nothing to do
}

TEST_F(Keyboard, HandlerMayResetTheMonitor) {
    keys().addKey({KeyCode::A, KeyCode::B});
    // The recorder was subscribed first, by keys(), so it notes DOWN:A before this handler removes
    // the monitor. PRESSED:A and the events for B never follow.
    keys().KeyBoardEvent.subscribe([](KeyboardEventType, KeyCode) { KeyboardEventSystem::reset(); });
    h.keyDown(KeyCode::A);
    h.keyDown(KeyCode::B);
    EXPECT_THAT(frame(), ElementsAre("DOWN:A")); // nothing after the monitor went
    EXPECT_EQ(KeyboardEventSystem::instance(), nullptr);
}

TEST(KeyCodeNames, EveryValueOnceInOrder) {
    const auto& all = allKeyCodes();
    ASSERT_FALSE(all.empty());
    // Strictly increasing values prove order and the absence of duplicates together.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LT(int(all[i - 1]), int(all[i]));
    EXPECT_EQ(all.front(), KeyCode::None);
    EXPECT_EQ(all.back(), KeyCode::Mouse6);
    EXPECT_EQ(keyCodeName(KeyCode::A), "A");
    EXPECT_EQ(keyCodeName(KeyCode::Alpha7), "Alpha7");
    EXPECT_EQ(keyCodeName(KeyCode::LeftControl), "LeftControl");
    // A value without a name is given as its number.
    EXPECT_EQ(keyCodeName(KeyCode(200)), "200");
}

} // namespace
