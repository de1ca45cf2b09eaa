/*
 * Translates pointer clicks on key objects into MathKeyPressed events. start() gathers the
 * operator keys into specialKeys and attaches a handler to each key present; the two click
 * handlers then look the clicked object up in their list. Its position there carries the meaning,
 * so the order of numberKeys and specialKeys must hold for as long as the keypad is in use.
 */
#include "games/MathKeyboard.h"

#include "events/MouseEventSystem.h"

#include <iterator>

namespace KivUtils::MathUtil {

using Events::MouseEventType;
using platform::SceneObject;

const char* mathKeyTypeName(MathKeyType type) {
    switch (type) {
    case MathKeyType::DELETE:
        return "DELETE";
    case MathKeyType::ADD:
        return "ADD";
    case MathKeyType::SUBTRACT:
        return "SUBTRACT";
    case MathKeyType::MULTIPLY:
        return "MULTIPLY";
    case MathKeyType::DIVIDE:
        return "DIVIDE";
    case MathKeyType::NUMBER:
        return "NUMBER";
    case MathKeyType::EQUAL:
        return "EQUAL";
    }
    return "UNKNOWN";
}

void MathKeyboard::start() {
    // SpecialKeyClick pairs these entries with its TYPES by index, so both orders must change
    // together. Empty references are kept, so a missing key does not shift the ones after it.
    specialKeys = {DeleteKey, AddKey, SubKey, MultiplyKey, DivideKey, EqualKey};
    for (auto& key : specialKeys)
        if (key) listen(*key, &MathKeyboard::SpecialKeyClick);
    for (auto& key : numberKeys)
        if (key) listen(*key, &MathKeyboard::doNumberClick);
}

void MathKeyboard::listen(SceneObject& key, void (MathKeyboard::*handler)(SceneObject*, MouseEventType)) {
    auto& receiver = key.getOrAddComponent<Events::MouseEventSystem>();
    receiver.MouseEvent.unsubscribe(this, handler); // a second start never doubles a key
    receiver.MouseEvent.subscribe(this, handler);
}

void MathKeyboard::doNumberClick(SceneObject* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !target) return;
    for (std::size_t i = 0; i < numberKeys.size(); ++i)
        if (numberKeys[i].get() == target) {
            // A click on numberKeys[7] raises NUMBER with 7; an object listed twice reports its
            // first index.
            MathKeyPressed.raise(MathKeyType::NUMBER, static_cast<int>(i), target);
            return;
        }
}

void MathKeyboard::SpecialKeyClick(SceneObject* target, MouseEventType type) {
    if (type != MouseEventType::CLICK || !target) return;
    // In the order of specialKeys.
    static constexpr MathKeyType TYPES[] = {MathKeyType::DELETE,   MathKeyType::ADD,    MathKeyType::SUBTRACT,
                                            MathKeyType::MULTIPLY, MathKeyType::DIVIDE, MathKeyType::EQUAL};
    // Bounded by both lengths because specialKeys is public and could be made longer than TYPES,
    // and is empty before start().
    for (std::size_t i = 0; i < specialKeys.size() && i < std::size(TYPES); ++i)
        if (specialKeys[i].get() == target) {
            MathKeyPressed.raise(TYPES[i], -1, target);
            return;
        }
}

bool MathKeyboard::hasKey(MathKeyType type) const {
    switch (type) {
    case MathKeyType::DELETE:
        return bool(DeleteKey);
    case MathKeyType::ADD:
        return bool(AddKey);
    case MathKeyType::SUBTRACT:
        return bool(SubKey);
    case MathKeyType::MULTIPLY:
        return bool(MultiplyKey);
    case MathKeyType::DIVIDE:
        return bool(DivideKey);
    case MathKeyType::EQUAL:
        return bool(EqualKey);
    case MathKeyType::NUMBER:
        // One digit key is enough for NUMBER to count as present; a list of empty references does
        // not.
        for (auto& k : numberKeys)
            if (k) return true;
        return false;
    }
    return false;
}

} // namespace KivUtils::MathUtil
