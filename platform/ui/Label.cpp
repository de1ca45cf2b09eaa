/*
 * Measures text and draws it as a cached picture. Drawing and the queries on lines, links and font
 * size build their parameters in params at the canvas scale k and share one TextCache; its results
 * are in pixels, with y running down from the top of the box, so they are divided by k or flipped
 * to match local units. The preferred sizes are worked out separately, without k, and the getters
 * return what the calculateLayoutInput methods last stored.
 */
#include "ui/Label.h"

#include "gfx/Renderer.h"
#include "ui/Canvas.h"
#include "ui/DrawUtil.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float oneLine(Font* font, std::string_view text, float size, bool rich) {
    if (!font) return 0;
    TextSettings s;
    s.fontSize = size;
    s.wrap = false;
    return layoutText(parseRichText(text, rich), *font, s).width;
}
int outlinePixels(float width, float fontPx) {
    // A width of 0.2 at 40 pixels gives 0.2 * 40 * 0.25 = 2 pixels. A width above zero gets at
    // least 1, so a thin outline does not vanish at small sizes.
    return width > 0 ? std::max(1, int(std::lround(width * fontPx * 0.25f))) : 0;
}
} // namespace

float TextStyle::calcWidth(std::string_view text) const {
    FontPtr f = font ? font : Font::defaultFont();
    return oneLine(f.get(), text, fontSize, richText);
}

FontPtr Label::resolvedFont() const {
    // A missing default font is reported once per label, not every frame.
    if (!_font && !_fontMissing) {
        _font = Font::defaultFont();
        // After a failed lookup the label stays without a font until one is set, which clears this
        // flag.
        _fontMissing = !_font;
    }
    return _font;
}

float Label::oneLineWidth() const {
    if (_measuredSize != _fontSize || _measuredText != _text) {
        _measuredText = _text;
        _measuredSize = _fontSize;
        _measuredWidth = oneLine(resolvedFont().get(), _text, _fontSize, _rich);
    }
    return _measuredWidth;
}

TextRenderParams Label::params(float k) {
    TextRenderParams p;
    p.text = _text;
    p.font = resolvedFont();
    p.richText = _rich;
    Rect r = rectTransform().rect();
    p.settings.fontSize = _fontSize * k;
    p.settings.alignment = _alignment;
    p.settings.wrap = _wrap;
    p.settings.overflow = _overflow;
    // Rounding to whole pixels gives widths of 100.2 and 100.4 at scale 1 the same parameters; a
    // negative size becomes 0.
    p.settings.width = std::max(0.0f, std::round(r.width * k));
    p.settings.height = std::max(0.0f, std::round(r.height * k));
    p.settings.lineSpacing = _lineSpacing * k;
    p.autoSize = _autoSize;
    p.minSize = _minSize * k;
    p.maxSize = _maxSize * k;
    p.color = color();
    p.outlineColor = _outlineColor;
    // With automatic sizing the outline is based on the maximum size, since the size that fits is
    // known only after the layout.
    p.outline = outlinePixels(_outlineWidth, (_autoSize ? _maxSize : _fontSize) * k);
    return p;
}

float Label::pixelScale() const {
    // The canvas scale, not the element's own: a growing or shrinking button stretches
    // its text picture instead of rasterising it again every frame.
    Canvas* c = rectTransformOf(sceneObject()).canvas();
    float k = c ? c->rootCanvas().scaleFactor() : 1;
    // Callers divide by this value, so a scale of zero or less is replaced by 1.
    return k > 0 ? k : 1;
}

const TextLayout& Label::currentLayout(float& k) {
    // Handed back so that callers can convert pixels: a laid-out size of 48 at k = 1.5 is a font
    // size of 32.
    k = pixelScale();
    return _cache.layout(params(k));
}

float Label::fontSizeUsed() {
    float k;
    const TextLayout& l = currentLayout(k);
    return l.fontSize / k;
}

int Label::lineCount() {
    float k;
    return int(currentLayout(k).lines.size());
}

bool Label::isTruncated() {
    float k;
    return currentLayout(k).truncated;
}

int Label::findLinkAt(Vec2 screen) {
    float k;
    const TextLayout& l = currentLayout(k);
    RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    Vec2 local = rt.screenToLocal(screen);
    // Flips y and scales to the layout's pixels: with the rectangle's top at 50 and k = 2, a local
    // y of 40 becomes (50 - 40) * 2 = 20.
    Vec2 box{(local.x - r.x) * k, (r.yMax() - local.y) * k};
    for (const LaidRun& run : l.runs) {
        // A negative index marks a run that belongs to no link.
        if (run.link < 0) continue;
        const LaidLine& line = l.lines[std::size_t(run.line)];
        if (box.x >= run.x && box.x <= run.x + run.width && box.y >= line.top &&
            box.y <= line.top + line.height)
            return run.link;
    }
    return -1;
}

std::string Label::linkIdAt(Vec2 screen) {
    int i = findLinkAt(screen);
    if (i < 0) return {};
    // The layout supplies only an index, so the id is read from a new parse of the same text with
    // the same rich-text setting.
    auto rich = parseRichText(_text, _rich);
    return std::size_t(i) < rich.links.size() ? rich.links[std::size_t(i)] : std::string();
}

void Label::calculateLayoutInputHorizontal() {
    _prefWidth = oneLineWidth();
}

void Label::calculateLayoutInputVertical() {
    FontPtr f = resolvedFont();
    if (!f) {
        _prefHeight = 0;
        return;
    }
    // Reads the rectangle's present width, so a wrapping label needs its width assigned before
    // this call. Without wrapping the width plays no part and is passed as 0.
    float width = _wrap ? std::max(0.0f, rectTransform().rect().width) : 0;
    // Layout runs every frame; the height is laid out again only when its inputs change.
    HeightKey key{_text, f.get(), _fontSize, width, _lineSpacing, _wrap, _rich};
    if (key == _heightKey) return;
    _heightKey = key;
    TextSettings s;
    s.fontSize = _fontSize;
    s.wrap = _wrap;
    s.width = width;
    s.lineSpacing = _lineSpacing;
    _prefHeight = layoutText(parseRichText(_text, _rich), *f, s).height;
}

void Label::drawGraphic(Renderer& renderer, float inheritedAlpha) {
    Color c = drawColor(inheritedAlpha);
    if (c.a <= 0 || _text.empty()) return;
    RectTransform& rt = rectTransform();
    float k = pixelScale();
    _cache.update(params(k));
    const TexturePtr& tex = _cache.texture();
    if (!tex) return;
    Rect r = rt.rect();
    Vec2 o = _cache.origin();
    float w = float(tex->width()) / k, h = float(tex->height()) / k;
    // The origin is measured down from the top, while the rectangle needs its lower edge: with the
    // top at 50, k = 2, an origin y of 10 and a picture 40 pixels high, that is 50 - 5 - 20 = 25.
    Rect local{r.x + o.x / k, r.yMax() - o.y / k - h, w, h};
    QuadDraw q = ui::quadFor(rt.localToScreen(), local);
    q.texture = tex.get();
    // Colours are baked in; only the alpha (and the state tint) applies here.
    Color t = tint();
    // Using the red, green and blue of c here would multiply the label's own colour in a second
    // time.
    q.tint = {t.r, t.g, t.b, c.a};
    bool clip = _cache.layout().clipToBox;
    if (clip) renderer.pushClip(rt.screenRect());
    ui::drawCutToClip(renderer, q);
    // Must match the push above, or whatever is drawn next would be cut to this label's box.
    if (clip) renderer.popClip();
}

} // namespace platform
