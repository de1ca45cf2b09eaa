/*
 * Draws a sprite or a plain coloured rectangle as quads. drawGraphic stops when the final alpha is
 * zero or less, then takes one of two paths: a sprite with a border goes to drawSliced, which
 * emits up to nine quads, and anything else becomes a single quad, shrunk first when the aspect is
 * to be kept. Both paths work in the rectangle's local units and convert to the screen before
 * clipping. The preferred sizes and setNativeSize share one calculation, so they agree.
 */
#include "ui/Image.h"

#include "gfx/Renderer.h"
#include "ui/Canvas.h"
#include "ui/DrawUtil.h"
#include "ui/RectTransform.h"

#include <cmath>

namespace platform {

namespace {
Vec2 nativeSize(const Sprite& s) {
    // A density of zero or less counts as 100, which avoids dividing by zero. A sprite 64 pixels
    // wide at 200 pixels per unit gives 64 * 100 / 200 = 32 units.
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
    if (_sprite && _sprite->border() != Sprite::Border{}) {
        drawSliced(renderer, local, c);
        return;
    }
    if (_sprite && preserveAspect && local.width > 0 && local.height > 0) {
        Vec2 n = _sprite->rect().size();
        if (n.x > 0 && n.y > 0) {
            // The smaller ratio makes both sides fit: a 100 x 50 picture in a 200 x 200 rectangle
            // gets k = min(2, 4) = 2, so it is drawn 200 x 100 with 50 units free above and below.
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

void Image::drawSliced(Renderer& renderer, Rect local, Color color) {
    const Sprite& s = *_sprite;
    const Sprite::Border b = s.border();
    const Rect src = s.rect();
    // Border pixels in local units, at the canvas's reference of 100 pixels per unit; borders
    // wider than the rectangle shrink together so that the corners still meet.
    const float k = 100 / (s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100);
    float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
    if (left + right > local.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 give f = 0.5 and become 15 and 5, which leaves the
        // middle column no width.
        const float f = local.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > local.height && bottom + top > 0) {
        const float f = local.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {local.x, local.x + left, local.xMax() - right, local.xMax()};
    const float ys[4] = {local.y, local.y + bottom, local.yMax() - top, local.yMax()};
    // The source is cut at the unscaled border pixels even when the drawn borders shrank, so a
    // corner still shows its whole picture.
    const float us[4] = {src.x, src.x + b.left, src.xMax() - b.right, src.xMax()};
    const float vs[4] = {src.y, src.y + b.bottom, src.yMax() - b.top, src.yMax()};
    const Affine2D toScreen = rectTransform().localToScreen();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            const Rect part{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            if (cell.width <= 0 || cell.height <= 0 || part.width <= 0 || part.height <= 0) continue;
            QuadDraw q = ui::quadFor(toScreen, cell);
            if (q.rotation == 0) {
                // The parts meet at whole pixels: the software renderer cuts each one's corner
                // and size to whole pixels apart, which left one-pixel gaps at fractional edges.
                const float x0 = std::round(q.dest.x), y0 = std::round(q.dest.y);
                q.dest = {x0, y0, std::round(q.dest.xMax()) - x0, std::round(q.dest.yMax()) - y0};
                // Rounding can empty a thin cell: one from 10.1 to 10.4 ends up with width 0.
                if (q.dest.width <= 0 || q.dest.height <= 0) continue;
            }
            q.tint = color;
            q.texture = s.texture().get();
            q.source = part;
            ui::drawCutToClip(renderer, q);
        }
}

} // namespace platform
