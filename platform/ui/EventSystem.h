#pragma once
// The UI event system of a scene: once per frame it hit-tests the pointer against the
// canvases that carry a GraphicRaycaster (topmost canvas and topmost graphic first) and
// delivers enter, exit, down, up, click, drag and scroll events, tracks the selected
// object and lets it handle typing. Pointer input can be switched off for everything
// (a loading screen or a dialog covering the view).

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/EventHandlers.h"

#include <vector>

namespace platform {

class Canvas;
class Graphic;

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

    // Walks up from `object` to the first object with an enabled component implementing H.
    template <class H> static SceneObject* handlerTarget(SceneObject* object) {
        for (SceneObject* o = object; o; o = o->parent())
            if (firstHandler<H>(*o)) return o;
        return nullptr;
    }
    template <class H> static H* firstHandler(SceneObject& o) {
        for (H* h : o.getComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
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

    PointerEventData _data;
    std::vector<Ref<SceneObject>> _hovered; // hit object and its ancestors
    Ref<SceneObject> _clickTarget;
    Ref<SceneObject> _selected;
    Vec2 _lastPosition;
    bool _pressed = false;
    bool _hadPosition = false;
};

} // namespace platform
