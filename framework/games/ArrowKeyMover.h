#pragma once
// Moves its object by the arrow keys, WASD or on-screen arrow buttons, within a rectangle:
// a step that would leave it is not taken. Any pointer release stops the on-screen arrows.

#include "core/Component.h"
#include "core/Ref.h"
#include "events/MouseEventType.h"
#include "games/FreshKeys.h"

#include <limits>

namespace platform {
class Collider2D;
class SceneObject;
} // namespace platform

namespace KivUtils::Characters {

class ArrowKeyMover : public platform::Component {
public:
    bool canMove = true;
    bool canMoveUp = false;
    bool canMoveDown = false;
    bool canMoveRight = false;
    bool canMoveLeft = false;
    float horizontalSpeed = 0; // units per second
    float verticalSpeed = 0;
    float minX = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float minY = -std::numeric_limits<float>::infinity();
    float maxY = std::numeric_limits<float>::infinity();
    platform::Ref<platform::Collider2D> upArrow, downArrow, leftArrow, rightArrow;

    bool GoLeft() const { return goLeft; }
    bool GoRight() const { return goRight; }
    bool GoUp() const { return goUp; }
    bool GoDown() const { return goDown; }

protected:
    void start() override;
    void update() override;

    bool goLeft = false;
    bool goRight = false;
    bool goUp = false;
    bool goDown = false;

private:
    void wireArrow(platform::Collider2D* arrow, bool ArrowKeyMover::*flag);
    void moveX(float dx);
    void moveY(float dy);

    FreshKeys _keys;
};

} // namespace KivUtils::Characters
