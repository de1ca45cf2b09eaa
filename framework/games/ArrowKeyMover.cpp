/*
 * Moves the object each frame from two inputs: held keys, and the four flags that the on-screen
 * arrows set through their pointer events. Either one is enough for a direction, which must also
 * be allowed by canMove and its own switch before moveX or moveY tests the limit.
 */
#include "games/ArrowKeyMover.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "events/MouseEventSystem.h"
#include "physics/Collider2D.h"

namespace KivUtils::Characters {

using namespace platform;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;

void ArrowKeyMover::start() {
    wireArrow(upArrow.get(), &ArrowKeyMover::goUp);
    wireArrow(downArrow.get(), &ArrowKeyMover::goDown);
    wireArrow(leftArrow.get(), &ArrowKeyMover::goLeft);
    wireArrow(rightArrow.get(), &ArrowKeyMover::goRight);
    _keys.arm({KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D, KeyCode::UpArrow, KeyCode::W,
               KeyCode::DownArrow, KeyCode::S});
}

// One handler serves all four arrows, since the member pointer selects the flag it writes. An
// arrow that is not assigned is skipped.
void ArrowKeyMover::wireArrow(Collider2D* arrow, bool ArrowKeyMover::*flag) {
    if (!arrow) return;
    SceneObject& o = arrow->sceneObject();
    o.setActive(true);
    o.getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
        this, [this, flag](SceneObject*, MouseEventType t) {
            if (t == MouseEventType::DOWN)
                this->*flag = true;
            else if (t == MouseEventType::UP)
                this->*flag = false;
        });
}

void ArrowKeyMover::update() {
    const float dt = float(Time::deltaTime());
    if (_keys.anyHeld({KeyCode::LeftArrow, KeyCode::A}) || goLeft) {
        if (canMove && canMoveLeft) moveX(-horizontalSpeed * dt);
    }
    if (_keys.anyHeld({KeyCode::RightArrow, KeyCode::D}) || goRight) {
        if (canMove && canMoveRight) moveX(horizontalSpeed * dt);
    }
    if (_keys.anyHeld({KeyCode::UpArrow, KeyCode::W}) || goUp) {
        if (canMove && canMoveUp) moveY(verticalSpeed * dt);
    }
    if (_keys.anyHeld({KeyCode::DownArrow, KeyCode::S}) || goDown) {
        if (canMove && canMoveDown) moveY(-verticalSpeed * dt);
    }
    // UP reaches only the object under the pointer, so without this a release that slid off the
    // arrow would leave its flag set.
    if (Input::getMouseButtonUp(0) || Input::getMouseButtonUp(1)) goLeft = goRight = goUp = goDown = false;
}

// A step that would end beyond its own limit is not taken at all (no clamping to the edge).
void ArrowKeyMover::moveX(float dx) {
    Vec3 p = transform().position();
    const float x = p.x + dx;
    // Only the limit in the direction of travel counts: with maxX 5, a step of 0.2 from 4.9 is
    // refused, but an object already at 6 may still step left to 5.8.
    if ((dx < 0 && x < minX) || (dx > 0 && x > maxX)) return;
    transform().position({x, p.y, p.z});
}

void ArrowKeyMover::moveY(float dy) {
    Vec3 p = transform().position();
    const float y = p.y + dy;
    if ((dy < 0 && y < minY) || (dy > 0 && y > maxY)) return;
    transform().position({p.x, y, p.z});
}

} // namespace KivUtils::Characters
