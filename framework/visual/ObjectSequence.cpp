/*
 * Keeps one child active and the rest inactive. _currentChild is the wanted index and
 * _actualCurrentChild the last one rendered. The setter limits the index, renders and raises the
 * event, while a direct write to _currentChild is picked up by syncFromOutside() and rendered
 * silently. awake() must fill an empty children list before anything can be shown.
 */
#include "visual/ObjectSequence.h"

#include "games/RandomSource.h"
#include "logging/KIVLogger.h"

namespace KivUtils::Visual {

using Common::Logging::KIVLogger;

// With 10 children, 12 becomes 9. The event is raised even when the index stays the same.
void ObjectSequence::CurrentChildIndex(unsigned value) {
    if (children.empty()) {
        KIVLogger::LogWarning("Cannot set current sprite index to " + std::to_string(value) +
                                  ", the sequence has no children!",
                              this);
        return;
    }
    const unsigned last = static_cast<unsigned>(children.size() - 1);
    if (value > last) {
        KIVLogger::LogWarning("Cannot set current sprite index to " + std::to_string(value) + ", using " +
                                  std::to_string(last) + " instead!",
                              this);
        value = last;
    }
    _currentChild = value;
    render();
    // Recorded before the event: done afterwards, an index that a handler writes straight to
    // _currentChild would count as rendered and update() would skip it.
    _actualCurrentChild = _currentChild;
    DispatchChangeEvent();
}

platform::SceneObject* ObjectSequence::CurrentChild() const {
    // Null for an empty list, and also while a directly written index is still out of range.
    return _currentChild < children.size() ? children[_currentChild].get() : nullptr;
}

void ObjectSequence::setRandomCurrentChildIndex() {
    if (children.empty()) return;
    CurrentChildIndex(
        static_cast<unsigned>(GameUtil::RandomSource::range(0, static_cast<int>(children.size()) - 1)));
}

void ObjectSequence::DispatchChangeEvent() {
    CurrentChildChanged.raise(this, _currentChild);
}

void ObjectSequence::render() {
    if (_currentChild >= children.size()) return;
    int active = 0;
    bool currentActive = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
        platform::SceneObject* c = children[i].get();
        if (c && c->activeSelf()) {
            ++active;
            currentActive = currentActive || i == _currentChild;
        }
    }
    // Nothing to do when the wanted child is the only active one; this spares it being switched
    // off and on again.
    if (active == 1 && currentActive) return;
    for (auto& c : children)
        if (c) c->setActive(false);
    if (platform::SceneObject* current = children[_currentChild].get()) current->setActive(true);
}

void ObjectSequence::syncFromOutside() {
    // _actualCurrentChild starts as the largest unsigned value, so the first call renders even
    // index 0.
    if (_currentChild == _actualCurrentChild || children.empty()) return;
    const unsigned last = static_cast<unsigned>(children.size() - 1);
    if (_currentChild > last) _currentChild = last;
    render();
    _actualCurrentChild = _currentChild;
}

void ObjectSequence::awake() {
    if (children.empty()) {
        platform::SceneObject& self = sceneObject();
        for (std::size_t i = 0; i < self.childCount(); ++i)
            children.emplace_back(&self.child(i));
    }
    syncFromOutside();
}

void ObjectSequence::start() {
    if (startRandom) setRandomCurrentChildIndex();
    // Renders without comparing indices, which corrects children switched on or off since awake().
    render();
}

void ObjectSequence::update() {
    syncFromOutside();
}

void ObjectSequence::logSavedIndex(unsigned index, std::size_t last) {
    KIVLogger::LogWarning("Cannot get saved compoment " + std::to_string(index) + ", using " +
                          std::to_string(last) + " instead!");
}

void ObjectSequence::logTypeMismatch() {
    KIVLogger::LogError("Type missmatch, returning null");
}

} // namespace KivUtils::Visual
