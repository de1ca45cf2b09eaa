#pragma once
// The keyboard monitor of a scene: once per frame it reports DOWN, UP and PRESSED for the
// keys it monitors, and lets another physical key stand in for a monitored one (an alias:
// W acting as the up arrow). It lives on "KEYBOARD_EVENT_SYSTEM" in the current scene, so
// every scene starts with no monitored keys and no subscribers.
//
//   auto& keys = KeyboardEventSystem::getInstance();
//   keys.addKey(KeyCode::UpArrow);
//   keys.addMap(KeyCode::W, KeyCode::UpArrow);
//   keys.KeyBoardEvent.subscribe([](KeyboardEventType t, KeyCode k) { ... });

#include "core/Component.h"
#include "core/Event.h"
#include "core/KeyCode.h"
#include "events/KeyboardEventType.h"

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace KivUtils::Events {

class KeyboardEventSystem : public platform::Component {
public:
    static constexpr const char* OBJECT_NAME = "KEYBOARD_EVENT_SYSTEM";
    using KeyboardDelegate = std::function<void(KeyboardEventType type, platform::KeyCode keyCode)>;
    // The letters a to z (97 to 122), in alphabetical order.
    static const std::array<platform::KeyCode, 26> LetterCodes;

    // The monitor of the current scene, created on a new object when there is none.
    static KeyboardEventSystem& getInstance();
    // The monitor, or none; creates nothing.
    static KeyboardEventSystem* instance();
    // Destroys the monitor's object at once, if there is one.
    static void reset();

    platform::Event<KeyboardEventType, platform::KeyCode> KeyBoardEvent;

    // Monitoring a key twice changes nothing.
    void addKey(platform::KeyCode keyCode);
    void addKey(const std::vector<platform::KeyCode>& keyCodes);
    void addAllKeys();
    // Stops monitoring; an alias for the key stays.
    void removeKey(platform::KeyCode keyCode);

    // Makes the physical key `originalKey` act as the monitored `mappedKey`. Warns when
    // the original key is monitored itself (and maps anyway) or the mapped one is not (and
    // maps nothing). A second alias for the same mapped key throws std::invalid_argument.
    void addMap(platform::KeyCode originalKey, platform::KeyCode mappedKey);
    void removeMap(platform::KeyCode mappedKey);

    // The held state of a monitored key; for the physical key of an alias, the state of the
    // key it stands in for. An unmonitored key warns and reads false.
    bool isPressed(platform::KeyCode keyCode) const;
    bool isMonitored(platform::KeyCode keyCode) const;
    const std::vector<platform::KeyCode>& keysToCheck() const { return _keysToCheck; }

    void dispatchKeyUp(platform::KeyCode keyCode) { KeyBoardEvent.raise(KeyboardEventType::UP, keyCode); }
    void dispatchKeyDown(platform::KeyCode keyCode) { KeyBoardEvent.raise(KeyboardEventType::DOWN, keyCode); }
    void dispatchPressed(platform::KeyCode keyCode) { KeyBoardEvent.raise(KeyboardEventType::PRESSED, keyCode); }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    // The three tests of one frame on `physical`, reported for (and held as) `reported`.
    // False when a handler destroyed the monitor.
    bool check(platform::KeyCode physical, platform::KeyCode reported);

    std::vector<platform::KeyCode> _keysToCheck;
    std::map<platform::KeyCode, bool> _isPressed;
    // Mapped key -> the physical key standing in for it, in the order they were added.
    std::vector<std::pair<platform::KeyCode, platform::KeyCode>> _map;
};

} // namespace KivUtils::Events
