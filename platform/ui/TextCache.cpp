/*
 * Turns text parameters into a layout and then into one picture, redoing each stage only when the
 * parameters differ from the stored ones. layout() can run alone; update() builds on it, renders
 * every visible run, unites their boxes and blends them into a canvas. The two stages share the
 * stored parameters but have separate validity flags, so a layout-only call cannot make an
 * outdated picture look current.
 */
#include "ui/TextCache.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint64_t g_total = 0;

bool sameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.overflow == b.overflow && a.width == b.width && a.height == b.height &&
           a.lineSpacing == b.lineSpacing;
}
// Leaves alpha out, so a fade of the base colour still compares equal and keeps the picture.
bool sameRgb(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Straight-alpha "over" of a white-glyph picture tinted with `c` at (x, y) into `dst`.
void blend(PixelImage& dst, const PixelImage& src, int x0, int y0, Color c) {
    for (int y = 0; y < src.height; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= dst.height) continue;
        for (int x = 0; x < src.width; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst.width) continue;
            // Only the glyph picture's alpha is read, as coverage; the colour comes entirely from
            // the tint.
            float sa = src.rgba[src.offset(x, y) + 3] / 255.0f * c.a;
            if (sa <= 0) continue;
            std::uint8_t* d = &dst.rgba[dst.offset(dx, dy)];
            float da = d[3] / 255.0f;
            // The result is above 0 here because sa is, so mix() can divide by it. White at sa =
            // 0.5 over opaque black gives oa = 1 and a channel of 0.5, stored as 128.
            float oa = sa + da * (1 - sa);
            auto mix = [&](float s, std::uint8_t dv) {
                return std::uint8_t(
                    std::clamp((s * sa + dv / 255.0f * da * (1 - sa)) / oa, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            d[0] = mix(c.r, d[0]);
            d[1] = mix(c.g, d[1]);
            d[2] = mix(c.b, d[2]);
            d[3] = std::uint8_t(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}
} // namespace

bool TextRenderParams::operator==(const TextRenderParams& o) const {
    return text == o.text && font == o.font && richText == o.richText && sameSettings(settings, o.settings) &&
           autoSize == o.autoSize && minSize == o.minSize && maxSize == o.maxSize &&
           sameRgb(color, o.color) && outlineColor == o.outlineColor && outline == o.outline;
}

std::uint64_t TextCache::totalRasterizations() {
    return g_total;
}

const TextLayout& TextCache::layout(const TextRenderParams& p) {
    if (_layoutValid && p == _params) return _layout;
    _params = p;
    // New parameters outdate the picture as well. Without this, update() would see equal
    // parameters after a layout-only call and keep the old texture.
    _valid = false;
    _layoutValid = true;
    _layout = {};
    // The empty layout is cached too. The returned reference is to the member, so a later call
    // with other parameters changes what it shows.
    if (!p.font) return _layout;
    RichText rich = parseRichText(p.text, p.richText);
    TextSettings s = p.settings;
    if (p.autoSize)
        s.fontSize =
            float(fitFontSize(rich, *p.font, s, int(std::lround(p.minSize)), int(std::lround(p.maxSize))));
    _layout = layoutText(rich, *p.font, s);
    return _layout;
}

bool TextCache::update(const TextRenderParams& p) {
    if (_valid && p == _params) return false;
    layout(p);
    // Has to follow layout(), which clears the flag whenever the parameters are new.
    _valid = true;
    ++_count;
    ++g_total;
    if (!p.font || _layout.runs.empty()) {
        // Nothing to draw drops the texture but still returns true, since the picture did change.
        _texture.reset();
        return true;
    }
    Font& font = *p.font;
    // Pictures of the runs, then the union of their boxes.
    struct Piece {
        PixelImage img, outline;
        float x, y;
        Color color;
    };
    std::vector<Piece> pieces;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const LaidRun& r : _layout.runs) {
        if (r.text.find_first_not_of(' ') == std::string::npos) continue;
        Piece pc;
        pc.img = font.render(r.text, r.pixelSize, r.style);
        if (pc.img.empty()) continue;
        pc.x = r.x;
        // The layout gives baselines, while pictures are placed by their top edge, which lies one
        // ascent higher.
        pc.y = r.baseline - font.metrics(r.pixelSize, r.style).ascent;
        pc.color = r.color.value_or(p.color);
        // A run's own colour keeps its alpha in the picture. The base colour is drawn opaque
        // because its alpha is not part of the cached parameters.
        if (r.color)
            pc.color.a = r.color->a;
        else
            pc.color.a = 1;
        if (p.outline > 0)
            pc.outline = font.render(r.text, r.pixelSize, {r.style.bold, r.style.italic, p.outline});
        // The outline widens the glyph box by its thickness on every side, so the outlined picture
        // starts that much further left and up.
        float o = float(p.outline);
        x0 = std::min(x0, pc.x - o);
        y0 = std::min(y0, pc.y - o);
        x1 = std::max(x1, pc.x - o + float(std::max(pc.img.width + 2 * p.outline, pc.outline.width)));
        y1 = std::max(y1, pc.y - o + float(std::max(pc.img.height + 2 * p.outline, pc.outline.height)));
        pieces.push_back(std::move(pc));
    }
    if (pieces.empty()) {
        _texture.reset();
        return true;
    }
    // Rounding outwards keeps partly covered edge pixels: a box from -2.4 to 10.2 starts at -3 and
    // is 11 + 3 = 14 pixels wide. The origin can be negative when text sticks out of its box.
    int ox = int(std::floor(x0)), oy = int(std::floor(y0));
    PixelImage canvas;
    // Drawing back-ends refuse larger textures; what lies beyond is cut off.
    constexpr int MaxSide = 8192;
    canvas.width = std::clamp(int(std::ceil(x1)) - ox, 1, MaxSide);
    canvas.height = std::clamp(int(std::ceil(y1)) - oy, 1, MaxSide);
    canvas.rgba.assign(std::size_t(canvas.width) * std::size_t(canvas.height) * 4, 0);
    // All outlines go down before any glyphs, so one run's outline cannot cover the letters of its
    // neighbour.
    if (p.outline > 0)
        for (auto& pc : pieces) {
            Color oc = p.outlineColor;
            // A half-transparent run gets an equally faint outline.
            oc.a *= pc.color.a;
            blend(canvas, pc.outline, int(std::lround(pc.x)) - p.outline - ox,
                  int(std::lround(pc.y)) - p.outline - oy, oc);
        }
    for (auto& pc : pieces)
        blend(canvas, pc.img, int(std::lround(pc.x)) - ox, int(std::lround(pc.y)) - oy, pc.color);
    _origin = {float(ox), float(oy)};
    // An existing texture object is refilled rather than replaced.
    if (_texture)
        _texture->setImage(std::move(canvas));
    else
        _texture = Texture::fromImage(std::move(canvas), "text");
    return true;
}

} // namespace platform
