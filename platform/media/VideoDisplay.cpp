#include "media/VideoDisplay.h"

#include "gfx/Renderer.h"
#include "media/VideoPlayer.h"
#include "ui/DrawUtil.h"
#include "ui/RectTransform.h"

#include <algorithm>

namespace platform {

const TexturePtr& VideoDisplay::texture() {
    VideoPlayer* p = _player.get();
    if (!p || p->frame().empty()) {
        _texture.reset();
        _scaled.reset();
        return _texture;
    }
    const VideoFrame& f = p->frame();
    if (_texture && f.serial() == _serial) return _texture;
    // The frame's words are what the back-end draws: the texture shares the frame's buffer and
    // the back-end copies from it once per new picture, with no conversion in between.
    if (!_texture || _texture->width() != f.width() || _texture->height() != f.height())
        _texture = Texture::streamed(f.width(), f.height(), "video");
    _texture->stream(f.sharedPixels(), f.stride());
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
    // A picture drawn at another size than its own is scaled as it is copied to the back-end,
    // to the whole pixels the back-end would scale it to: drawing it is then a plain copy of
    // rows, and rows that repeat are copied whole (the back-end's scaler goes pixel by pixel).
    const int w = int(q.dest.width), h = int(q.dest.height);
    if (q.rotation == 0 && w > 0 && h > 0 && (w != tex->width() || h != tex->height())) {
        const VideoFrame& f = _player.get()->frame();
        if (!_scaled || _scaled->width() != w || _scaled->height() != h) {
            _scaled = Texture::streamed(w, h, "video");
            _scaledSerial = f.serial() + 1;
        }
        if (_scaledSerial != f.serial()) {
            _scaled->stream(f.sharedPixels(), f.stride(), f.width(), f.height());
            _scaledSerial = f.serial();
        }
        q.texture = _scaled.get();
    } else {
        _scaled.reset();
    }
    renderer.drawQuad(q);
}

} // namespace platform
