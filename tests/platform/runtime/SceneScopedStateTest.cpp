// Engine-wide state a scene changes goes back when the scene goes: each case is a scene that
// changes it, a scene change, and the state as it was.

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SortingLayers.h"
#include "gfx/SpriteMask.h"
#include "physics/Physics2D.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/EventSystem.h"
#include "ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// A dialog that covers the view: pointer input is off while it is open; closing it would
// switch it back on, but a scene change destroys it first.
class CoveringDialog : public Component {
public:
    void close() { EventSystem::pointerInputEnabled(true); }

protected:
    // With no matching onDisable here, destroying the dialog does not switch input back on. After
    // a scene change only the scene's own restore can do that, which is what the pointer cases
    // rely on.
    void onEnable() override { EventSystem::pointerInputEnabled(false); }
};

// One row of the table. `read` also runs before the first scene and after the second, so it has to
// give a usable text when the objects made by `change` do not exist.
struct ScopedCase {
    const char* name;
    std::function<void()> change;      // made by the first scene
    std::function<std::string()> read; // the state, as text
};
// googletest finds this overload by argument-dependent lookup and prints the case name in failure
// messages; without it the struct would be dumped as raw bytes.
void PrintTo(const ScopedCase& c, std::ostream* os) { *os << c.name; }

// Joins the names in their current order, so a moved layer shows up as well as an added or lost
// one. The configured list reads "Default,Background,Front,".
std::string layers() {
    std::string out;
    for (auto& n : SortingLayers::names()) out += n + ",";
    return out;
}

// std::to_string writes six decimals, so {0, -5} becomes "0.000000,-5.000000"; equal vectors give
// equal texts.
std::string vec(Vec2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); }

class SceneScopedState : public ::testing::TestWithParam<ScopedCase> {};

TEST_P(SceneScopedState, GoesBackWhenTheSceneGoes) {
    const ScopedCase& c = GetParam();
    Harness h;
    // The configuration, made before any scene, is what the state goes back to.
    SortingLayers::set({"Default", "Background", "Front"});
    Physics2D::gravity({0, -5});
    // Taken after the configuration calls and before any scene is loaded, so these values, not the
    // engine's defaults, are the reference for both rounds.
    const std::string before = c.read();

    h.scenes().registerScene("First", [&](Scene& s) {
        s.createObject("Changer");
        c.change();
    });
    h.scenes().registerScene("Second", [](Scene& s) { s.createObject("Plain"); });
    ASSERT_TRUE(h.loadScene("First"));
    // Guards against an empty pass: if the change had no visible effect, the comparison after the
    // second scene would succeed without any restore having run.
    ASSERT_NE(c.read(), before) << "the case changes nothing";
    ASSERT_TRUE(h.loadScene("Second"));
    EXPECT_EQ(c.read(), before);
    // The change of the first scene is not undone twice, nor is it the second scene's.
    ASSERT_TRUE(h.loadScene("First"));
    ASSERT_TRUE(h.loadScene("Second"));
    // On its second visit First has to register its restore again. A restore that worked just once
    // would pass the earlier check and fail here.
    EXPECT_EQ(c.read(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SceneScopedState,
    ::testing::Values(
        ScopedCase{"SortingLayersItAdds",
                   [] {
                       // The scene's two new names must go while the three configured ones keep
                       // their order. If undoing the add of "Front" removed that name, the read
                       // would give "Default,Background," and the comparison would fail.
                       SortingLayers::add("Layer1");
                       SortingLayers::add("Front"); // configured: stays
                       SortingLayers::add("Layer2");
                   },
                   layers},
        ScopedCase{"PointerInputSwitchedOffByADialog",
                   [] { SceneObject::create("Dialog").addComponent<CoveringDialog>(); },
                   [] { return std::string(EventSystem::pointerInputEnabled() ? "on" : "off"); }},
        ScopedCase{"PointerInputSwitchedOffAndOnAgain",
                   [] {
                       EventSystem::pointerInputEnabled(false);
                       EventSystem::pointerInputEnabled(true);
                       // The sequence has to end on off: ending on on would read the same as
                       // before the scene and trip the ASSERT_NE.
                       EventSystem::pointerInputEnabled(false);
                   },
                   [] { return std::string(EventSystem::pointerInputEnabled() ? "on" : "off"); }},
        ScopedCase{"Gravity",
                   [] {
                       // Gravity was {0, -5} before the scene. A restore that remembered the value
                       // found by the second write would hand back {0, -1} instead.
                       Physics2D::gravity({0, -1});
                       Physics2D::gravity({2, 0}); // the first change's restore holds
                   },
                   [] { return vec(Physics2D::gravity()); }},
        ScopedCase{"MainCameraAndItsViewport",
                   [] {
                       auto& o = SceneObject::create("Main Camera");
                       o.tag("MainCamera");
                       o.addComponent<Camera>().rect({0.25f, 0, 0.5f, 1});
                   },
                   [] {
                       // Second creates no camera, so a null main camera is an expected result
                       // here and gets its own text. With a camera, the pixel width makes the
                       // viewport set by the case part of the compared state.
                       Camera* c = Camera::main();
                       return c ? "camera " + std::to_string(c->pixelRect().width) : std::string("none");
                   }},
        ScopedCase{"ActiveMasks", [] { SceneObject::create("Mask").addComponent<SpriteMask>(); },
                   [] { return std::to_string(SpriteMask::active().size()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene's add alone would be undone with the scene. Once set() names "Late" too, the layer
// belongs to the configuration, and the undo must leave it in place, exactly once.
TEST(SceneScopedStateRules, ALayerConfiguredWhileTheSceneRunsStays) {
    Harness h;
    h.scenes().registerScene("First", [](Scene&) { SortingLayers::add("Late"); });
    h.scenes().registerScene("Second", [](Scene&) {});
    h.loadScene("First");
    SortingLayers::set({"Default", "Late"}); // the configuration arrives during the scene
    h.loadScene("Second");
    EXPECT_THAT(SortingLayers::names(), ElementsAre("Default", "Late"));
}

TEST(SceneScopedStateRules, AChangeMadeOutsideAnySceneStays) {
    Harness h;
    SortingLayers::add("Global");
    EventSystem::pointerInputEnabled(false);
    h.scenes().registerScene("First", [](Scene&) {});
    h.loadScene("First");
    EXPECT_TRUE(SortingLayers::exists("Global"));
    EXPECT_FALSE(EventSystem::pointerInputEnabled());
    // The change belongs to no scene, so no scene change would undo it; the test switches input on
    // again itself.
    EventSystem::pointerInputEnabled(true);
}

TEST(SceneScopedStateRules, APersistentCameraStaysTheMainOne) {
    Harness h;
    h.scenes().registerScene("First", [](Scene& s) {
        auto& o = s.createObject("Kept Camera");
        o.tag("MainCamera");
        o.addComponent<Camera>();
        // Takes the tagged camera out of First's lifetime, while "Local Camera" goes with the
        // scene. Clearing the main camera on each scene change would therefore be wrong: it may
        // still be alive.
        dontDestroyOnLoad(o);
        s.createObject("Local Camera").addComponent<Camera>();
    });
    h.scenes().registerScene("Second", [](Scene&) {});
    h.loadScene("First");
    h.loadScene("Second");
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->name(), "Kept Camera");
}

TEST(SceneScopedStateRules, TheNextSceneTakesClicksAfterADialogWentWithItsScene) {
    Harness h;
    h.scenes().registerScene("WithDialog", [](Scene& s) {
        Canvas& c = ui::createCanvas("Canvas", {1280, 720});
        ui::createButton(c.sceneObject(), "Behind the dialog");
        s.createObject("Dialog").addComponent<CoveringDialog>();
    });
    int clicks = 0;
    h.scenes().registerScene("Next", [&clicks](Scene&) {
        Canvas& c = ui::createCanvas("Canvas", {1280, 720});
        ui::createButton(c.sceneObject(), "Go", nullptr, {200, 80}).onClick.subscribe([&clicks] { ++clicks; });
    });
    h.loadScene("WithDialog");
    // Sent while the dialog holds pointer input off. It cannot add to the count, as the counted
    // button is not created until the next scene.
    h.click({640, 360});
    h.loadScene("Next");
    h.click({640, 360}); // the button sits in the middle of the canvas
    // Zero would mean that the switched-off pointer input had outlived its dialog.
    EXPECT_EQ(clicks, 1);
}

TEST(SceneScopedStateRules, ARestoreThatFailsIsLoggedAndTheOthersStillRun) {
    Harness h;
    bool ran = false;
    h.scenes().registerScene("First", [&ran](Scene&) {
        restoreWhenSceneGoes("first", [&ran] { ran = true; });
        // The exception has to be caught around this one restore. If it escaped, it could keep
        // "first" from running or stop the load of the second scene.
        restoreWhenSceneGoes("second", [] { throw std::runtime_error("restore broke"); });
    });
    h.scenes().registerScene("Second", [](Scene&) {});
    h.loadScene("First");
    h.loadScene("Second");
    EXPECT_TRUE(ran);
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "restore broke"));
    // The scene change itself completes in spite of the failed restore.
    EXPECT_EQ(h.scenes().activeSceneName(), "Second");
}

} // namespace
