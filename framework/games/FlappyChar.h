#pragma once
// A character that flies right at a constant speed and flaps up on a click or a tap, unless
// the tap lands on an object carrying one of the exception kinds (the game's close button).
// While `dead` the body hangs still.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Rigidbody2D;
struct RaycastHit2D;
} // namespace platform

namespace KivUtils::Characters {

class FlappyChar : public platform::Component {
public:
    // Kinds of component (their class names) whose objects swallow the tap.
    std::vector<std::string> hitExceptionScriptNames{"GameCloseButton"};
    float forceToAdd = 2;
    float speed = 4;
    bool dead = true;
    platform::Ref<platform::Rigidbody2D> body;

    // Starts play.
    void Init() { dead = false; }
    // Whether a tap that hit this collider may flap (false for the exception kinds).
    bool checkHit(const platform::RaycastHit2D& hit) const;

    // The class name of a component without its namespaces ("GameCloseButton").
    static std::string kindName(const platform::Component& c);

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;

private:
    bool tapMayFlap(platform::Vec2 screen) const;
};

} // namespace KivUtils::Characters
