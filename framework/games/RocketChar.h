#pragma once
// A character that jumps (addJump) and steers left and right by the arrow keys, A/D or two
// on-screen arrows, within [minX, maxX]; it reports what its body hits and which triggers it
// enters (except those whose names contain one of exceptioNames).

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "games/FreshKeys.h"

#include <limits>
#include <string>
#include <vector>

namespace platform {
class Collider2D;
class Rigidbody2D;
class SceneObject;
struct Collision2D;
} // namespace platform

namespace KivUtils::Characters {

class RocketChar : public platform::Component {
public:
    platform::Event<RocketChar&, platform::Collider2D&, const platform::Collision2D&> RocketCharHit;
    platform::Event<RocketChar&, platform::Collider2D&> RocketCharTriggered;

    std::vector<std::string> exceptioNames{"Arrow"};
    bool canMove = true;
    float minX = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    platform::Ref<platform::SceneObject> leftArrow, rightArrow;
    float horizontalSpeed = 0.5f;
    float jumpMaxForce = 500;
    platform::Ref<platform::Rigidbody2D> body;

    bool GoLeft() const { return goLeft; }
    bool GoRight() const { return goRight; }

    // A jump: a fall is stopped first, then the body is pushed up by what is left of
    // jumpMaxForce after its upward speed.
    void addJump();

protected:
    void awake() override;
    void start() override;
    virtual void fixedUpdate() override;
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(const platform::Collision2D& collision) override;

    bool goLeft = false;
    bool goRight = false;

private:
    void moveX(float dx);

    FreshKeys _keys;
};

} // namespace KivUtils::Characters
