/*
 * Keeps a toggle's state, its graphic and its group in step. A change to one toggle passes through
 * Toggle::set, which stores the state, shows it, lets the group turn the others off and then
 * raises the event. Toggle and group refer to each other through Refs that may be empty, so each
 * use checks them.
 */
#include "ui/Toggle.h"

#include <algorithm>

namespace platform {

Toggle::~Toggle() {
    if (auto* g = _group.get()) g->remove(*this);
}

void Toggle::graphic(Graphic* g) {
    _graphic = g;
    showGraphic();
}

void Toggle::group(ToggleGroup* g) {
    if (auto* old = _group.get()) old->remove(*this);
    _group = g;
    if (g) {
        g->add(*this);
        // A toggle that joins while on turns the others off without raising their events.
        if (_on) g->turnedOn(*this, false);
    }
}

void Toggle::showGraphic() {
    if (auto* g = _graphic.get()) g->alpha(_on ? 1.0f : 0.0f);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic();
}

void Toggle::set(bool on, bool notify) {
    if (on == _on) return;
    ToggleGroup* g = _group.get();
    // The last toggle on in a group without switch-off stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        auto actives = g->activeToggles();
        if (actives.size() == 1 && actives.front() == this) return;
    }
    // Stored before any event goes out, so handlers already read the new value; the others' false
    // events come before this toggle's true.
    _on = on;
    showGraphic();
    if (on && g) g->turnedOn(*this, notify);
    if (notify) onValueChanged.raise(on);
}

void Toggle::onPointerClick(PointerEventData&) {
    onSubmit();
}

void Toggle::onSubmit() {
    if (!isInteractable()) return;
    isOn(!_on);
}

void ToggleGroup::add(Toggle& t) {
    for (auto& r : _toggles)
        if (r.get() == &t) return;
    _toggles.emplace_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
    // Also drops entries whose toggle is gone.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::turnedOn(Toggle& on, bool notify) {
    for (auto& r : _toggles) {
        Toggle* t = r.get();
        if (!t || t == &on || !t->_on) continue;
        t->_on = false;
        t->showGraphic();
        if (notify) t->onValueChanged.raise(false);
    }
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (Toggle* t = r.get(); t && t->_on) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    for (auto& r : _toggles) {
        Toggle* t = r.get();
        if (!t || !t->_on) continue;
        // Bypasses set, whose last-toggle rule could keep one toggle on when allowSwitchOff is
        // false.
        t->_on = false;
        t->showGraphic();
        if (notify) t->onValueChanged.raise(false);
    }
}

} // namespace platform
