#include "UiGallery.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/Camera.h"
#include "gfx/LineRenderer.h"
#include "gfx/ParticleSystem.h"
#include "gfx/SortingLayers.h"
#include "gfx/SpriteMask.h"
#include "gfx/SpriteRenderer.h"
#include "ui/Gallery.h"

namespace {

using namespace platform;

SpriteRenderer& addSprite(Scene& scene, const std::string& name, SpritePtr sprite, Vec3 position, const std::string& layer,
                          int order, Color color = Color::white()) {
    auto& object = scene.createObject(name);
    object.transform().localPosition(position);
    auto& r = object.addComponent<SpriteRenderer>();
    r.sprite(std::move(sprite));
    r.sortingLayerName(layer);
    r.sortingOrder(order);
    r.color(color);
    return r;
}

SpritePtr verticalGradient(Color top, Color bottom) {
    PixelImage image{1, 64, std::vector<std::uint8_t>(64 * 4)};
    for (int y = 0; y < 64; ++y) {
        const Color c = math::lerp(top, bottom, float(y) / 63.0f);
        const std::uint8_t px[4] = {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255), 255};
        std::copy(px, px + 4, &image.rgba[image.offset(0, y)]);
    }
    return Sprite::create(Texture::fromImage(std::move(image), "gradient"), {0.5f, 0.5f}, 1);
}

void buildWorld(Scene& scene) {
    // The product configuration lists these; a configuration without them still draws in this order.
    for (const char* layer : {"Layer1", "Layer2", "Layer3", "Foreground"}) SortingLayers::add(layer);

    auto& cameraObject = scene.createObject("Main Camera");
    cameraObject.tag("MainCamera");
    cameraObject.transform().localPosition({0, 0, -10});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize(3.6f);
    camera.fixedAspect(16.0f / 9.0f); // the authored picture at every window size
    camera.backgroundColor(Color::fromBytes(40, 44, 52));

    // A gradient made in code, stretched over the view.
    auto& background = addSprite(scene, "Background", verticalGradient(Color::fromBytes(200, 225, 245), Color::fromBytes(245, 240, 220)),
                                 {0, 0, 0}, "Default", -100);
    background.transform().localScale({12.8f, 7.2f / 64.0f, 1});

    // Sorting: on Layer1 the higher order is on top; Layer2 beats every order of Layer1.
    const SpritePtr white = Sprite::create(Texture::solid(Color::white()), {0.5f, 0.5f}, 1);
    const Color colours[3] = {Color::fromBytes(220, 50, 50), Color::fromBytes(50, 170, 70), Color::fromBytes(50, 90, 210)};
    for (int i = 0; i < 3; ++i) {
        auto& r = addSprite(scene, "Square" + std::to_string(i), white, {-5.0f + 0.45f * float(i), 1.8f - 0.45f * float(i), 0},
                            "Layer1", 2 - i, colours[i]);
        r.transform().localScale({1.2f, 1.2f, 1});
    }
    auto& top = addSprite(scene, "TopSquare", white, {-4.1f, 1.2f, 0}, "Layer2", -10, Color(1, 0.85f, 0.1f, 0.8f));
    top.transform().localScale({0.8f, 0.8f, 1});
    top.transform().localEulerAngles({0, 0, 30});

    // A picture from the resources: as it is, half gray, fully gray, turned and mirrored.
    const SpritePtr flower = Sprite::load("Gallery/flower", {0.5f, 0.5f}, 50);
    const float amounts[3] = {0, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        auto& r = addSprite(scene, "Flower" + std::to_string(i), flower, {-1.8f + 1.5f * float(i), 2.0f, 0}, "Layer1", 0);
        if (i > 0) {
            r.sharedMaterial(Material::create(Shader::find("Sprites/KIVGrayScale")));
            r.material()->setFloat("_EffectAmount", amounts[i]);
        }
    }
    auto& turned = addSprite(scene, "FlowerTurned", flower, {2.7f, 2.0f, 0}, "Layer1", 0, Color(1, 1, 1, 0.7f));
    turned.transform().localEulerAngles({0, 0, 45});
    turned.flipX(true);

    // A mask: the stripes show only inside its rectangle, which a line outlines.
    auto& maskObject = scene.createObject("Mask");
    maskObject.transform().localPosition({4.6f, 1.6f, 0});
    maskObject.addComponent<SpriteMask>().size({2.2f, 1.4f});
    auto& striped = addSprite(scene, "Masked", Sprite::load("Gallery/stripes", {0.5f, 0.5f}, 32), {4.9f, 1.4f, 0}, "Layer1", 0);
    striped.maskInteraction(MaskInteraction::VisibleInsideMask);
    auto& outline = maskObject.addComponent<LineRenderer>();
    outline.useWorldSpace(false);
    outline.setPositions({{-1.1f, -0.7f, 0}, {-1.1f, 0.7f, 0}, {1.1f, 0.7f, 0}, {1.1f, -0.7f, 0}, {-1.1f, -0.7f, 0}});
    outline.width(0.05f);
    outline.color(Color::fromBytes(30, 30, 30));
    outline.sortingLayerName("Layer2");

    // A zigzag line whose colour runs from start to end (the lower part of the screen holds the widgets).
    auto& line = scene.createObject("Zigzag").addComponent<LineRenderer>();
    std::vector<Vec3> zigzag;
    for (int i = 0; i <= 8; ++i) zigzag.push_back({-2.0f + 0.55f * float(i), (i % 2 ? 0.35f : 0.0f), 0});
    line.setPositions(zigzag);
    line.width(0.06f);
    line.startColor(Color::fromBytes(200, 40, 120));
    line.endColor(Color::fromBytes(40, 120, 200));
    line.sortingLayerName("Layer1");

    // Particles rising from a point, with a fixed seed so frames are reproducible.
    auto& emitter = scene.createObject("Sparks");
    emitter.transform().localPosition({-0.4f, -1.8f, 0});
    auto& sparks = emitter.addComponent<ParticleSystem>();
    auto& s = sparks.settings();
    s.emissionRate = 40;
    s.startLifetime = 1.5f;
    s.startSpeed = 1.2f;
    s.startSize = 0.18f;
    s.endSizeFactor = 0.3f;
    s.startColor = Color::fromBytes(255, 140, 20);
    s.spreadDegrees = 70;
    s.gravity = {0, -0.8f};
    s.seed = 7;
    sparks.sortingLayerName("Layer3");
}

} // namespace

void buildUiGallery(Scene& scene) {
    buildWorld(scene);
    // The UI toolkit's widgets and the text mesh are added here.
    platform::ui::buildUiGalleryWidgets(scene);
}
