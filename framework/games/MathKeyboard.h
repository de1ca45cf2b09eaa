#pragma once
// The on-screen keypad: clicks on its digit and operator keys (clickable sprites) become
// MathKeyPressed(type, digit or -1, key).
//
//   auto& kb = keypad.addComponent<MathKeyboard>();
//   kb.numberKeys = {key0, key1, ..., key9};   // a key's index is its digit
//   kb.DeleteKey = del; kb.EqualKey = eq;      // each special key is optional
//   kb.MathKeyPressed.subscribe([](MathKeyType t, int digit, SceneObject* key) { ... });
//
// At start every key gets a pointer-event receiver (kept when it has one) and only clicks
// count. Each key needs a 2D collider to be hit. Product/prefabs/MathKeyboardPrefab builds a
// drawn keypad from Layouts/Prefabs/MathKeyboard.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"
#include "games/MathKeyType.h"

#include <vector>

namespace KivUtils::MathUtil {

class MathKeyboard : public platform::Component {
public:
    using MathKeyDelegate = platform::Event<MathKeyType, int, platform::SceneObject*>;

    MathKeyDelegate MathKeyPressed;
    std::vector<platform::Ref<platform::SceneObject>> numberKeys;
    platform::Ref<platform::SceneObject> DeleteKey, AddKey, SubKey, MultiplyKey, DivideKey, EqualKey;
    // Built at start: Delete, Add, Sub, Multiply, Divide, Equal (missing keys stay empty).
    std::vector<platform::Ref<platform::SceneObject>> specialKeys;

    // The receivers' handlers.
    void doNumberClick(platform::SceneObject* target, Events::MouseEventType type);
    void SpecialKeyClick(platform::SceneObject* target, Events::MouseEventType type);

    bool hasKey(MathKeyType type) const;

protected:
    void start() override;

private:
    void listen(platform::SceneObject& key,
                void (MathKeyboard::*handler)(platform::SceneObject*, Events::MouseEventType));
};

} // namespace KivUtils::MathUtil
