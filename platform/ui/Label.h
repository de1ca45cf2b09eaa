#pragma once
// A rich-text label in a UI rectangle: font, size, colour, nine alignments, word wrapping,
// overflow handling, automatic sizing between a minimum and maximum size so that the text
// fits, an outline, links, and its one-line width for layout and measuring. The picture is
// rasterised again only when what it shows changes.

#include "ui/Font.h"
#include "ui/Graphic.h"
#include "ui/LayoutInterfaces.h"
#include "ui/TextCache.h"

#include <string>
#include <string_view>

namespace platform {

class Label : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return _text; }
    void text(std::string t) { _text = std::move(t); }
    // Null: the default font (loaded on first use).
    FontPtr font() const { return resolvedFont(); }
    void font(FontPtr f) {
        _font = std::move(f);
        _fontMissing = false;
    }
    float fontSize() const { return _fontSize; }
    void fontSize(float s) { _fontSize = s; }
    TextAnchor alignment() const { return _alignment; }
    void alignment(TextAnchor a) { _alignment = a; }
    bool wordWrapping() const { return _wrap; }
    void wordWrapping(bool w) { _wrap = w; }
    TextOverflow overflow() const { return _overflow; }
    void overflow(TextOverflow o) { _overflow = o; }
    bool autoSizing() const { return _autoSize; }
    void autoSizing(bool a) { _autoSize = a; }
    float fontSizeMin() const { return _minSize; }
    void fontSizeMin(float s) { _minSize = s; }
    float fontSizeMax() const { return _maxSize; }
    void fontSizeMax(float s) { _maxSize = s; }
    bool richText() const { return _rich; }
    void richText(bool r) { _rich = r; }
    float lineSpacing() const { return _lineSpacing; }
    void lineSpacing(float s) { _lineSpacing = s; }
    // Outline: width as a fraction of the font size (0 none .. 1 very thick).
    Color outlineColor() const { return _outlineColor; }
    void outlineColor(Color c) { _outlineColor = c; }
    float outlineWidth() const { return _outlineWidth; }
    void outlineWidth(float w) { _outlineWidth = w; }

    // Width of the text on one line at the label's font size, in canvas units.
    float oneLineWidth() const;
    // The size automatic sizing chose at the last layout (the font size without it).
    float fontSizeUsed();
    // The visible lines at the current rectangle.
    int lineCount();
    bool isTruncated();

    // Link under a screen point: its index among the text's links, or -1; its id, or empty.
    int findLinkAt(Vec2 screen);
    std::string linkIdAt(Vec2 screen);

    // Times this label has been rasterised.
    std::uint64_t rasterizeCount() const { return _cache.rasterizeCount(); }

    void drawGraphic(Renderer& renderer, float inheritedAlpha) override;

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    float preferredWidth() const override { return _prefWidth; }
    float preferredHeight() const override { return _prefHeight; }

private:
    FontPtr resolvedFont() const;
    float pixelScale() const;
    TextRenderParams params(float pixelScale);
    const TextLayout& currentLayout(float& scale);

    std::string _text;
    mutable FontPtr _font;
    mutable bool _fontMissing = false;
    float _fontSize = 36;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    TextOverflow _overflow = TextOverflow::Overflow;
    bool _autoSize = false;
    float _minSize = 18, _maxSize = 72;
    bool _rich = true;
    float _lineSpacing = 0;
    Color _outlineColor = Color::black();
    float _outlineWidth = 0;
    TextCache _cache;
    float _prefWidth = 0, _prefHeight = 0;
    struct HeightKey {
        std::string text;
        const Font* font = nullptr;
        float size = -1, width = -1, lineSpacing = 0;
        bool wrap = false, rich = false;
        bool operator==(const HeightKey&) const = default;
    };
    HeightKey _heightKey;
    // One-line measurement, kept while the text and size stay.
    mutable std::string _measuredText;
    mutable float _measuredSize = -1;
    mutable float _measuredWidth = 0;
};

// A font and size for measuring texts without a label.
struct TextStyle {
    FontPtr font; // null: the default font
    float fontSize = 36;
    bool richText = true;
    // Width in pixels of `text` on one line.
    float calcWidth(std::string_view text) const;
};

} // namespace platform
