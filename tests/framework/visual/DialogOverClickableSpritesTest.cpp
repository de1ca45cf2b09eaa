// Clickable sprites under a code-built message box, the way a scene uses them together:
// the caller switches the sprites' pointer capture off while the box is open and back on
// from the answer's handler; a scene change while a box is open leaves the next scene's
// pointer input working.

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "gfx/Camera.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"
#include "testing/Harness.h"
#include "ui/RectTransform.h"
#include "visual/ui/FallbackMessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace platform;
using namespace KivUtils::Events;
using KivUtils::Visual::UI::FallbackMessageBox;
using Option = FallbackMessageBox::ButtonOption;

namespace {

class DialogOverSprites : public ::testing::Test {
protected:
    Harness h;
    std::map<std::string, int> clicks;

    DialogOverSprites() {
        for (const char* name : {"DemoA", "DemoB"})
            h.scenes().registerScene(name, [this](Scene& s) {
                auto& cam = s.createObject("Main Camera");
                cam.tag("MainCamera");
                cam.addComponent<Camera>();
                // Three cards fanned out over each other, the right one on top.
                card(s, "Left", {-2, 0}, "Layer1");
                card(s, "Middle", {0, 0}, "Layer2");
                card(s, "Right", {2, 0}, "Layer3");
            });
        h.loadScene("DemoA");
    }

    void card(Scene& s, const std::string& name, Vec2 at, const std::string& layer) {
        auto& o = s.createObject(s.name() + "_" + name);
        o.transform().position({at.x, at.y, 0});
        o.addComponent<BoxCollider2D>(Vec2{3, 4});
        o.addComponent<SpriteRenderer>().sortingLayerName(layer);
        o.addComponent<MouseEventSystem>().MouseEvent.subscribe([this](SceneObject* target, MouseEventType t) {
            if (t == MouseEventType::CLICK) ++clicks[target->name()];
        });
    }
    static Vec2 screen(Vec2 world) {
        Vec3 p = Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    FallbackMessageBox& openBox(std::map<std::string, int>& answers) {
        MouseEventProccessor::Instance().captureEvents(false);
        auto& box = FallbackMessageBox::Create();
        auto answer = [&answers](const char* which) {
            return [&answers, which](bool) {
                ++answers[which];
                MouseEventProccessor::Instance().captureEvents(true);
            };
        };
        box.Show("Vrei să mai încerci o dată?", Option("Da", answer("Da")), Option("Nu", answer("Nu")));
        h.step();
        return box;
    }
    static Vec2 buttonCentre(FallbackMessageBox& box, std::size_t i) {
        return rectTransformOf(box.sceneObject().findChild("Overlay/Dialog/Buttons")->child(i)).screenRect().center();
    }
};

TEST_F(DialogOverSprites, TheTopCardTakesTheClickWhereCardsOverlap) {
    h.click(screen({-1.2f, 0})); // Left and Middle overlap here
    h.click(screen({1.2f, 0}));  // Middle and Right
    h.click(screen({-3, 0}));    // Left alone
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"DemoA_Left", 1}, {"DemoA_Middle", 1}, {"DemoA_Right", 1}}));
}

TEST_F(DialogOverSprites, NothingUnderTheOpenBoxReactsUntilItIsAnswered) {
    std::map<std::string, int> answers;
    auto& box = openBox(answers);
    for (int i = 0; i < 20; ++i) h.click(screen({float(i % 5) - 2.0f, float(i % 3) - 1.0f}));
    EXPECT_TRUE(clicks.empty());

    h.click(buttonCentre(box, 1)); // "Nu"
    EXPECT_EQ(answers, (std::map<std::string, int>{{"Nu", 1}}));
    h.click(screen({0, 0}));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"DemoA_Middle", 1}}));
}

TEST_F(DialogOverSprites, SceneChangeWithTheBoxOpenLeavesTheNextSceneClickable) {
    std::map<std::string, int> answers;
    Ref<SceneObject> box(openBox(answers).sceneObject());
    ASSERT_FALSE(MouseEventProccessor::Instance().captureEvents());

    h.loadScene("DemoB");
    EXPECT_FALSE(box); // the box went with its scene, unanswered
    EXPECT_TRUE(answers.empty());
    h.click(screen({2.5f, 0}));
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"DemoB_Right", 1}}));
}

} // namespace
