/*
 * Keeps hover, press and selection as separate flags and derives one state from them by priority.
 * Each event handler changes its flag and calls applyState(), which either sets the target's tint
 * at once or starts a fade that update() advances. update() also compares the derived state with
 * the one last applied, which catches changes that reach no handler here.
 */
#include "ui/Selectable.h"

#include "core/Engine.h"
#include "core/Time.h"
#include "ui/EventSystem.h"

#include <algorithm>

namespace platform {

void Selectable::interactable(bool v) {
    _interactable = v;
    if (!v) {
        // A held press ends here, but the hover flag stays, so enabling the widget again under the
        // pointer shows it highlighted.
        _pressed = false;
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &sceneObject())
            es->setSelectedGameObject(nullptr);
    }
    applyState(false);
}

bool Selectable::isInteractable() const {
    return _interactable && isActiveAndEnabled();
}

SelectionState Selectable::currentState() const {
    // The order is the priority: a widget that is both selected and hovered shows Highlighted, and
    // a press outranks both.
    if (!isInteractable()) return SelectionState::Disabled;
    if (_pressed) return SelectionState::Pressed;
    if (_hovered) return SelectionState::Highlighted;
    if (_selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

Color Selectable::stateColor(SelectionState s) const {
    Color c;
    switch (s) {
    case SelectionState::Normal:
        c = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    // The multiplier also scales alpha, and results are capped at 1: with a multiplier of 2, 0.3
    // becomes 0.6 and 0.7 becomes 1.
    float m = colors.colorMultiplier;
    return {std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m),
            std::min(1.0f, c.a * m)};
}

void Selectable::applyState(bool instant) {
    SelectionState s = currentState();
    Graphic* g = _target.get();
    // Recorded before the early return, so that update() does not apply the same state again every
    // frame when there is no target or tinting is off.
    _shown = s;
    if (!g || !colorTint) return;
    _to = stateColor(s);
    if (instant || colors.fadeDuration <= 0 || !Engine::currentOrNull()) {
        g->tint(_to);
        _fading = false;
        return;
    }
    // Starting from the tint now shown lets a fade interrupted halfway turn towards the new colour
    // without a jump.
    _from = g->tint();
    _fadeStart = Time::unscaledTime();
    _fading = true;
}

void Selectable::update() {
    if (currentState() != _shown) applyState(false);
    if (!_fading) return;
    Graphic* g = _target.get();
    if (!g) {
        _fading = false;
        return;
    }
    float t = float((Time::unscaledTime() - _fadeStart) / colors.fadeDuration);
    if (t >= 1) {
        g->tint(_to);
        _fading = false;
    } else {
        // The lower bound keeps the blend from running past the start colour if the clock reads
        // earlier than the fade's start.
        g->tint(math::lerp(_from, _to, std::max(0.0f, t)));
    }
}

void Selectable::onEnable() {
    applyState(true);
}
void Selectable::onDisable() {
    // Hover and press must not survive into the next enable; the selection flag is left to
    // onDeselect().
    _hovered = _pressed = false;
    applyState(true);
}

void Selectable::onPointerEnter(PointerEventData&) {
    _hovered = true;
    applyState(false);
}
void Selectable::onPointerExit(PointerEventData&) {
    _hovered = false;
    applyState(false);
}
void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    _pressed = true;
    applyState(false);
}
void Selectable::onPointerUp(PointerEventData&) {
    // Not guarded by isInteractable(), so a release clears the press even if the widget was
    // disabled meanwhile.
    _pressed = false;
    applyState(false);
}
void Selectable::onSelect() {
    _selected = true;
    applyState(false);
}
void Selectable::onDeselect() {
    _selected = false;
    applyState(false);
}

} // namespace platform
