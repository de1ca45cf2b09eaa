/*
 * Steers a character sideways in fixed steps and turns jumps into forces on its body. Two inputs
 * are merged in fixedUpdate: the keys armed in start, and the goLeft and goRight flags set by
 * mouse events that awake subscribes to. Hits and filtered trigger entries are passed on as
 * events.
 */
#include "games/RocketChar.h"

#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "events/MouseEventSystem.h"
#include "physics/Collider2D.h"
#include "physics/Collision2D.h"
#include "physics/Rigidbody2D.h"

namespace KivUtils::Characters {

using namespace platform;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;

void RocketChar::awake() {
    body = getComponent<Rigidbody2D>();
    if (leftArrow) {
        leftArrow->setActive(true);
        leftArrow->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
            this, [this](SceneObject*, MouseEventType t) {
                // A press clears the opposite flag, so the arrow pressed last wins; a release
                // clears only its own.
                if (t == MouseEventType::DOWN) {
                    goRight = false;
                    goLeft = true;
                } else if (t == MouseEventType::UP) {
                    goLeft = false;
                }
            });
    }
    if (rightArrow) {
        rightArrow->setActive(true);
        rightArrow->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
            this, [this](SceneObject*, MouseEventType t) {
                if (t == MouseEventType::DOWN) {
                    goLeft = false;
                    goRight = true;
                } else if (t == MouseEventType::UP) {
                    goRight = false;
                }
            });
    }
}

void RocketChar::start() {
    _keys.arm({KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D});
}

void RocketChar::fixedUpdate() {
    const float dt = float(Time::deltaTime());
    // Both lines can act in one step: with A and D held the two moves cancel out, unless a limit
    // refuses one of them.
    if ((_keys.anyHeld({KeyCode::LeftArrow, KeyCode::A}) || goLeft) && canMove) moveX(-horizontalSpeed * dt);
    if ((_keys.anyHeld({KeyCode::RightArrow, KeyCode::D}) || goRight) && canMove) moveX(horizontalSpeed * dt);
}

void RocketChar::moveX(float dx) {
    Vec3 p = transform().position();
    const float x = p.x + dx;
    // A step past the limit is dropped whole, not shortened: at x 1.9 with maxX 2, a step of 0.2
    // leaves x at 1.9. Only the limit ahead is tested, so a character outside the range can still
    // move back.
    if ((dx < 0 && x < minX) || (dx > 0 && x > maxX)) return;
    transform().position({x, p.y, p.z});
}

void RocketChar::addJump() {
    if (!body) return;
    if (body->velocity().y < 0) body->velocity({0, 0});
    // Speed / step * mass is the force that would give the present speed in one step, so repeated
    // jumps do not pile up. With mass 1, step 0.02 and speed 4 it is 200, leaving 300 of 500; from
    // speed 10 on nothing is added.
    const float force = jumpMaxForce - (body->velocity().y / float(Time::fixedDeltaTime())) * body->mass();
    if (force > 0) body->addForce({0, force});
}

void RocketChar::onTriggerEnter2D(Collider2D& other) {
    const std::string& name = other.sceneObject().name();
    // An empty entry is found in any name and would silence every trigger.
    for (const std::string& part : exceptioNames)
        if (name.find(part) != std::string::npos) return;
    RocketCharTriggered.raise(*this, other);
}

void RocketChar::onCollisionEnter2D(const Collision2D& collision) {
    if (Collider2D* other = collision.collider.get()) RocketCharHit.raise(*this, *other, collision);
}

} // namespace KivUtils::Characters
