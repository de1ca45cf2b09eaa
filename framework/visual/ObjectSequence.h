#pragma once
// Shows exactly one of its child objects: a digit of a number, one picture of several, a
// frame of an animation.
//
//   auto& seq = digit.addComponent<ObjectSequence>();  // children: its direct children
//   seq.CurrentChildIndex(7);                           // shows the 8th, raises CurrentChildChanged
//   seq.CurrentChildChanged.subscribe([](ObjectSequence* s, unsigned i) { ... });
//
// An index at or beyond the number of children shows the last child (with a warning); a
// negative index arrives as a large unsigned one and ends there too. `children` left empty
// are the object's direct children, in order, when the sequence is created.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

#include <string>
#include <vector>

namespace KivUtils::Visual {

class ObjectSequence : public platform::Component {
public:
    using CurrentChildDelegate = platform::Event<ObjectSequence*, unsigned>;

    CurrentChildDelegate CurrentChildChanged;
    std::vector<platform::Ref<platform::SceneObject>> children;
    // The shown child's index; written directly (as an animation would), it is shown in the
    // next frame step without an event.
    unsigned _currentChild = 0;
    // One component per child, collected when the sequence is authored (see SaveComponents).
    std::vector<platform::Ref<platform::Component>> SavedComponents;
    std::string NameOfComponentToSave = "Transform";
    bool startRandom = false;

    unsigned CurrentChildIndex() const { return _currentChild; }
    void CurrentChildIndex(unsigned value);
    platform::SceneObject* CurrentChild() const;
    void setCurrentChildIndex(unsigned spriteIndex) { CurrentChildIndex(spriteIndex); }
    void setCurrentChildIndex(int spriteIndex) { CurrentChildIndex(static_cast<unsigned>(spriteIndex)); }
    void setRandomCurrentChildIndex();
    void DispatchChangeEvent();
    std::size_t childCount() const { return children.size(); }

    template <class A> static bool IsValidArray(const A* array) { return array && !array->empty(); }
    template <class A> static bool IsValidArray(const A& array) { return !array.empty(); }

    // Fills SavedComponents with each child's component of kind T (none where it has none).
    template <class T> void SaveComponents() {
        SavedComponents.clear();
        for (auto& c : children)
            SavedComponents.emplace_back(c ? c->template getComponent<T>() : nullptr);
    }
    template <class T> T* GetSavedComponentAt(unsigned index) const;
    template <class T> T* GetCurrentSavedComponent() const { return GetSavedComponentAt<T>(_currentChild); }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void render();
    void syncFromOutside();
    static void logSavedIndex(unsigned index, std::size_t last);
    static void logTypeMismatch();

    unsigned _actualCurrentChild = static_cast<unsigned>(-1); // none rendered yet
};

template <class T> T* ObjectSequence::GetSavedComponentAt(unsigned index) const {
    if (SavedComponents.empty()) return nullptr;
    if (index >= SavedComponents.size()) {
        logSavedIndex(index, SavedComponents.size() - 1);
        index = static_cast<unsigned>(SavedComponents.size() - 1);
    }
    platform::Component* saved = SavedComponents[index].get();
    T* typed = dynamic_cast<T*>(saved);
    if (!typed) {
        logTypeMismatch();
        return nullptr;
    }
    return typed;
}

} // namespace KivUtils::Visual
