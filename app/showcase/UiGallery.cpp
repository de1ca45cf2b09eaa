/*
 * Instantiates a layout and replaces its background picture with a vertical gradient computed in
 * code.
 */
#include "UiGallery.h"

#include "gfx/SpriteRenderer.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"

namespace {

using namespace platform;

SpritePtr verticalGradient(Color top, Color bottom) {
    // One pixel wide is enough, as the colour changes only with y; four bytes for each of the 64
    // rows.
    PixelImage image{1, 64, std::vector<std::uint8_t>(64 * 4)};
    for (int y = 0; y < 64; ++y) {
        // Divided by 63, not 64, so that row 0 is exactly `top` and row 63 exactly `bottom`.
        const Color c = math::lerp(top, bottom, float(y) / 63.0f);
        const std::uint8_t px[4] = {std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255),
                                    255};
        std::copy(px, px + 4, &image.rgba[image.offset(0, y)]);
    }
    return Sprite::create(Texture::fromImage(std::move(image), "gradient"), {0.5f, 0.5f}, 1);
}

} // namespace

void buildUiGallery(Scene&) {
    Layout::load(UiGalleryLayout)->instantiate(nullptr, [](SceneObject& root) {
        // A picture made in code, stretched over the view by the layout's scale.
        if (auto* background = bind<SpriteRenderer>(root, "Background"))
            background->sprite(
                verticalGradient(Color::fromBytes(200, 225, 245), Color::fromBytes(245, 240, 220)));
    });
}

SceneAssets uiGalleryAssets() {
    return layoutAssets({UiGalleryLayout}).sceneAssets();
}
