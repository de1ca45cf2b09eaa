/*
 * Exercises image sizing, tweens, touch input and event system creation on live widgets. The tests
 * use the fixture's canvas and harness, so a canvas already exists when each body starts. Where
 * input or time matters, the test moves the harness on by hand before it reads the result.
 */
#include "UiTestSupport.h"

#include "gfx/Sprite.h"
#include "ui/EventSystem.h"
#include "ui/UiTweens.h"

using namespace platform;

namespace {

using Extras = uitest::UiFixture;

TEST_F(Extras, SetNativeSizeUsesTheSpritePixels) {
    Image& img = ui::createImage(root(), "pic");
    img.sprite(Sprite::create(Texture::solid(Color::red(), 64, 32), {0.5f, 0.5f}, 100));
    img.setNativeSize();
    EXPECT_EQ(img.rectTransform().size(), (Vec2{64, 32}));
    img.sprite(Sprite::create(Texture::solid(Color::red(), 64, 32), {0.5f, 0.5f}, 50)); // 2x at 50 per unit
    img.setNativeSize();
    EXPECT_EQ(img.rectTransform().size(), (Vec2{128, 64}));
}

TEST_F(Extras, AnchoredPositionAndColourTweensReachTheirEnds) {
    Image& img = ui::createImage(root(), "pic", Color::white(), {10, 10});
    ui::tweenAnchoredPosition(img.rectTransform(), {100, -50}, 0.5);
    ui::tweenColor(img, Color(1, 1, 1, 0), 0.5);
    // Running 0.1 s past the 0.5 s duration shows that both tweens stop on their end values
    // instead of overshooting.
    h.advanceSeconds(0.6);
    EXPECT_EQ(img.rectTransform().anchoredPosition(), (Vec2{100, -50}));
    EXPECT_FLOAT_EQ(img.color().a, 0);
}

TEST_F(Extras, TouchesClickLikeThePointer) {
    Button& b = ui::createButton(root(), "Da");
    place(rectTransformOf(b.sceneObject()), {0, 0}, {100, 40});
    int clicks = 0;
    b.onClick.subscribe([&] { ++clicks; });
    h.touchDown(0, {20, 20});
    // A frame between down and up lets the press be processed before the release arrives.
    h.step();
    h.touchUp(0, {20, 20});
    h.step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::current()->isPointerOverGameObject()); // a lifted finger hovers nothing
}

TEST_F(Extras, OneEventSystemPerSceneCreatedOnDemand) {
    EventSystem& first = EventSystem::getOrCreate();
    // A second canvas must reuse the existing event system, not add another.
    ui::createCanvas("Second");
    EXPECT_EQ(&EventSystem::getOrCreate(), &first);
    EXPECT_EQ(h.scenes().activeScene().componentsOfType<EventSystem>().size(), 1u);
}

} // namespace
