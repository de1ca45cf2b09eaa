/*
 * Checks a collection of small visual components, mostly one component per test. The fixture loads
 * a nearly empty scene; a test then creates an object, adds the component, runs frames or
 * simulated seconds through the harness, and reads the result from the object's transform,
 * renderer or log. Where a component reads its settings as it wakes, the object is built while
 * inactive and switched on once the settings are in place. Several tests also write a public field
 * directly, to show that such a value is handled at the next frame instead of at once.
 */
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/Transform.h"
#include "games/ObjectResetter.h"
#include "gfx/LineRenderer.h"
#include "gfx/ParticleSystem.h"
#include "gfx/SpriteRenderer.h"
#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"
#include "physics/Physics2D.h"
#include "physics/Rigidbody2D.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/TextMesh.h"
#include "visual/ActualFontSize.h"
#include "visual/AnimRandomStart.h"
#include "visual/BackgroundRepeater.h"
#include "visual/FloatingText.h"
#include "visual/KIVGrayscale.h"
#include "visual/LineRendererLayer.h"
#include "visual/NoCollider.h"
#include "visual/ParticleSystemCleaner.h"
#include "visual/RendererLayer.h"
#include "visual/ScalePulser.h"
#include "visual/ScalingBar.h"
#include "visual/TweenCallbackHelper.h"
#include "visual/TweenCleaner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using namespace KivUtils::Visual;

namespace {

class Visual : public ::testing::Test {
protected:
    Harness h;
    Visual() {
        h.scenes().registerScene("Look", [](Scene& s) { s.createObject("root"); });
        h.loadScene("Look");
    }
};

TEST_F(Visual, ScalingBarScalesItsAxisFromTheScaleItWasMadeWith) {
    auto& o = SceneObject::create("Bar");
    // This must come before the component is added: the bar takes the scale it finds then as its
    // 100 percent.
    o.transform().localScale({3, 2, 1});
    auto& bar = o.addComponent<ScalingBar>();
    bar.precentage(25);
    h.step();
    // The bar starts out on the y axis: 25 percent of 2 is 0.5, while x and z keep their values.
    EXPECT_EQ(o.transform().localScale(), (Vec3{3, 0.5f, 1}));
    bar.precentage(140);
    // The setter clamps to 0..100, so 140 is stored as 100.
    EXPECT_FLOAT_EQ(bar.precentage(), 100);
    h.step();
    EXPECT_EQ(o.transform().localScale(), (Vec3{3, 2, 1}));

    bar.scaleType = ScalingBar::ScaleOn::X;
    bar.precentage(-5);
    EXPECT_FLOAT_EQ(bar.precentage(), 0);
    h.step();
    // Only the chosen axis is written. y stays at 2 because the previous frame had already brought
    // it back to full.
    EXPECT_EQ(o.transform().localScale(), (Vec3{0, 2, 1}));

    bar._precentage = 101; // set straight: refused at the frame, and the scale stays
    h.step();
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "precentage must be between 0 and 100"));
    EXPECT_EQ(o.transform().localScale(), (Vec3{0, 2, 1}));
}

TEST(ScalingBarPercentage, OfIntsAndFloats) {
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(1, 4), 25);
    // Whole-number division would give 0 here, so the integer form has to calculate in floating
    // point.
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(2, 3), 200.0f / 3);
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(1.5f, 6.0f), 25);
    // A total of zero gives 0 percent and no infinite value.
    EXPECT_FLOAT_EQ(ScalingBar::calculatePrecentage(3, 0), 0);
}

TEST_F(Visual, GrayscaleIntensityIsClampedAndOwnPerSprite) {
    // The renderer is added first, because the grayscale component works on the material of the
    // sprite next to it.
    auto sprite = [](const char* name) -> SceneObject& {
        auto& o = SceneObject::create(name);
        o.addComponent<SpriteRenderer>();
        o.addComponent<KIVGrayscale>();
        return o;
    };
    auto& a = sprite("A");
    auto& b = sprite("B");
    auto effect = [](SceneObject& o) {
        return o.getComponent<SpriteRenderer>()->material()->getFloat("_EffectAmount");
    };
    // The full effect is there as soon as the component is added, before a frame has run.
    EXPECT_FLOAT_EQ(effect(a), 1);
    ASSERT_TRUE(KIVGrayscale::GrayScaleMaterial());
    EXPECT_EQ(a.getComponent<SpriteRenderer>()->material()->shader()->name(), "Sprites/KIVGrayScale");

    // Intensities outside 0..1 are clamped: 1.5 acts as 1 here, and -3 acts as 0 at the end of the
    // test.
    a.getComponent<KIVGrayscale>()->Intensity(1.5f);
    EXPECT_FLOAT_EQ(effect(a), 1);
    a.getComponent<KIVGrayscale>()->SetColored();
    EXPECT_FLOAT_EQ(effect(a), 0);
    EXPECT_FLOAT_EQ(effect(b), 1);                      // its own copy
    b.getComponent<KIVGrayscale>()->_intensity = 0.25f; // set straight: applied at the frame
    h.step();
    EXPECT_FLOAT_EQ(effect(b), 0.25f);
    a.getComponent<KIVGrayscale>()->SetEffectIntensity(-3);
    EXPECT_FLOAT_EQ(effect(a), 0);
}

TEST_F(Visual, GrayscaleWithoutSpriteWarns) {
    auto& o = SceneObject::create("Empty");
    o.addComponent<KIVGrayscale>().SetGrayScale(); // nothing to colour: no crash
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Empty has no SpriteRenderer"));
}

TEST_F(Visual, PulserGrowsAndShrinksAndEndsOnItsOwnScale) {
    auto& o = SceneObject::create("Star");
    o.transform().localScale({2, 2, 1});
    auto& p = o.addComponent<KivUtils::Interface::ScalePulser>();
    // One pulse lasts the given second: x grows from 2 to 2 + 1 = 3 in the first half and shrinks
    // back in the second. It then repeats until it is ended.
    p.startPulsating({1, 1, 0}, 1);
    EXPECT_TRUE(p.isShaking);
    h.advanceSeconds(0.5);
    EXPECT_NEAR(o.transform().localScale().x, 3, 0.05);
    h.advanceSeconds(0.5);
    EXPECT_NEAR(o.transform().localScale().x, 2, 0.05);
    h.advanceSeconds(0.3); // mid-growth
    // The check asks only for clear growth and does not depend on the exact curve. What matters is
    // that the pulse is stopped while the scale is away from 2.
    EXPECT_GT(o.transform().localScale().x, 2.2f);
    // Ending must both restore the original scale and stop the animation. The two seconds that
    // follow would reveal an animation that still writes to the scale.
    p.endPulsating();
    EXPECT_FALSE(p.isShaking);
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
    h.advanceSeconds(2);
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));

    p.startPulsating(); // defaults: +0.1 over 1 s
    h.advanceSeconds(0.5);
    // 2 + 0.1 halfway through the pulse; z is not part of the default growth.
    EXPECT_NEAR(o.transform().localScale().x, 2.1, 0.01);
    EXPECT_FLOAT_EQ(o.transform().localScale().z, 1);
}

TEST_F(Visual, NoColliderDisablesEveryColliderOfItsObject) {
    auto& o = SceneObject::create("Decor");
    auto& box = o.addComponent<BoxCollider2D>(Vec2{1, 1});
    auto& circle = o.addComponent<CircleCollider2D>();
    // Added last, since it switches off the colliders that are already on the object, at once and
    // without waiting for a frame.
    o.addComponent<KivUtils::Interface::Android::NoCollider>();
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(circle.enabled());
}

TEST_F(Visual, ObjectResetterPutsBackPoseAndColour) {
    auto& o = SceneObject::create("Apple");
    // The object stays inactive during setup so that the resetter wakes with `ResetColor` set and
    // the pose and colour in place. Those are the values it remembers; the ones written after
    // activation are what DoReset must undo.
    o.setActive(false);
    o.transform().position({1, 2, 0});
    o.transform().localScale({2, 2, 1});
    o.transform().eulerAngles({0, 0, 30});
    auto& r = o.addComponent<SpriteRenderer>();
    r.color(Color::red());
    auto& reset = o.addComponent<KivUtils::GameUtil::ObjectResetter>();
    reset.ResetColor = true;
    o.setActive(true);
    o.transform().position({5, 5, 0});
    o.transform().localScale({1, 1, 1});
    o.transform().eulerAngles({0, 0, 90});
    r.color(Color::green());
    reset.DoReset();
    EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_NEAR(o.transform().eulerAngles().z, 30, 1e-4);
    EXPECT_EQ(r.color(), Color::red());

    auto& bare = SceneObject::create("Bare");
    bare.setActive(false);
    bare.addComponent<KivUtils::GameUtil::ObjectResetter>().ResetColor = true;
    // The missing renderer is noticed on waking. The exception ends up in the log and does not
    // reach the caller of setActive.
    bare.setActive(true);
    EXPECT_TRUE(h.hasLog(LogKind::Exception, "ResetColor is set but the object has no SpriteRenderer"));
}

TEST_F(Visual, AnimRandomStartWaitsAWholeNumberOfSeconds) {
    for (int run = 0; run < 5; ++run) {
        auto& o = SceneObject::create("Bee");
        // Inactive while the limits are set, because the start time is drawn when the component
        // wakes.
        o.setActive(false);
        // Only the enabled flag of this component matters here; the start component switches it
        // off and later on again.
        auto& anim = o.addComponent<ParticleSystem>();
        auto& start = o.addComponent<AnimRandomStart>();
        start.AnimationControler = &anim;
        start.MinStartTime = 1;
        start.MaxStartTime = 3;
        o.setActive(true);
        // The upper limit is exclusive: limits 1 and 3 allow 1 or 2, never 3.
        EXPECT_TRUE(start.ActualStartTime == 1 || start.ActualStartTime == 2) << start.ActualStartTime;
        EXPECT_FALSE(anim.enabled());
        // Stops 0.1 s before the drawn time, where the component must still be off. The next 0.2 s
        // go past that time.
        h.advanceSeconds(start.ActualStartTime - 0.1);
        EXPECT_FALSE(anim.enabled());
        h.advanceSeconds(0.2);
        EXPECT_TRUE(anim.enabled());
    }
    auto& o = SceneObject::create("Same");
    o.setActive(false);
    auto& start = o.addComponent<AnimRandomStart>();
    // Equal limits leave nothing to draw from when the upper one is exclusive, so the shared value
    // itself is used.
    start.MinStartTime = start.MaxStartTime = 4;
    o.setActive(true);
    EXPECT_EQ(start.ActualStartTime, 4);
}

TEST_F(Visual, BackgroundRepeaterScrollsLeftAndWrapsEveryTile) {
    auto& o = SceneObject::create("Hills");
    o.transform().position({2, 1, 0});
    auto& rep = o.addComponent<BackgroundRepeater>();
    rep.scrollSpeed = 3;
    rep.tileSizeZ = 4;
    const double t0 = Time::time();
    // 200 frames of 1/60 s at speed 3 cover about 10 units, enough to wrap a tile of 4 at least
    // twice.
    for (int i = 0; i < 200; ++i) {
        h.step();
        // The shift depends on the clock alone, not on the previous position, so no error builds
        // up over the frames. At time 1.5 it is 4.5 mod 4 = 0.5, which puts x at 2 - 0.5 = 1.5.
        const double r = std::fmod(Time::time() * 3, 4.0);
        ASSERT_NEAR(o.transform().position().x, 2 - r, 1e-3) << Time::time() - t0;
        // The position stays above start minus tile, 2 - 4 = -2, and returns to the start when the
        // shift reaches a whole tile.
        ASSERT_GT(o.transform().position().x, -2.0f - 1e-4f);
        ASSERT_LE(o.transform().position().x, 2.0f);
        ASSERT_FLOAT_EQ(o.transform().position().y, 1);
    }
    rep.tileSizeZ = 0; // no tile: it stays at its start
    h.step();
    EXPECT_EQ(o.transform().position(), (Vec3{2, 1, 0}));
}

TEST_F(Visual, CleanersRemoveTheirObjectAtTheEndOfTheFrame) {
    auto& spark = SceneObject::create("Spark");
    auto& ps = spark.addComponent<ParticleSystem>();
    // 0.2 s of emission and a particle life of 0.1 s end well within the second simulated below.
    ps.settings().duration = 0.2f;
    ps.settings().looping = false;
    ps.settings().startLifetime = 0.1f;
    ps.play();
    // A Ref turns false once its object is destroyed, so it can be tested afterwards, when the
    // plain reference `spark` must no longer be used.
    Ref<SceneObject> sparkRef(&spark);
    auto& cleaner = spark.addComponent<ParticleSystemCleaner>();
    int seen = 0;
    cleaner.ResetEvent(); // drops other subscribers, keeps itself
    cleaner.ParticleSystemDone.subscribe([&](KivUtils::Events::ParticleSystemEvent&) { ++seen; });
    h.advanceSeconds(1);
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(sparkRef);

    auto& pop = SceneObject::create("Pop");
    Ref<SceneObject> popRef(&pop);
    auto& tc = pop.addComponent<TweenCleaner>();
    // Frames alone do not trigger this cleaner; the object goes only after its event is
    // dispatched.
    h.step();
    EXPECT_TRUE(popRef);
    // Capturing the cleaner by reference works because its object lives until this very callback
    // dispatches the event.
    tweenDelay(0.1).onComplete([&tc] { tc.dispatchEvent(); });
    h.advanceSeconds(0.2);
    EXPECT_FALSE(popRef);
}

TEST_F(Visual, LayerPinsPutRenderersBack) {
    auto& o = SceneObject::create("Cloud");
    auto& r = o.addComponent<SpriteRenderer>();
    auto& pin = o.addComponent<RendererLayer>();
    auto& line = SceneObject::create("Rope");
    auto& lr = line.addComponent<LineRenderer>();
    auto& linePin = line.addComponent<LineRendererLayer>();
    linePin.sortingLayer = "UI";
    h.step();
    EXPECT_EQ(r.sortingLayerName(), "Default"); // an empty layer pins nothing
    EXPECT_EQ(lr.sortingLayerName(), "UI");
    pin.sortingLayer = "Background";
    // Plays the part of other code changing the layer. The pin writes its own layer back at the
    // next frame.
    r.sortingLayerName("Default");
    h.step();
    EXPECT_EQ(r.sortingLayerName(), "Background");
}

TEST_F(Visual, TweenCallbackHelperPassesWhatItWasGiven) {
    auto& o = SceneObject::create("Helper");
    auto& helper = o.addComponent<TweenCallbackHelper>();
    helper.dispatchWithSceneObject(); // no subscribers: nothing
    std::vector<std::string> seen;
    helper.TweenEventSceneObject.subscribe([&](SceneObject& s) { seen.push_back("obj:" + s.name()); });
    helper.TweenEventString.subscribe([&](const std::string& s) { seen.push_back("text:" + s); });
    helper.TweenEventTarget.subscribe(
        [&](TweenCallbackHelper& t) { seen.push_back("helper:" + t.sceneObject().name()); });
    auto& other = SceneObject::create("Other");
    // Without an argument the helper passes its own object, which gives "obj:Helper"; the next
    // call passes the given one instead.
    helper.dispatchWithSceneObject();
    helper.dispatchWithSceneObject(&other);
    helper.dispatchWithString("gata");
    helper.dispatchWithCurrent();
    // Each dispatch reaches only the event of its own kind. The first call of the test left no
    // entry, so nothing is held back for later subscribers.
    EXPECT_EQ(seen, (std::vector<std::string>{"obj:Helper", "obj:Other", "text:gata", "helper:Helper"}));
}

TEST_F(Visual, ActualFontSizeFollowsTheSizeAutoSizingChose) {
    auto& canvas = ui::createCanvas("Canvas");
    // The long text does not fit a 300 by 40 box at size 30, so automatic sizing has to choose
    // something smaller.
    Label& l = ui::createLabel(canvas.sceneObject(), "Un răspuns foarte lung care nu încape pe un rând",
                               nullptr, 30, {300, 40});
    l.autoSizing(true);
    l.fontSizeMin(8);
    l.fontSizeMax(30);
    auto& size = l.sceneObject().addComponent<ActualFontSize>();
    h.step();
    EXPECT_LT(size.FontSize, 30);
    EXPECT_FLOAT_EQ(size.FontSize, l.fontSizeUsed());
    // Two letters fit at the maximum, so the size must go back up to 30 and not stay at the
    // smaller value.
    l.text("Da");
    h.step();
    EXPECT_FLOAT_EQ(size.FontSize, 30);
}

TEST_F(Visual, FloatingTextFliesUpAndRight) {
    // Without gravity, the upward movement checked below depends only on the launch and not on how
    // long the test runs.
    Physics2D::gravity({0, 0});
    auto& t =
        FloatingText::makeFloatingText("+1", {0, 0, 0}, Color::yellow(), "Fonts/LiberationSans-Regular");
    EXPECT_EQ(t.name(), "floatingT");
    EXPECT_EQ(t.getComponent<TextMesh>()->text(), "+1");
    EXPECT_EQ(t.getComponent<TextMesh>()->color(), Color::yellow());
    h.step(10);
    EXPECT_GT(t.transform().position().x, 0);
    EXPECT_GT(t.transform().position().y, 0);
    // An unknown font gives a warning in the log and does not make the call throw.
    FloatingText::makeFloatingText("+2", {0, 0, 0}, Color::white(), "Fonts/NoSuchFont");
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Fonts/NoSuchFont not found"));
}

} // namespace
