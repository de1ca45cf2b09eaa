#include "ui/EventSystem.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/StaticResets.h"
#include "ui/Canvas.h"
#include "ui/CanvasWalk.h"
#include "ui/Graphic.h"
#include "ui/GraphicRaycaster.h"

#include <algorithm>

namespace platform {

namespace {
bool g_pointerEnabled = true;
Ref<EventSystem> g_current;

void registerReset() {
    static bool once = [] {
        StaticResets::add([] {
            g_pointerEnabled = true;
            g_current.reset();
        });
        return true;
    }();
    (void)once;
}

class HitVisitor : public CanvasVisitor {
public:
    HitVisitor(Vec2 p, Canvas& c, std::vector<RaycastResult>& out) : _p(p), _canvas(c), _out(out) {}
    void visit(Graphic& g, float, const std::optional<Rect>& clip, bool) override {
        if (!g.raycastTarget() || !g.isActiveAndEnabled()) return;
        if (clip && !clip->contains(_p)) return;
        if (!g.hitTest(_p)) return;
        _out.push_back({&g, &g.sceneObject(), &_canvas});
    }

private:
    Vec2 _p;
    Canvas& _canvas;
    std::vector<RaycastResult>& _out;
};

template <class H, class F> SceneObject* execute(SceneObject* target, F call) {
    SceneObject* o = EventSystem::handlerTarget<H>(target);
    if (o) call(*EventSystem::firstHandler<H>(*o));
    return o;
}

std::vector<SceneObject*> chain(SceneObject* o) {
    std::vector<SceneObject*> out;
    for (; o; o = o->parent())
        out.push_back(o);
    return out;
}
} // namespace

EventSystem* EventSystem::current() {
    registerReset();
    if (auto* es = g_current.get(); es && es->isActiveAndEnabled()) return es;
    g_current.reset();
    if (auto* engine = Engine::currentOrNull()) {
        for (Scene* s : engine->scenes().loadedScenes())
            for (EventSystem* es : s->componentsOfType<EventSystem>(false))
                if (es->isActiveAndEnabled()) {
                    g_current = es;
                    return es;
                }
    }
    return nullptr;
}

EventSystem& EventSystem::getOrCreate() {
    if (auto* es = current()) return *es;
    // A scene still being built holds its objects inactive: its event system is the one to use.
    if (auto* engine = Engine::currentOrNull(); engine && engine->scenes().activeScene().building())
        for (EventSystem* es : engine->scenes().activeScene().componentsOfType<EventSystem>(true))
            if (es->enabled()) return *es;
    return SceneObject::create("EventSystem").addComponent<EventSystem>();
}

bool EventSystem::pointerInputEnabled() {
    return g_pointerEnabled;
}

void EventSystem::pointerInputEnabled(bool enabled) {
    registerReset();
    g_pointerEnabled = enabled;
    if (enabled) return;
    // Switched off for the scene's sake (a dialog, a cover): the next scene starts with it on,
    // even when what switched it off went with the scene before it could switch it back.
    restoreWhenSceneGoes("UI pointer input", [] { g_pointerEnabled = true; });
    if (auto* es = current()) es->releaseAll(true);
}

void EventSystem::onEnable() {
    registerReset();
    if (!g_current) g_current = this;
}

void EventSystem::onDisable() {
    // While the scene is torn down the hovered objects may be going too: no exits then.
    releaseAll(!isDestroying() && !sceneObject().isDestroying());
    if (g_current.get() == this) g_current.reset();
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screen) {
    std::vector<RaycastResult> all;
    auto canvases = Canvas::allInDrawingOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& c = **it;
        if (!c.isRootCanvas() && !c.overrideSorting()) continue; // walked with its root
        if (!c.getComponent<GraphicRaycaster>() && !c.rootCanvas().getComponent<GraphicRaycaster>()) continue;
        if (!c.rootCanvas().pixelRect().contains(screen)) continue; // on a bar beside the canvas's picture
        std::vector<RaycastResult> hits;
        HitVisitor v(screen, c, hits);
        walkCanvas(c, v);
        all.insert(all.end(), hits.rbegin(), hits.rend()); // drawn last = on top
    }
    return all;
}

void EventSystem::setSelectedGameObject(SceneObject* object) {
    if (_selected.get() == object) return;
    SceneObject* old = _selected.get();
    _selected = object;
    if (old)
        if (auto* h = firstHandler<IDeselectHandler>(*old)) h->onDeselect();
    if (object && _selected.get() == object)
        if (auto* h = firstHandler<ISelectHandler>(*object)) h->onSelect();
}

void EventSystem::updateHover(SceneObject* hit) {
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* o : chain(hit))
        now.emplace_back(o);
    std::vector<Ref<SceneObject>> old = std::move(_hovered);
    _hovered = now;
    auto contains = [](const std::vector<Ref<SceneObject>>& list, SceneObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; });
    };
    // Handlers may destroy objects: every step checks its object is still there.
    for (auto& r : old) {
        SceneObject* o = r.get();
        if (!o || contains(now, o)) continue;
        if (auto* h = firstHandler<IPointerExitHandler>(*o)) h->onPointerExit(_data);
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        SceneObject* o = it->get();
        if (!o || contains(old, o)) continue;
        if (auto* h = firstHandler<IPointerEnterHandler>(*o)) h->onPointerEnter(_data);
    }
    _data.pointerEnter = hit;
}

void EventSystem::sendPointerUp() {
    if (auto* press = _data.pointerPress.get())
        if (auto* h = firstHandler<IPointerUpHandler>(*press)) h->onPointerUp(_data);
}

// Ends a drag in progress and forgets the press.
void EventSystem::endPress() {
    if (_data.dragging)
        if (auto* drag = _data.pointerDrag.get())
            if (auto* h = firstHandler<IEndDragHandler>(*drag)) h->onEndDrag(_data);
    _pressed = false;
    _data.dragging = false;
    _data.pointerPress.reset();
    _data.pointerDrag.reset();
    _clickTarget.reset();
}

void EventSystem::releaseAll(bool sendExit) {
    if (_pressed) sendPointerUp();
    endPress();
    if (sendExit) updateHover(nullptr);
}

void EventSystem::update() {
    registerReset();
    if (current() != this) return; // one event system works per frame
    if (g_pointerEnabled) process();
    // Typing goes on while the pointer is switched off.
    if (auto* sel = _selected.get())
        if (auto* h = firstHandler<IUpdateSelectedHandler>(*sel)) h->onUpdateSelected();
}

void EventSystem::process() {
    const InputState& in = Input::state();
    Vec2 pos = in.mousePosition();
    bool down = in.getMouseButtonDown(0), up = in.getMouseButtonUp(0);
    bool touch = in.touchCount() > 0;
    if (touch) {
        const Touch& t = in.getTouch(0);
        pos = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
    _data.delta = _hadPosition ? pos - _lastPosition : Vec2{};
    _lastPosition = pos;
    _hadPosition = true;
    _data.position = pos;
    _data.scrollDelta = in.mouseScrollDelta();

    Canvas::forceUpdateCanvases();
    auto hits = raycastAll(pos);
    // Handlers may destroy objects at once: the hit is re-read after every delivery.
    Ref<SceneObject> hitRef(hits.empty() ? nullptr : hits.front().object);
    auto hitNow = [&] { return hitRef.get(); };
    _data.hitGraphic = hits.empty() ? nullptr : hits.front().graphic;
    _data.eventCamera = nullptr;
    if (!hits.empty()) {
        Canvas& root = hits.front().canvas->rootCanvas();
        if (root.renderMode() == RenderMode::ScreenSpaceCamera) _data.eventCamera = root.worldCamera();
    }
    updateHover(hitNow());

    if (down) {
        _pressed = true;
        _data.pressPosition = pos;
        _data.button = 0;
        _data.eligibleForClick = true;
        _data.dragging = false;
        SceneObject* press =
            execute<IPointerDownHandler>(hitNow(), [&](IPointerDownHandler& h) { h.onPointerDown(_data); });
        _clickTarget = handlerTarget<IPointerClickHandler>(hitNow());
        _data.pointerPress = press ? press : _clickTarget.get();
        _data.pointerDrag = execute<IInitializePotentialDragHandler>(
            hitNow(), [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(_data); });
        if (!_data.pointerDrag) _data.pointerDrag = handlerTarget<IDragHandler>(hitNow());
        setSelectedGameObject(handlerTarget<ISelectHandler>(hitNow()));
    }

    if (_pressed && !down) {
        SceneObject* drag = _data.pointerDrag.get();
        if (drag && !_data.dragging && (pos - _data.pressPosition).length() >= dragThreshold) {
            _data.dragging = true;
            if (auto* h = firstHandler<IBeginDragHandler>(*drag)) h->onBeginDrag(_data);
            // A drag taken by another object (a scroll view under a button) ends the press.
            if (_data.pointerPress.get() != drag) {
                sendPointerUp();
                _data.pointerPress.reset();
                _data.eligibleForClick = false;
            }
        }
        if (_data.dragging && drag && (_data.delta.x != 0 || _data.delta.y != 0))
            if (auto* h = firstHandler<IDragHandler>(*drag)) h->onDrag(_data);
    }

    if (up && _pressed) {
        sendPointerUp();
        SceneObject* clickNow = handlerTarget<IPointerClickHandler>(hitNow());
        if (_data.eligibleForClick && clickNow && clickNow == _clickTarget.get()) {
            ++_data.clickCount;
            firstHandler<IPointerClickHandler>(*clickNow)->onPointerClick(_data);
        }
        endPress();
        if (touch) updateHover(nullptr); // a lifted finger hovers nothing
    }

    if (_data.scrollDelta.x != 0 || _data.scrollDelta.y != 0)
        execute<IScrollHandler>(hitNow(), [&](IScrollHandler& h) { h.onScroll(_data); });
}

} // namespace platform
