/*
 * Turns mouse, touch and keyboard state into calls on the handlers of UI objects. Each frame the
 * working event system finds the graphics under the pointer, updates hover, and carries a press
 * through drag, release and click; then the selected object gets its typing turn, and last come
 * the navigation keys. The press, the drag and the hover chain are kept between frames as
 * references that are read again after handlers run, since a handler may destroy objects.
 */
#include "ui/EventSystem.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/StaticResets.h"
#include "gfx/Renderer.h"
#include "ui/Canvas.h"
#include "ui/CanvasWalk.h"
#include "ui/Graphic.h"
#include "ui/GraphicRaycaster.h"
#include "ui/KeyboardNavigation.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

#include <algorithm>

namespace platform {

namespace {
bool g_pointerEnabled = true;
// The event system found last; current() checks it again before each use and searches anew when it
// is gone or inactive.
Ref<EventSystem> g_current;

void registerReset() {
    // The static's initializer runs once, so the reset is registered a single time however often
    // the entry points call this.
    static bool once = [] {
        StaticResets::add([] {
            g_pointerEnabled = true;
            g_current.reset();
        });
        return true;
    }();
    (void)once;
}

// Collects hits in drawing order, lowest first. It ignores alpha and the drawn flag, so a fully
// transparent graphic or a mask's hidden one still catches the pointer if it is a raycast target.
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

// Delivers to the object that handlerTarget picks for the hit and returns that object, or null
// when there is no handler.
template <class H, class F> SceneObject* execute(SceneObject* target, F call) {
    SceneObject* o = EventSystem::handlerTarget<H>(target);
    if (o) call(*EventSystem::firstHandler<H>(*o));
    return o;
}

// Runs from the object up to its root; for null it is empty.
std::vector<SceneObject*> chain(SceneObject* o) {
    std::vector<SceneObject*> out;
    for (; o; o = o->parent())
        out.push_back(o);
    return out;
}
} // namespace

// Returns the cached system while it is active, otherwise the first active one in the loaded
// scenes, which it then caches. Null when there is no engine or no such system.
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
    // The flag changes before the release below, so handlers called by it already see the pointer
    // as off. The selection is kept, which lets typing continue.
    g_pointerEnabled = enabled;
    if (enabled) return;
    // Switched off for the scene's sake (a dialog, a cover): the next scene starts with it on,
    // even when what switched it off went with the scene before it could switch it back.
    restoreWhenSceneGoes("UI pointer input", [] { g_pointerEnabled = true; });
    if (auto* es = current()) es->releaseAll(true);
}

void EventSystem::onEnable() {
    registerReset();
    // The first one enabled keeps the role; a later one takes over only when the search in
    // current() finds it.
    if (!g_current) g_current = this;
}

void EventSystem::onDisable() {
    // While the scene is torn down the hovered objects may be going too: no exits then.
    releaseAll(!isDestroying() && !sceneObject().isDestroying());
    if (g_current.get() == this) g_current.reset();
}

// Lists hits from top to bottom, so the front one receives the event. If canvas A draws a1 then
// a2, and B above it draws b1, the result is b1, a2, a1.
std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screen) {
    std::vector<RaycastResult> all;
    auto canvases = Canvas::allInDrawingOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& c = **it;
        if (!c.isRootCanvas() && !c.overrideSorting()) continue; // walked with its root
        // A raycaster on the root is enough for the nested canvases that sort on their own.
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
    // Set before the handlers run, so they see the new selection. If onDeselect selects something
    // else, the check below keeps onSelect from going to an object that is no longer selected.
    _selected = object;
    if (old)
        if (auto* h = firstHandler<IDeselectHandler>(*old)) h->onDeselect();
    if (object && _selected.get() == object)
        if (auto* h = firstHandler<ISelectHandler>(*object)) h->onSelect();
}

// Compares the hovered object and its ancestors with those of the last call and tells only the
// ones that changed. Moving from B to C inside the same parent A exits B and enters C, while A
// hears nothing. Null empties the chain, so everything still hovered gets an exit.
void EventSystem::updateHover(SceneObject* hit) {
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* o : chain(hit))
        now.emplace_back(o);
    // The new chain is stored before any handler runs, and the loops use local lists, so a handler
    // that causes another hover update doesn't disturb them.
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
    // Goes backwards through the chain, so parents are entered before their children; exits run
    // from the innermost object outwards.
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
    // The drag's end is sent while the drag target and press data are still in place; they are
    // cleared only afterwards.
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
    // The object under the press hears the pointer go up before the drag ends, and the exits come
    // last.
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
    // After the selected object had its keys, so that it keeps the ones it used.
    if (_navigation && g_pointerEnabled) navigate();
}

// The first interactable Selectable on the selected object. Null while navigation is off, or when
// the object is inactive or has none, even though it may stay selected.
Selectable* EventSystem::focused() const {
    SceneObject* sel = _selected.get();
    if (!_navigation || !sel || !sel->activeInHierarchy()) return nullptr;
    for (Selectable* s : sel->getComponents<Selectable>())
        if (s->isInteractable()) return s;
    return nullptr;
}

bool EventSystem::focusMarkShown() const {
    // The mark is for keyboard users: a press hides it and a navigation key brings it back. A
    // style without width or with a transparent colour turns it off.
    return !_pointerLast && g_pointerEnabled && focused() && _focusStyle.width > 0 && _focusStyle.color.a > 0;
}

void EventSystem::navigate() {
    // A focus that went away (inactive, no longer interactable) is dropped.
    if (SceneObject* sel = _selected.get()) {
        auto* s = sel->getComponent<Selectable>();
        // An active object with no Selectable keeps its selection, since it has nothing that could
        // lose interactability.
        if (!sel->activeInHierarchy() || (s && !focused())) {
            _selected.reset();
            if (s) s->onDeselect();
        }
    }
    const InputState& in = Input::state();
    Selectable* current = focused();
    // Tab is handled first and ends the turn, so one frame moves the focus at most once.
    if (in.getKeyDown(KeyCode::Tab)) {
        const bool back = in.getKey(KeyCode::LeftShift) || in.getKey(KeyCode::RightShift);
        moveFocus(navigation::next(navigation::reachable(), current, !back));
        return;
    }
    struct Arrow {
        KeyCode key;
        Vec2 direction;
    };
    static constexpr Arrow arrows[] = {{KeyCode::UpArrow, {0, 1}},
                                       {KeyCode::DownArrow, {0, -1}},
                                       {KeyCode::LeftArrow, {-1, 0}},
                                       {KeyCode::RightArrow, {1, 0}}};
    // Only the first arrow that went down counts: with Up and Left in the same frame, Up wins.
    for (const Arrow& a : arrows) {
        if (!in.getKeyDown(a.key)) continue;
        // The focused element may use the arrow itself, as a slider does for its value; the focus
        // moves only when it declines.
        if (current)
            if (auto* h = firstHandler<IMoveHandler>(current->sceneObject()); h && h->onMove(a.direction)) {
                _pointerLast = false;
                return;
            }
        moveFocus(navigation::nearest(navigation::reachable(), current, a.direction));
        return;
    }
    if (current && (in.getKeyDown(KeyCode::Return) || in.getKeyDown(KeyCode::KeypadEnter) ||
                    in.getKeyDown(KeyCode::Space))) {
        _pointerLast = false;
        if (auto* h = firstHandler<ISubmitHandler>(current->sceneObject())) h->onSubmit();
    }
}

// With no target the selection stays as it is, but the mark may show again because the keyboard
// was used last.
void EventSystem::moveFocus(Selectable* to) {
    _pointerLast = false;
    if (to) setSelectedGameObject(&to->sceneObject());
}

void EventSystem::drawFocusMarkOn(Canvas& canvas, Renderer& renderer) {
    // Reads the cached system directly, so drawing doesn't start a search of the scenes.
    if (auto* es = g_current.get(); es && es->isActiveAndEnabled()) es->drawFocusMark(canvas, renderer);
}

void EventSystem::drawFocusMark(Canvas& canvas, Renderer& renderer) const {
    if (!focusMarkShown()) return;
    Selectable* s = focused();
    // The canvas that draws the element: the nearest one that sorts on its own.
    Canvas* drawing = nullptr;
    // Follows the rule of the canvas walk: a nested canvas without its own sorting is passed over,
    // as its elements are drawn by a canvas further up. The mark is thus drawn once, by the right
    // canvas.
    for (SceneObject* o = &s->sceneObject(); o && !drawing; o = o->parent())
        if (auto* c = o->getComponent<Canvas>();
            c && c->enabled() && (c->isRootCanvas() || c->overrideSorting()))
            drawing = c;
    if (drawing != &canvas) return;
    auto corners = rectTransformOf(s->sceneObject()).screenCorners();
    // Corner 0 is the origin, corner 3 lies along the x side and corner 1 along the y side, so a
    // turned element keeps its turn.
    const Vec2 o = corners[0], x = corners[3] - corners[0], y = corners[1] - corners[0];
    // An element without width or height has no direction to divide by below.
    if (x.length() <= 0 || y.length() <= 0) return;
    // Just outside the rectangle, whatever its turn.
    const float half = _focusStyle.width / 2;
    // The line's centre lies half its width outside. With width 4 it runs 2 units out and covers 0
    // to 4 from the edge, leaving the element uncovered.
    const Vec2 ux = x / x.length() * half, uy = y / y.length() * half;
    const Vec2 outline[] = {o - ux - uy, o + x + ux - uy, o + x + y + ux + uy, o + y - ux + uy};
    std::optional<Rect> clip;
    // The canvas walk has already popped its clips, so the masks are gathered again. It starts at
    // the parent, because a mask on the element itself would cut off a mark that lies outside it.
    for (SceneObject* p = s->sceneObject().parent(); p; p = p->parent())
        if (auto* m = p->getComponent<Mask>(); m && m->enabled())
            clip = intersect(clip, rectTransformOf(*p).screenRect());
    if (clip) renderer.pushClip(*clip);
    renderer.drawPolyline(outline, _focusStyle.color, _focusStyle.width, true);
    if (clip) renderer.popClip();
}

void EventSystem::process() {
    const InputState& in = Input::state();
    Vec2 pos = in.mousePosition();
    bool down = in.getMouseButtonDown(0), up = in.getMouseButtonUp(0);
    bool touch = in.touchCount() > 0;
    // While a finger is down it replaces the mouse position and button entirely.
    if (touch) {
        const Touch& t = in.getTouch(0);
        pos = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    }
    // The first frame has no earlier position, so it reports no movement instead of a jump.
    _data.delta = _hadPosition ? pos - _lastPosition : Vec2{};
    _lastPosition = pos;
    _hadPosition = true;
    _data.position = pos;
    _data.scrollDelta = in.mouseScrollDelta();

    // Hit tests read the rectangles, so the layout must be up to date first.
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
    // Hover comes before the press, so an object is entered before it is pressed.
    updateHover(hitNow());

    if (down) {
        _pointerLast = true;
        _pressed = true;
        _data.pressPosition = pos;
        _data.button = 0;
        _data.eligibleForClick = true;
        _data.dragging = false;
        SceneObject* press =
            execute<IPointerDownHandler>(hitNow(), [&](IPointerDownHandler& h) { h.onPointerDown(_data); });
        // Remembered apart from the press, because the object that takes the down event may not be
        // the one that handles clicks.
        _clickTarget = handlerTarget<IPointerClickHandler>(hitNow());
        // Without a down handler the click target counts as pressed, so it still gets the pointer
        // up.
        _data.pointerPress = press ? press : _clickTarget.get();
        _data.pointerDrag = execute<IInitializePotentialDragHandler>(
            hitNow(), [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(_data); });
        if (!_data.pointerDrag) _data.pointerDrag = handlerTarget<IDragHandler>(hitNow());
        // Pressing where nothing handles selection passes null and clears the selection.
        setSelectedGameObject(handlerTarget<ISelectHandler>(hitNow()));
    }

    // Skipped in the frame of the press, so a drag starts in a later frame at the earliest.
    if (_pressed && !down) {
        SceneObject* drag = _data.pointerDrag.get();
        // Measures from the press point, not from the last frame, so slow movement adds up. With a
        // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if (drag && !_data.dragging && (pos - _data.pressPosition).length() >= dragThreshold) {
            _data.dragging = true;
            if (auto* h = firstHandler<IBeginDragHandler>(*drag)) h->onBeginDrag(_data);
            // A drag taken by another object (a scroll view under a button) ends the press.
            if (_data.pointerPress.get() != drag) {
                sendPointerUp();
                // Forgetting the press keeps the release from sending a second pointer up, and the
                // cleared flag prevents a click on the button that was dragged over.
                _data.pointerPress.reset();
                _data.eligibleForClick = false;
            }
        }
        // Also runs in the frame that began the drag, so the movement that crossed the threshold
        // isn't lost.
        if (_data.dragging && drag && (_data.delta.x != 0 || _data.delta.y != 0))
            if (auto* h = firstHandler<IDragHandler>(*drag)) h->onDrag(_data);
    }

    // A press and release within one frame still work, since the press above has set the flag by
    // now.
    if (up && _pressed) {
        sendPointerUp();
        SceneObject* clickNow = handlerTarget<IPointerClickHandler>(hitNow());
        // A click needs the release over the same click target as the press; sliding off a button
        // before letting go cancels it.
        if (_data.eligibleForClick && clickNow && clickNow == _clickTarget.get()) {
            ++_data.clickCount;
            firstHandler<IPointerClickHandler>(*clickNow)->onPointerClick(_data);
        }
        endPress();
        if (touch) updateHover(nullptr); // a lifted finger hovers nothing
    }

    // Scrolling goes to what is under the pointer, whether or not anything is pressed. The hit is
    // read again, as a click handler may just have destroyed it.
    if (_data.scrollDelta.x != 0 || _data.scrollDelta.y != 0)
        execute<IScrollHandler>(hitNow(), [&](IScrollHandler& h) { h.onScroll(_data); });
}

} // namespace platform
