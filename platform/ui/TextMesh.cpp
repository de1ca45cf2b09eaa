/*
 * Draws the text as one textured quad: drawWorld turns world sizes into pixels, hands them to the
 * text cache, and places the cached texture over the box centred on the object. The cache update
 * must come first, since texture, origin and layout are read from it afterwards.
 */
#include "ui/TextMesh.h"

#include "gfx/Renderer.h"

#include <cmath>

namespace platform {

Bounds TextMesh::bounds() const {
    Vec3 s = transform().lossyScale();
    return {transform().position(), Vec3{_size.x * std::fabs(s.x) / 2, _size.y * std::fabs(s.y) / 2, 0}};
}

void TextMesh::drawWorld(DrawContext& ctx) {
    if (_text.empty() || _color.a <= 0) return;
    if (!_font) _font = Font::defaultFont();
    if (!_font) return;
    Vec3 scale = transform().lossyScale();
    float ppu = ctx.pixelsPerUnit() * std::fabs(scale.x);
    if (ppu <= 0) return;
    TextRenderParams p;
    p.text = _text;
    p.font = _font;
    p.richText = richText;
    // A size of 10 at 100 pixels per unit gives 10 * 0.1 * 100 = 100 pixels per em.
    p.settings.fontSize = _fontSize * 0.1f * ppu;
    p.settings.alignment = _alignment;
    p.settings.wrap = wordWrapping;
    p.settings.overflow = overflow;
    p.settings.width = std::round(_size.x * ppu);
    p.settings.height = std::round(_size.y * ppu);
    p.color = _color;
    _cache.update(p);
    const TexturePtr& tex = _cache.texture();
    if (!tex) return;
    Vec2 centre = ctx.worldToScreen(transform().position());
    // Box upper-left in screen pixels (y up), then the picture's place inside it.
    Vec2 boxTopLeft{centre.x - p.settings.width / 2, centre.y + p.settings.height / 2};
    Vec2 o = _cache.origin();
    QuadDraw q;
    q.texture = tex.get();
    // The origin counts down from the box top while the screen counts up, and the quad is placed
    // by its lower edge: top 300, origin 10 and height 40 give 250.
    q.dest = {boxTopLeft.x + o.x, boxTopLeft.y - o.y - float(tex->height()), float(tex->width()),
              float(tex->height())};
    q.tint = {1, 1, 1, _color.a};
    q.rotation = transform().eulerAngles().z;
    // Rotate about the object's position.
    q.pivot = {(centre.x - q.dest.x) / q.dest.width, (centre.y - q.dest.y) / q.dest.height};
    bool clip = _cache.layout().clipToBox;
    if (clip)
        ctx.renderer.pushClip(
            {boxTopLeft.x, boxTopLeft.y - p.settings.height, p.settings.width, p.settings.height});
    ctx.renderer.drawQuad(q);
    if (clip) ctx.renderer.popClip();
}

} // namespace platform
