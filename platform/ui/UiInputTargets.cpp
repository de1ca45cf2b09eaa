/*
 * Answers which UI element is under a point, which one takes the keys, and where a named element
 * is on the screen. Elements leave as object paths and come back through findByObjectPath, so no
 * object pointer is kept between calls. elementAt and locate bring the canvases up to date before
 * they measure.
 */
#include "ui/UiInputTargets.h"

#include "core/Engine.h"
#include "core/ObjectPath.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

namespace platform {

namespace {

template <class... H> bool handlesAny(SceneObject& o) {
    return ((EventSystem::firstHandler<H>(o) != nullptr) || ...);
}

SceneObject* pointerElement(SceneObject* hit) {
    // Starts at the hit itself and climbs, so a child without handlers inside a button yields the
    // button.
    for (SceneObject* o = hit; o; o = o->parent())
        if (handlesAny<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler,
                       IInitializePotentialDragHandler, IBeginDragHandler, IDragHandler, IScrollHandler,
                       ISelectHandler>(*o))
            return o;
    return nullptr;
}

std::optional<ScreenQuad> quadOf(SceneObject& o) {
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    auto c = rt->screenCorners(); // lower-left, upper-left, upper-right, lower-right
    // An origin and two edge vectors keep the shape of a rotated element. Corners (10, 10), (10,
    // 30), (50, 30), (50, 10) give origin (10, 10) and edges (40, 0) and (0, 20).
    return ScreenQuad{c[0], c[3] - c[0], c[1] - c[0]};
}

} // namespace

void UiInputTargets::layOut() {
    auto* engine = Engine::currentOrNull();
    const std::int64_t frame = engine ? engine->frameTime().frameCount : -1;
    // Without an engine the frame is -1 and the layout runs at each call.
    if (frame >= 0 && frame == _laidOut) return;
    _laidOut = frame;
    Canvas::forceUpdateCanvases();
}

std::optional<InputElement> UiInputTargets::elementAt(Vec2 screen) {
    if (!EventSystem::current() || !EventSystem::pointerInputEnabled()) return std::nullopt;
    layOut();
    auto hits = EventSystem::raycastAll(screen);
    if (hits.empty()) return std::nullopt;
    // Only the front hit counts: if nothing at or above it handles events, hits behind it are not
    // tried.
    SceneObject* o = pointerElement(hits.front().object);
    if (!o) return std::nullopt;
    auto quad = quadOf(*o);
    if (!quad) return std::nullopt;
    return InputElement{objectPath(*o), *quad};
}

std::optional<std::string> UiInputTargets::keyElement() {
    EventSystem* es = EventSystem::current();
    if (!es) return std::nullopt;
    SceneObject* sel = es->currentSelectedGameObject();
    if (!sel || !sel->activeInHierarchy()) return std::nullopt;
    // A field being edited takes the keys even while pointer input is off; another selection needs
    // both pointer input and focus.
    if (auto* field = sel->getComponent<InputField>();
        field && field->isFocused() && field->isActiveAndEnabled())
        return objectPath(*sel);
    if (EventSystem::pointerInputEnabled() && es->focused()) return objectPath(*sel);
    return std::nullopt;
}

std::optional<ScreenQuad> UiInputTargets::locate(std::string_view path) {
    SceneObject* o = findByObjectPath(path);
    if (!o) return std::nullopt;
    layOut();
    return quadOf(*o);
}

void UiInputTargets::giveKeys(std::string_view path) {
    EventSystem* es = EventSystem::current();
    SceneObject* o = findByObjectPath(path);
    if (es && o && es->currentSelectedGameObject() != o) es->setSelectedGameObject(o);
}

} // namespace platform
