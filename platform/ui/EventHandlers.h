#pragma once
// What a component implements to receive pointer and selection events from the UI event
// system. An event goes to the hit object or to its nearest ancestor that handles it.

#include "core/Math.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

namespace platform {

class Camera;
class Graphic;

struct PointerEventData {
    Vec2 position;      // screen pixels, lower-left origin
    Vec2 delta;         // since the last frame
    Vec2 pressPosition; // where the button went down
    Vec2 scrollDelta;
    int button = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<SceneObject> pointerEnter; // object under the pointer
    Ref<SceneObject> pointerPress; // object that took the press
    Ref<SceneObject> pointerDrag;  // object being dragged
    Ref<Graphic> hitGraphic;       // graphic under the pointer
    Camera* eventCamera = nullptr; // camera of the hit canvas (screen-space camera mode)
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void onScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void onSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void onDeselect() = 0;
};
// Keyboard navigation on the focused object: an arrow key (the direction as a unit vector,
// y up); true when the object used it (a slider's value), false lets the focus move on.
class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual bool onMove(Vec2 direction) = 0;
};
// Keyboard navigation on the focused object: Enter or Space.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void onSubmit() = 0;
};
// Called every frame on the selected object (typing into input fields).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void onUpdateSelected() = 0;
};

} // namespace platform
