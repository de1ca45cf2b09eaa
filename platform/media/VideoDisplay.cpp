#include "media/VideoDisplay.h"

#include "gfx/Renderer.h"
#include "media/VideoPlayer.h"
#include "ui/DrawUtil.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {
// The alpha byte (the fourth in memory) of a pixel read as one 32-bit word.
constexpr std::uint32_t OpaqueAlpha = std::endian::native == std::endian::little ? 0xFF000000u : 0x000000FFu;
} // namespace

const TexturePtr& VideoDisplay::texture() {
    VideoPlayer* p = _player.get();
    if (!p || p->frame().empty()) {
        _texture.reset();
        return _texture;
    }
    const VideoFrame& f = p->frame();
    if (_texture && f.serial() == _serial) return _texture;
    // rgb0 rows with padding -> tight RGBA rows, both top to bottom; a picture of the same
    // size as the last one is written over it (no new buffer while the movie runs).
    auto convert = [&f](PixelImage& img) {
        for (int y = 0; y < img.height; ++y) {
            const std::uint8_t* src = f.pixels() + std::size_t(y) * f.stride();
            std::uint8_t* dst = img.rgba.data() + img.offset(0, y);
            // Two whole pixels at a time (twice as fast as one): the fourth byte of each
            // becomes an opaque alpha.
            int x = 0;
            for (; x + 1 < img.width; x += 2) {
                std::uint64_t two;
                std::memcpy(&two, src + x * 4, 8);
                two |= (std::uint64_t(OpaqueAlpha) << 32) | OpaqueAlpha;
                std::memcpy(dst + x * 4, &two, 8);
            }
            for (; x < img.width; ++x) {
                std::uint32_t px;
                std::memcpy(&px, src + x * 4, 4);
                px |= OpaqueAlpha;
                std::memcpy(dst + x * 4, &px, 4);
            }
        }
    };
    if (_texture && _texture->width() == f.width() && _texture->height() == f.height()) {
        _texture->rewriteOpaqueImage(convert);
    } else {
        PixelImage img;
        img.width = f.width();
        img.height = f.height();
        img.rgba.resize(std::size_t(img.width) * std::size_t(img.height) * 4);
        convert(img);
        _texture = Texture::fromImage(std::move(img), "video");
    }
    _serial = f.serial();
    return _texture;
}

void VideoDisplay::drawGraphic(Renderer& renderer, float inheritedAlpha) {
    Color c = drawColor(inheritedAlpha);
    if (c.a <= 0) return;
    RectTransform& rt = rectTransform();
    Rect local = rt.rect();
    const TexturePtr& tex = texture();
    Rect picture = local;
    if (tex && preserveAspect && local.width > 0 && local.height > 0) {
        float k = std::min(local.width / float(tex->width()), local.height / float(tex->height()));
        float w = tex->width() * k, h = tex->height() * k;
        picture = {local.x + (local.width - w) / 2, local.y + (local.height - h) / 2, w, h};
    }
    // Black where no picture covers the rectangle (nothing playing, or letterbox bars).
    if (!tex || picture.width < local.width - 0.5f || picture.height < local.height - 0.5f) {
        QuadDraw back = ui::quadFor(rt.localToScreen(), local);
        back.tint = Color{0, 0, 0, c.a};
        renderer.drawQuad(back);
    }
    if (!tex) return;
    local = picture;
    QuadDraw q = ui::quadFor(rt.localToScreen(), local);
    q.texture = tex.get();
    q.tint = c;
    renderer.drawQuad(q);
}

} // namespace platform
