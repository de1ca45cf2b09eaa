/*
 * Keeps a UI button aligned with a world sprite's collider and turns a submit on that button into
 * a CLICK dispatched to the sprite. place() runs at start and again in each late update, so the
 * button follows both the collider and the camera. submitted() answers the button's onClick and
 * drops clicks that came from a pointer or finger.
 */
#include "book/KeyboardProxy.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "physics/Collider2D.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

using namespace platform;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventType;

void KeyboardProxy::start() {
    if (auto* b = button.get()) b->onClick.subscribe(this, &KeyboardProxy::submitted);
    place();
}

void KeyboardProxy::lateUpdate() {
    place();
}

void KeyboardProxy::place() {
    SceneObject* object = target.get();
    const Collider2D* collider = object ? object->getComponent<Collider2D>() : nullptr;
    const Camera* camera = Camera::main();
    auto* rect = sceneObject().getComponent<RectTransform>();
    Canvas* canvas = getComponentInParent<Canvas>();
    // With any of these missing, the button keeps the rectangle it had.
    if (!collider || !camera || !rect || !canvas) return;
    const Rect world = collider->bounds();
    const Vec3 lo = camera->worldToScreenPoint({world.x, world.y, 0});
    const Vec3 hi = camera->worldToScreenPoint({world.xMax(), world.yMax(), 0});
    // Screen pixels to the canvas's units, whose origin is its centre.
    const Affine2D toCanvas = canvas->rootCanvas().canvasToScreen().inverse();
    const Vec3 a = toCanvas.apply(lo), b = toCanvas.apply(hi);
    // With anchors and pivot at the centre, anchoredPosition is an offset from the parent's
    // centre; it matches the canvas coordinates when the parent is centred on the canvas.
    rect->anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot({0.5f, 0.5f});
    // Corners at x -100 and 60 give a centre of -20 and a width of 160; std::abs keeps the size
    // positive if an axis is flipped.
    rect->anchoredPosition({(a.x + b.x) / 2, (a.y + b.y) / 2});
    rect->sizeDelta({std::abs(b.x - a.x), std::abs(b.y - a.y)});
}

void KeyboardProxy::submitted() {
    // The pointer's (or a finger's) own click reaches the sprite through its receiver.
    if (Input::getMouseButtonUp(0)) return;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (const TouchPhase phase = Input::getTouch(i).phase;
            phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            return;
    if (SceneObject* object = target.get())
        MouseEventProccessor::Instance().dispatch(*object, MouseEventType::CLICK);
}
