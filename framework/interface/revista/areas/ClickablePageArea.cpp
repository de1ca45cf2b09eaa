/*
 * Gives one rectangle of a spread its picture, its hit box and its reactions to the pointer.
 * InitArea must come first with a rectangle of positive size: it centres the object, adds the
 * overlay and sizes the collider from the overlay's sprite. The start step then subscribes to the
 * object's mouse events, and from there the handler turns pointer messages into the area's own
 * events and the tint. Two flags steer the handler: one shuts it off, the other silences the
 * events but leaves the tint working.
 */
#include "interface/revista/areas/ClickablePageArea.h"

#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "io/Resources.h"
#include "physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::VirtualRevista::Areas::Metadata::AreaRect;

namespace {

constexpr float PIXELS_PER_UNIT = 100;

// A sprite of exactly width x height world units cut from the plain texture. A texture too
// small for a large area is drawn at fewer pixels a unit rather than refused.
platform::SpritePtr overlaySprite(float width, float height) {
    // A texture that is missing or fails to load is replaced by a plain white one, so an area
    // still gets its overlay and tint.
    platform::TexturePtr texture;
    if (platform::Resources::resolveResource(ClickablePageArea::RECT_TEXTURE, {"png"}))
        texture = platform::Texture::load(ClickablePageArea::RECT_TEXTURE);
    if (!texture) texture = platform::Texture::solid(platform::Color::white(), 64, 64);
    // The scale is the largest that fits both sides, up to 100. A 64 x 64 texture for 10 x 2 units
    // gives min(100, 6.4, 32) = 6.4, so 64 x 12.8 pixels are cut and the sprite still measures 10
    // x 2 units. Width and height are divisors here and must not be zero.
    float ppu = PIXELS_PER_UNIT;
    ppu = std::min(ppu, float(texture->width()) / width);
    ppu = std::min(ppu, float(texture->height()) / height);
    const platform::Rect pixels{0, 0, std::min(float(texture->width()), width * ppu),
                                std::min(float(texture->height()), height * ppu)};
    return platform::Sprite::create(texture, pixels, {0.5f, 0.5f}, ppu);
}

} // namespace

void ClickablePageArea::InitArea(const AreaRect& rect, std::string metadata) {
    _metadata = std::move(metadata);
    // The sprite's pivot is its middle, so the object goes to the rectangle's centre: x 2, y 1,
    // width 4, height 2 gives (4, 2).
    transform().position({rect.x + rect.width / 2, rect.y + rect.height / 2, 0});
    auto& renderer = sceneObject().addComponent<platform::SpriteRenderer>();
    renderer.sprite(overlaySprite(rect.width, rect.height));
    renderer.sortingLayerName("Default");
    renderer.sortingOrder(1);
    renderer.color({0, 0, 0, 0});
    AreaRenderer = &renderer;
    // Taking the sprite's own size keeps the hit box equal to what is drawn; the rectangle serves
    // only if there is no sprite.
    const platform::Vec2 size =
        renderer.sprite() ? renderer.sprite()->size() : platform::Vec2{rect.width, rect.height};
    sceneObject().addComponent<platform::BoxCollider2D>(size);
}

void ClickablePageArea::start() {
    sceneObject().getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
        this, &ClickablePageArea::OnBookAreaClick);
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void ClickablePageArea::ShowOverlay(bool show) {
    if (AreaRenderer) AreaRenderer->color(show ? OverlayColorVector : platform::Color{0, 0, 0, 0});
}

// The tint follows OVER and EXIT even when OverrideMouseEvents holds the events back; a click
// leaves it as it is.
void ClickablePageArea::OnBookAreaClick(platform::SceneObject*, MouseEventType type) {
    switch (type) {
    case MouseEventType::EXIT:
        if (!CaptureEvents) return;
        if (!OverrideMouseEvents) OnAreaExit.raise();
        ShowOverlay(false);
        break;
    case MouseEventType::OVER:
        if (!CaptureEvents) return;
        if (!OverrideMouseEvents) OnAreaOver.raise(_metadata);
        ShowOverlay(true);
        break;
    case MouseEventType::CLICK:
        if (CaptureEvents && !OverrideMouseEvents) OnAreaClick.raise(_metadata);
        break;
    default:
        break;
    }
}
