#pragma once
// Turns the 2D trigger and collision notifications of its object into events, each with
// this component and the other object's collider.

#include "core/Component.h"
#include "core/Event.h"

#include <functional>

namespace platform {
class Collider2D;
}

namespace KivUtils::Events {

class ColliderEventSystem : public platform::Component {
public:
    using ColliderDelegate = std::function<void(ColliderEventSystem& sender, platform::Collider2D& collider)>;

    platform::Event<ColliderEventSystem&, platform::Collider2D&> TriggerEntered;
    platform::Event<ColliderEventSystem&, platform::Collider2D&> TriggerExited;
    platform::Event<ColliderEventSystem&, platform::Collider2D&> ColliderEntered;
    platform::Event<ColliderEventSystem&, platform::Collider2D&> ColliderExited;

protected:
    void onTriggerEnter2D(platform::Collider2D& other) override;
    void onTriggerExit2D(platform::Collider2D& other) override;
    void onCollisionEnter2D(const platform::Collision2D& collision) override;
    void onCollisionExit2D(const platform::Collision2D& collision) override;
};

} // namespace KivUtils::Events
