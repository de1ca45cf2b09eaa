#pragma once
// A scene with the main camera at the origin (orthographic, 5 units half height, on the
// harness's 1280 x 720 screen) and helpers to place clickable sprites and write down the
// pointer events they receive as "name:TYPE".

#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "gfx/Camera.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace events_test {

using namespace platform;
using namespace KivUtils::Events;

struct SpriteSetup {
    std::string layer = "Default";
    int order = 0;
    bool receiver = true;
    bool renderer = true;
};

class PointerTest : public ::testing::Test {
protected:
    Harness h;
    std::vector<std::string> received;

    PointerTest() {
        h.scenes().registerScene("Clicks", [](Scene& s) {
            auto& cam = s.createObject("Main Camera");
            cam.tag("MainCamera");
            cam.addComponent<Camera>();
        });
        h.loadScene("Clicks");
    }

    // A 2 x 2 sprite centred at `at` (world units).
    SceneObject& sprite(const std::string& name, Vec2 at, SpriteSetup setup = {}) {
        auto& o = SceneObject::create(name);
        o.transform().position({at.x, at.y, 0});
        o.addComponent<BoxCollider2D>(Vec2{2, 2});
        if (setup.renderer) {
            auto& r = o.addComponent<SpriteRenderer>();
            r.sortingLayerName(setup.layer);
            r.sortingOrder(setup.order);
        }
        if (setup.receiver) record(o.addComponent<MouseEventSystem>());
        return o;
    }
    void record(MouseEventSystem& r) {
        r.MouseEvent.subscribe([this](SceneObject* o, MouseEventType t) {
            received.push_back((o ? o->name() : std::string("?")) + ":" + mouseEventTypeName(t));
        });
    }

    static Vec2 screen(Vec2 world) {
        Vec3 p = Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    // Events received since the last call.
    std::vector<std::string> take() {
        auto out = std::move(received);
        received.clear();
        return out;
    }
    MouseEventProccessor& processor() { return MouseEventProccessor::Instance(); }
};

} // namespace events_test
