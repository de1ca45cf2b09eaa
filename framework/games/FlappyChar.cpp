#include "games/FlappyChar.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "physics/Collider2D.h"
#include "physics/Physics2D.h"
#include "physics/Rigidbody2D.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace KivUtils::Characters {

using namespace platform;

std::string FlappyChar::kindName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

void FlappyChar::awake() {
    body = getComponent<Rigidbody2D>();
    // Held from the start, not from the first frame step: physics steps come first in a frame.
    if (body && dead) body->isKinematic(true);
}

bool FlappyChar::checkHit(const RaycastHit2D& hit) const {
    if (!hit) return true;
    for (Component* c : hit.collider->sceneObject().getComponents<Component>()) {
        const std::string kind = kindName(*c);
        if (std::find(hitExceptionScriptNames.begin(), hitExceptionScriptNames.end(), kind) !=
            hitExceptionScriptNames.end())
            return false;
    }
    return true;
}

bool FlappyChar::tapMayFlap(Vec2 screen) const {
    Camera* cam = Camera::main();
    if (!cam) return true;
    const Ray ray = cam->screenPointToRay({screen.x, screen.y, 0});
    // The camera looks straight into the picture: the 2D ray is the point under the pointer.
    return checkHit(Physics2D::raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y}));
}

void FlappyChar::update() {
    if (!body) return;
    body->isKinematic(dead);
    if (dead) body->velocity({0, 0}); // a kinematic body would drift on with the speed it had
    if (Input::getMouseButtonDown(0)) {
        if (!tapMayFlap(Input::mousePosition())) return;
        body->addForce({0, forceToAdd});
    }
    for (const Touch& t : Input::state().touches()) {
        if (t.phase != TouchPhase::Ended) continue;
        if (!tapMayFlap(t.position)) return;
        // A touch flaps twice as hard as a click.
        body->addForce({0, forceToAdd});
        body->addForce({0, forceToAdd});
        return;
    }
}

void FlappyChar::lateUpdate() {
    if (dead || !body) return;
    body->velocity({speed, body->velocity().y});
    body->rotation(std::clamp(body->rotation(), -45.0f, 45.0f));
}

} // namespace KivUtils::Characters
