#pragma once
// The UI event system of a scene: once per frame it hit-tests the pointer against the
// canvases that carry a GraphicRaycaster (topmost canvas and topmost graphic first) and
// delivers enter, exit, down, up, click, drag and scroll events, tracks the selected
// object and lets it handle typing. Pointer input can be switched off for everything
// (a loading screen or a dialog covering the view).
//
// Keyboard navigation (off unless a screen's controller turns it on, so that keys with a
// meaning of their own never do two things): Tab and Shift+Tab move the focus (the
// selected object) in reading order, the arrows to the nearest element in their direction,
// Enter or Space submit the focused element (a button presses, a toggle flips), and a
// focused slider takes the arrows along its axis, an input field being edited all keys but
// Tab. Only elements the pointer could press take the focus (see KeyboardNavigation.h);
// one that goes inactive or stops being interactable drops it. The focused element wears
// an outline in the focus style, hidden after a pointer press until the next navigation
// key. While pointer input is switched off, navigation rests too.

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/EventHandlers.h"
#include "ui/FocusStyle.h"

#include <vector>

namespace platform {

class Canvas;
class Graphic;
class Renderer;
class Selectable;

struct RaycastResult {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
};

class EventSystem : public Component {
public:
    // The event system of the loaded scenes, or null.
    static EventSystem* current();
    // The current one, or a new object "EventSystem" in the active scene.
    static EventSystem& getOrCreate();

    // Switches pointer processing off or on for every event system. Off: the hovered
    // objects get their exit and a press in progress ends without a click. Switched off
    // while a scene is loaded, it is on again when that scene goes.
    static bool pointerInputEnabled();
    static void pointerInputEnabled(bool enabled);

    // Every raycast target under a screen point, topmost first.
    static std::vector<RaycastResult> raycastAll(Vec2 screen);
    bool isPointerOverGameObject() const { return bool(_data.pointerEnter); }

    SceneObject* currentSelectedGameObject() const { return _selected.get(); }
    void setSelectedGameObject(SceneObject* object);

    float dragThreshold = 5; // pixels before a press turns into a drag
    const PointerEventData& pointer() const { return _data; }

    // Keyboard navigation (described above), off until a screen's controller turns it on.
    bool keyboardNavigation() const { return _navigation; }
    void keyboardNavigation(bool on) { _navigation = on; }
    const FocusStyle& focusStyle() const { return _focusStyle; }
    void focusStyle(const FocusStyle& style) { _focusStyle = style; }
    // The element keyboard navigation has focused, or null (also while navigation is off).
    Selectable* focused() const;
    // Whether the focus outline is drawn now.
    bool focusMarkShown() const;
    // Draws the focus outline when the focused element is drawn by `canvas` (which calls it last).
    void drawFocusMark(Canvas& canvas, Renderer& renderer) const;
    // The same for the working event system, without searching the scenes for one.
    static void drawFocusMarkOn(Canvas& canvas, Renderer& renderer);

    // Walks up from `object` to the first object with an enabled component implementing H.
    template <class H> static SceneObject* handlerTarget(SceneObject* object) {
        for (SceneObject* o = object; o; o = o->parent())
            if (firstHandler<H>(*o)) return o;
        return nullptr;
    }
    template <class H> static H* firstHandler(SceneObject& o) {
        for (H* h : o.getComponents<H>()) {
            auto* c = componentCast<Component>(h);
            if (c && c->isActiveAndEnabled()) return h;
        }
        return nullptr;
    }

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void process();
    void releaseAll(bool sendExit);
    void sendPointerUp();
    void endPress();
    void updateHover(SceneObject* hit);
    void navigate();
    void moveFocus(Selectable* to);

    PointerEventData _data;
    std::vector<Ref<SceneObject>> _hovered; // hit object and its ancestors
    Ref<SceneObject> _clickTarget;
    Ref<SceneObject> _selected;
    Vec2 _lastPosition;
    bool _pressed = false;
    bool _hadPosition = false;
    bool _navigation = false;
    bool _pointerLast = false; // a pointer press came after the last navigation key
    FocusStyle _focusStyle;
};

} // namespace platform
