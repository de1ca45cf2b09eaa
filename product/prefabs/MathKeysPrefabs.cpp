/*
 * Makes a keypad and a row of answer boxes out of plain layouts. The wiring functions add the
 * components, collect the keys or slots by object name and store them in the component's fields;
 * the templates run them on each copy. KeyPressLook gives the keys their pressed colour, apart
 * from what a key types. The two halves know nothing of each other until connectTyper() stores the
 * keyboard in the typer, so both roots must be wired before it is called.
 */
#include "prefabs/MathKeysPrefabs.h"

#include "core/Component.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/MouseEventSystem.h"
#include "games/Blinker.h"
#include "games/MathKeyboard.h"
#include "games/MathNumberTyper.h"
#include "gfx/SpriteRenderer.h"
#include "layout/Bind.h"
#include "layout/Prefab.h"
#include "visual/ObjectSequence.h"

#include <string>
#include <vector>

using namespace platform;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::MathUtil::Blinker;
using KivUtils::MathUtil::MathKeyboard;
using KivUtils::MathUtil::MathNumberTyper;
using KivUtils::Visual::ObjectSequence;

namespace {

constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1};
// The caret fades to nearly nothing between its bright phases, so that a child sees it move.
constexpr Color CARET_DIM{1, 1, 1, 0.15f};

// A pressed key darkens until the button goes up, wherever the pointer is by then.
class KeyPressLook : public Component {
public:
    void pressed() {
        if (auto* sprite = getComponent<SpriteRenderer>()) sprite->color(PRESSED_TINT);
        _down = true;
    }

protected:
    // Polls the button instead of waiting for an event on the key, since the release may happen
    // elsewhere. The sprite goes back to white, so a key with a tint of its own in the layout
    // would lose it after the first press.
    void update() override {
        if (!_down || Input::getMouseButton(0)) return;
        _down = false;
        if (auto* sprite = getComponent<SpriteRenderer>()) sprite->color(Color::white());
    }

private:
    bool _down = false;
};

void pressLook(SceneObject& key) {
    auto& look = key.addComponent<KeyPressLook>();
    // An event system already on the key is reused. The captured `look` sits on the same object as
    // the events it listens to.
    key.getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(&look,
                                                                   [&look](SceneObject*, MouseEventType t) {
                                                                       if (t == MouseEventType::DOWN)
                                                                           look.pressed();
                                                                   });
}

// An operator key when the operators are asked for (their column is off in the layout).
SceneObject* operatorKey(SceneObject& root, const std::string& name, bool wanted) {
    // The null for an unwanted operator also keeps it out of the pressed look in
    // wireMathKeyboard().
    return wanted ? bindObject(root, "Operators/" + name) : nullptr;
}

} // namespace

void wireMathKeyboard(SceneObject& root, bool operators) {
    auto& keyboard = root.addComponent<MathKeyboard>();
    // An entry is added even when the key is missing, so numberKeys[d] stays the key of digit d.
    for (int d = 0; d <= 9; ++d)
        keyboard.numberKeys.emplace_back(bindObject(root, "Key" + std::to_string(d)));
    keyboard.DeleteKey = bindObject(root, "Delete");
    keyboard.EqualKey = bindObject(root, "Equal");
    if (SceneObject* column = bindObject(root, "Operators")) column->setActive(operators);
    keyboard.AddKey = operatorKey(root, "Add", operators);
    keyboard.SubKey = operatorKey(root, "Sub", operators);
    keyboard.MultiplyKey = operatorKey(root, "Multiply", operators);
    keyboard.DivideKey = operatorKey(root, "Divide", operators);
    for (auto& key : keyboard.numberKeys)
        if (key) pressLook(*key);
    for (auto* key : {keyboard.DeleteKey.get(), keyboard.EqualKey.get(), keyboard.AddKey.get(),
                      keyboard.SubKey.get(), keyboard.MultiplyKey.get(), keyboard.DivideKey.get()})
        if (key) pressLook(*key);
}

void wireMathNumberTyper(SceneObject& root, int digits) {
    auto& typer = root.addComponent<MathNumberTyper>();
    typer.useBlinkers = true;
    std::vector<SceneObject*> slots;
    // Counting stops at the first missing number: with Slot0, Slot1 and Slot3, the last is never
    // reached.
    for (int i = 0;; ++i) {
        SceneObject* slot = root.findChild("Slot" + std::to_string(i));
        if (!slot) break;
        // Goes on past the limit so that each spare box is switched off. With `digits` 0, boxes
        // the layout has switched off are left out.
        if (digits > 0 && i >= digits) {
            slot->setActive(false);
            continue;
        }
        if (slot->activeSelf()) slots.push_back(slot);
    }
    if (digits > static_cast<int>(slots.size()))
        Console::logWarning("The answer boxes have " + std::to_string(slots.size()) + " digits, not " +
                            std::to_string(digits));
    // The boxes in use stay centred on the root, as far apart as the layout has them.
    if (slots.size() >= 2) {
        const float first = slots.front()->transform().localPosition().x;
        const float step = slots[1]->transform().localPosition().x - first;
        // Boxes at 0, 1.5 and 3 have step 1.5 and start at -1.5, ending at -1.5, 0 and 1.5.
        const float start = -step * static_cast<float>(slots.size() - 1) / 2;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Vec3 p = slots[i]->transform().localPosition();
            slots[i]->transform().localPosition({start + step * static_cast<float>(i), p.y, p.z});
        }
    } else if (slots.size() == 1) {
        Vec3 p = slots[0]->transform().localPosition();
        slots[0]->transform().localPosition({0, p.y, p.z});
    }
    for (SceneObject* slot : slots) {
        SceneObject* digit = bindObject(*slot, "Digit");
        SceneObject* caret = bindObject(*slot, "Caret");
        // Skipping the slot whole keeps digits and carretBlinkers in step: the same index means
        // the same box.
        if (!digit || !caret) continue;
        auto& sequence = digit->addComponent<ObjectSequence>();
        sequence._currentChild = static_cast<unsigned>(typer.NoValueIndex); // empty until typed
        typer.digits.emplace_back(&sequence);
        auto& blinker = caret->addComponent<Blinker>();
        blinker.hideAfterDisplay = true;
        blinker.blinkColor = CARET_DIM;
        blinker.blinkDuration = 0.45f;
        typer.carretBlinkers.emplace_back(&blinker);
    }
}

bool connectTyper(SceneObject& typerRoot, SceneObject& keyboardRoot) {
    auto* typer = typerRoot.getComponent<MathNumberTyper>();
    auto* keyboard = keyboardRoot.getComponent<MathKeyboard>();
    if (!typer || !keyboard) {
        Console::logError("connectTyper: " + typerRoot.name() + " has no MathNumberTyper or " +
                          keyboardRoot.name() + " has no MathKeyboard");
        return false;
    }
    typer->keyboard = keyboard;
    return true;
}

Template mathKeyboardPrefab(bool operators) {
    // Captured by value, since the function runs when a copy is made, after this call has
    // returned.
    return prefab(MathKeyboardLayout, [operators](SceneObject& root) { wireMathKeyboard(root, operators); });
}

Template mathNumberTyperPrefab(int digits) {
    return prefab(MathNumberTyperLayout, [digits](SceneObject& root) { wireMathNumberTyper(root, digits); });
}
