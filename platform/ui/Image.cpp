#include "ui/Image.h"

#include "gfx/Renderer.h"
#include "ui/Canvas.h"
#include "ui/DrawUtil.h"
#include "ui/RectTransform.h"

namespace platform {

namespace {
Vec2 nativeSize(const Sprite& s) {
    float ppu = s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100;
    return s.rect().size() * (100 / ppu);
}
} // namespace

void Image::setNativeSize() {
    if (!_sprite) return;
    rectTransform().size(nativeSize(*_sprite));
}

float Image::preferredWidth() const {
    return _sprite ? nativeSize(*_sprite).x : 0;
}
float Image::preferredHeight() const {
    return _sprite ? nativeSize(*_sprite).y : 0;
}

void Image::drawGraphic(Renderer& renderer, float inheritedAlpha) {
    Color c = drawColor(inheritedAlpha);
    if (c.a <= 0) return;
    RectTransform& rt = rectTransform();
    Rect local = rt.rect();
    if (_sprite && preserveAspect && local.width > 0 && local.height > 0) {
        Vec2 n = _sprite->rect().size();
        if (n.x > 0 && n.y > 0) {
            float k = std::min(local.width / n.x, local.height / n.y);
            Vec2 sz = n * k;
            local = {local.x + (local.width - sz.x) / 2, local.y + (local.height - sz.y) / 2, sz.x, sz.y};
        }
    }
    QuadDraw q = ui::quadFor(rt.localToScreen(), local);
    q.tint = c;
    if (_sprite) {
        q.texture = _sprite->texture().get();
        q.source = _sprite->rect();
    }
    ui::drawCutToClip(renderer, q);
}

} // namespace platform
