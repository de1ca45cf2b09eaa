#pragma once
// Makes its object unclickable: every 2D collider on it is disabled when this is created.

#include "core/Component.h"
#include "core/SceneObject.h"
#include "physics/Collider2D.h"

namespace KivUtils::Interface::Android {

class NoCollider : public platform::Component {
protected:
    void awake() override {
        for (platform::Collider2D* c : sceneObject().getComponents<platform::Collider2D>())
            c->enabled(false);
    }
};

} // namespace KivUtils::Interface::Android
