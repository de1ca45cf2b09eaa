#include "events/MouseEventProccessor.h"

#include "common/KIVCam.h"
#include "common/StaticSlot.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/MouseState.h"
#include "gfx/Camera.h"
#include "gfx/WorldRenderer.h"
#include "physics/Collider2D.h"
#include "physics/Physics2D.h"
#include "ui/EventSystem.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace KivUtils::Events {

using platform::Collider2D;
using platform::Component;
using platform::Ref;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using platform::WorldRenderer;

namespace {

struct Statics {
    Ref<MouseEventProccessor> instance;
    platform::Event<MouseEventProccessor&> created;
};
Statics& statics() { return Common::staticSlot<Statics>(); }

// What the render-order comparison reads of one hit, looked up once per hit.
struct Candidate {
    const Collider2D* collider = nullptr;
    bool receiver = false;
    const WorldRenderer* renderer = nullptr;
    int rank = 0; // filled only when two candidates need it
};

// What a component's dynamic type is, found by dynamic_cast once per type: hit tests look
// at every component of hundreds of hits per frame, and the casts dominated their cost.
struct TypeFacts {
    const std::type_info* type;
    bool receiver;
    bool renderer;
};

const TypeFacts& factsOf(const Component& c) {
    static std::vector<TypeFacts> known;
    const std::type_info& type = typeid(c);
    for (const TypeFacts& f : known)
        if (f.type == &type) return f;
    known.push_back({&type, dynamic_cast<const IMouseEventSystem*>(&c) != nullptr,
                     dynamic_cast<const WorldRenderer*>(&c) != nullptr});
    return known.back();
}

Candidate describe(const Collider2D* collider) {
    Candidate c;
    c.collider = collider;
    if (!collider) return c;
    // The first receiver and the first renderer, as getComponent finds them.
    const SceneObject& o = collider->sceneObject();
    for (std::size_t i = 0, n = o.componentCount(); i < n && !(c.receiver && c.renderer); ++i) {
        const Component& component = o.componentAt(i);
        const TypeFacts& facts = factsOf(component);
        c.receiver = c.receiver || facts.receiver;
        if (!c.renderer && facts.renderer) c.renderer = static_cast<const WorldRenderer*>(&component);
    }
    return c;
}

// Receivers with a renderer are the only hits whose layers are compared.
bool comparesLayers(const Candidate& c) { return c.collider && c.receiver && c.renderer; }

// The comparison once the layer ranks of comparable hits are known.
int compare(const Candidate& a, const Candidate& b) {
    if (!a.collider || !b.collider) return (!a.collider && !b.collider) ? 0 : (a.collider ? 1 : -1);
    if (!a.receiver || !b.receiver) return (!a.receiver && !b.receiver) ? 0 : (a.receiver ? 1 : -1);
    if (a.renderer && b.renderer) {
        if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
        int oa = a.renderer->sortingOrder(), ob = b.renderer->sortingOrder();
        return oa == ob ? 0 : (oa < ob ? -1 : 1);
    }
    if (!a.renderer && !b.renderer) return 0;
    return a.renderer ? 1 : -1;
}

Vec3 pointerPosition() {
    if (auto* cam = Common::KIVCam::Instance()) {
        Vec2 p = cam->mousePosition();
        return {p.x, p.y, 0};
    }
    Vec2 p = platform::Input::mousePosition();
    return {p.x, p.y, 0};
}

} // namespace

MouseEventProccessor& MouseEventProccessor::Instance() {
    if (auto* p = statics().instance.get()) return *p;
    return createInstance();
}

MouseEventProccessor* MouseEventProccessor::current() { return statics().instance.get(); }

platform::Event<MouseEventProccessor&>& MouseEventProccessor::Created() { return statics().created; }

MouseEventProccessor& MouseEventProccessor::createInstance() {
    auto& processor = SceneObject::create(OBJECT_NAME).addComponent<MouseEventProccessor>();
    statics().instance = &processor;
    return processor;
}

void MouseEventProccessor::awake() {
    auto& s = statics();
    if (s.instance) return;
    s.instance = this;
    s.created.raise(*this);
}

void MouseEventProccessor::onDestroy() {
    auto& s = statics();
    if (s.instance.get() == this) s.instance.reset();
}

void MouseEventProccessor::captureEvents(bool value) {
    platform::Console::log(std::string("Setting captureEvents to: ") + (value ? "True" : "False"));
    _captureEvents = value;
}

void MouseEventProccessor::MouseEventFilter(Filter filter) {
    if (filter) platform::Console::logWarning("Adding mouse event filter, make sure to un-set this when done!");
    _MouseEventFilter = std::move(filter);
}

IMouseEventSystem* MouseEventProccessor::lastHit() const {
    return dynamic_cast<IMouseEventSystem*>(_lastHit.get());
}

int MouseEventProccessor::layerRank(std::string_view name) {
    if (name == "Default") return -1;
    std::size_t i = 0;
    while (i < name.size() && (name[i] < '0' || name[i] > '9')) ++i;
    if (i == name.size()) throw std::runtime_error("Wrong sortingLayerName format: " + std::string(name));
    long long value = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        value = value * 10 + (name[i] - '0');
        if (value > INT_MAX) return INT_MAX; // an absurdly long number still ranks above the rest
    }
    return int(value);
}

int MouseEventProccessor::compareRenderOrder(const Collider2D* a, const Collider2D* b) {
    Candidate ca = describe(a);
    Candidate cb = describe(b);
    if (comparesLayers(ca) && comparesLayers(cb)) {
        ca.rank = layerRank(ca.renderer->sortingLayerName());
        cb.rank = layerRank(cb.renderer->sortingLayerName());
    }
    return compare(ca, cb);
}

Collider2D* MouseEventProccessor::hitTest(Vec3 screenPosition) const {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return nullptr;
    platform::Ray ray = camera->screenPointToRay(screenPosition);
    Vec2 origin{ray.origin.x, ray.origin.y};
    Vec2 direction{ray.direction.x, ray.direction.y};
    std::vector<Collider2D*> found;
    if (direction.x == 0 && direction.y == 0) {
        // An orthographic camera looks straight into the scene: the colliders under the point.
        found = platform::Physics2D::overlapPointAll(origin);
    } else {
        for (const auto& hit : platform::Physics2D::raycastAll(origin, direction))
            if (auto* c = hit.collider.get()) found.push_back(c);
    }
    if (found.empty()) return nullptr;

    Collider2D* top = found.front();
    if (found.size() > 1) {
        std::vector<Candidate> candidates;
        candidates.reserve(found.size());
        std::size_t layered = 0;
        for (Collider2D* c : found) {
            candidates.push_back(describe(c));
            if (comparesLayers(candidates.back())) ++layered;
        }
        // Sorting compares every such hit with another one when there are two or more, so
        // a bad layer name among them fails the sample whatever the order.
        if (layered > 1)
            for (Candidate& c : candidates)
                if (comparesLayers(c)) c.rank = layerRank(c.renderer->sortingLayerName());
        // The greatest wins; among equals the later one (the newer collider at the same depth).
        std::size_t best = 0;
        for (std::size_t i = 1; i < candidates.size(); ++i)
            if (compare(candidates[i], candidates[best]) >= 0) best = i;
        top = found[best];
    }
    if (!top || !top->sceneObject().activeInHierarchy()) return nullptr;
    return top;
}

void MouseEventProccessor::dispatch(SceneObject& target, MouseEventType type) {
    // Handles: a receiver may destroy itself, another receiver or the object.
    std::vector<std::pair<Ref<Component>, IMouseEventSystem*>> receivers;
    for (IMouseEventSystem* r : target.getComponents<IMouseEventSystem>())
        receivers.emplace_back(dynamic_cast<Component*>(r), r);
    Filter filter = _MouseEventFilter; // a handler may replace it while it runs
    for (auto& [component, receiver] : receivers) {
        if (!component) continue;
        if (filter && !filter(*receiver)) continue;
        if (receiver->canProces() && component->enabled()) receiver->dispatchMouse(type);
    }
}

void MouseEventProccessor::update() {
    // A second processor placed in the scene stays idle: one sample, one set of events.
    if (!_captureEvents || statics().instance.get() != this) return;
    // While the platform's pointer input is off (a loading screen covers the view), nothing
    // under it reacts, even when a dialog's answer has switched the capture back on meanwhile.
    if (!platform::EventSystem::pointerInputEnabled()) return;
    platform::InputState& input = platform::Input::state();
    if (input.touchCount() > 0) {
        // Touch screens drive the mouse state with their first finger (SDL does on Linux);
        // where nothing drives it, the first touch is the sample.
        bool mouseFollows = input.getMouseButton(0) || input.getMouseButtonDown(0) || input.getMouseButtonUp(0);
        if (mouseFollows) {
            checkPosition(pointerPosition());
        } else {
            platform::Touch touch = input.getTouch(0);
            checkPosition({touch.position.x, touch.position.y, 0}, &touch);
        }
    } else if (input.mousePresent()) {
        // A desktop mouse: every frame once the pointer has been seen.
        checkPosition(pointerPosition());
    }
}

void MouseEventProccessor::checkPosition(Vec3 screenPosition, const platform::Touch* touch) {
    MouseState sample = touch ? MouseState::CreateFromTouch(*touch) : MouseState::CreateFromInput();
    Ref<MouseEventProccessor> self(this); // handlers may end the scene's processor
    bool dispatched = false;
    if (sample.Button0Down) {
        if (Collider2D* hit = hitTest(screenPosition)) {
            dispatch(hit->sceneObject(), MouseEventType::DOWN);
            dispatched = true;
        }
    }
    if (!self) return;
    if (sample.Button0Up) {
        if (Collider2D* hit = hitTest(screenPosition)) {
            // A click is a release over an object, wherever the press began.
            Ref<SceneObject> target(hit->sceneObject());
            dispatch(*target, MouseEventType::UP);
            if (self && target) dispatch(*target, MouseEventType::CLICK);
            dispatched = true;
        }
    }
    if (!self || !captureMouseMouveEvents) return;
    if (sample.Button0Pressed && !dispatched) {
        if (Collider2D* hit = hitTest(screenPosition)) dispatch(hit->sceneObject(), MouseEventType::PRESSED);
    }
    if (!self) return;
    hover(screenPosition);
}

void MouseEventProccessor::hover(Vec3 screenPosition) {
    Collider2D* hit = hitTest(screenPosition);
    IMouseEventSystem* receiver = hit ? hit->sceneObject().getComponent<IMouseEventSystem>() : nullptr;
    if (!receiver) {
        exitLastHit();
        return;
    }
    Ref<Component> receiverRef(dynamic_cast<Component*>(receiver));
    Ref<MouseEventProccessor> self(this);
    if (IMouseEventSystem* last = lastHit(); last && last != receiver) {
        if (last->canProces()) {
            last->entered(false);
            Ref<SceneObject> lastObject(&_lastHit->sceneObject());
            dispatch(*lastObject, MouseEventType::EXIT);
            if (!self) return;
        } else {
            _lastHit.reset();
        }
    }
    if (!receiverRef) return; // gone during the exit
    if (lastHit() != receiver) {
        _lastHit = receiverRef;
        receiver->entered(true);
        dispatch(receiverRef->sceneObject(), MouseEventType::ENTER);
    } else {
        dispatch(receiverRef->sceneObject(), MouseEventType::OVER);
    }
}

void MouseEventProccessor::exitLastHit() {
    IMouseEventSystem* last = lastHit();
    if (!last) {
        _lastHit.reset();
        return;
    }
    Ref<Component> keep = _lastHit;
    _lastHit.reset();
    if (last->canProces()) {
        last->entered(false);
        if (keep) last->dispatchMouse(MouseEventType::EXIT); // that receiver only, unfiltered
    }
}

} // namespace KivUtils::Events
