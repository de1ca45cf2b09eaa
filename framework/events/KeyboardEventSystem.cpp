/*
 * Polls the input state on each update and turns it into key events, first for the monitored keys
 * and then for the aliases. The held state is stored under the reported key, so a key and its
 * alias share one entry, which isPressed reads. A shared slot holds the current monitor; awake
 * fills it and onDestroy empties it. Handlers may change the key lists or destroy the monitor
 * while an update runs, so the loops work on copies and stop once the monitor is gone.
 */
#include "events/KeyboardEventSystem.h"

#include "common/StaticSlot.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/KeyCodeNames.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace KivUtils::Events {

using platform::Input;
using platform::KeyCode;

namespace {
struct Statics {
    platform::Ref<KeyboardEventSystem> instance;
};
Statics& statics() { return Common::staticSlot<Statics>(); }
} // namespace

const std::array<KeyCode, 26> KeyboardEventSystem::LetterCodes = [] {
    std::array<KeyCode, 26> letters{};
    // Relies on the letter codes being consecutive: A is 97, so i = 25 gives 122, the code of Z.
    for (int i = 0; i < 26; ++i) letters[std::size_t(i)] = KeyCode(int(KeyCode::A) + i);
    return letters;
}();

KeyboardEventSystem& KeyboardEventSystem::getInstance() {
    if (auto* k = statics().instance.get()) return *k;
    auto& k = platform::SceneObject::create(OBJECT_NAME).addComponent<KeyboardEventSystem>();
    statics().instance = &k;
    return k;
}

KeyboardEventSystem* KeyboardEventSystem::instance() { return statics().instance.get(); }

void KeyboardEventSystem::reset() {
    if (auto* k = statics().instance.get()) platform::destroyImmediate(k->sceneObject());
}

void KeyboardEventSystem::awake() {
    // The first monitor to wake keeps the slot; a later one does not replace it.
    if (!statics().instance) statics().instance = this;
}

void KeyboardEventSystem::onDestroy() {
    KeyBoardEvent.clear();
    // Only the registered monitor empties the slot, so destroying a second one leaves the first
    // reachable.
    if (statics().instance.get() == this) statics().instance.reset();
}

bool KeyboardEventSystem::isMonitored(KeyCode keyCode) const {
    return std::find(_keysToCheck.begin(), _keysToCheck.end(), keyCode) != _keysToCheck.end();
}

void KeyboardEventSystem::addKey(KeyCode keyCode) {
    if (isMonitored(keyCode)) return;
    _isPressed[keyCode] = false;
    _keysToCheck.push_back(keyCode);
}

void KeyboardEventSystem::addKey(const std::vector<KeyCode>& keyCodes) {
    for (KeyCode k : keyCodes) addKey(k);
}

void KeyboardEventSystem::addAllKeys() { addKey(platform::allKeyCodes()); }

void KeyboardEventSystem::removeKey(KeyCode keyCode) {
    _isPressed.erase(keyCode);
    std::erase(_keysToCheck, keyCode);
}

void KeyboardEventSystem::addMap(KeyCode originalKey, KeyCode mappedKey) {
    if (isMonitored(originalKey))
        platform::Console::logWarning("Mapping unsuccessfull, original key is akready monitored.");
    if (!isMonitored(mappedKey)) {
        platform::Console::logWarning("Mapping unsuccessfull, mapped key is not monitored");
        return;
    }
    // Each mapped key takes one alias, but one physical key may stand in for several mapped keys.
    for (const auto& [mapped, original] : _map)
        if (mapped == mappedKey)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        platform::keyCodeName(mappedKey));
    _map.emplace_back(mappedKey, originalKey);
}

void KeyboardEventSystem::removeMap(KeyCode mappedKey) {
    std::erase_if(_map, [mappedKey](const auto& entry) { return entry.first == mappedKey; });
}

bool KeyboardEventSystem::isPressed(KeyCode keyCode) const {
    // Aliases are searched before monitored keys, and the first match decides. With W mapped to
    // UpArrow, isPressed(W) returns the state stored for UpArrow, even when W is monitored too.
    for (const auto& [mapped, original] : _map) {
        if (original != keyCode) continue;
        auto it = _isPressed.find(mapped);
        return it != _isPressed.end() && it->second;
    }
    if (isMonitored(keyCode)) {
        auto it = _isPressed.find(keyCode);
        return it != _isPressed.end() && it->second;
    }
    platform::Console::logWarning("You are trying to check that status of:" + platform::keyCodeName(keyCode) +
                                  " but this key is not being monitored!");
    return false;
}

bool KeyboardEventSystem::check(KeyCode physical, KeyCode reported) {
    // This handle becomes empty when a handler destroys the monitor, and is tested after each
    // raise before any member is touched again.
    platform::Ref<KeyboardEventSystem> self(this);
    if (Input::getKeyDown(physical)) {
        // Stored before the event is raised, so a handler that calls isPressed already sees the
        // new state.
        _isPressed[reported] = true;
        KeyBoardEvent.raise(KeyboardEventType::DOWN, reported);
        if (!self) return false;
    }
    if (Input::getKeyUp(physical)) {
        _isPressed[reported] = false;
        KeyBoardEvent.raise(KeyboardEventType::UP, reported);
        if (!self) return false;
    }
    if (Input::getKey(physical)) {
        KeyBoardEvent.raise(KeyboardEventType::PRESSED, reported);
        if (!self) return false;
    }
    return true;
}

void KeyboardEventSystem::update() {
    // Copies: handlers may add or remove keys and aliases while they run.
    const std::vector<KeyCode> keys = _keysToCheck;
    for (KeyCode k : keys)
        if (!check(k, k)) return;
    // Copied after the key pass, so an alias added by a handler there is checked in this same
    // frame, while a newly added key waits for the next.
    const auto aliases = _map;
    for (const auto& [mapped, original] : aliases)
        if (!check(original, mapped)) return;
}

} // namespace KivUtils::Events
