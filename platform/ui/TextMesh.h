#pragma once
// Text in the world, drawn among the world renderers by sorting layer and order: a box of
// `size` world units centred on the object, a font size in tenths of a world unit per em
// (size 10 is one unit), the label's alignment, wrapping, overflow and markup.

#include "gfx/WorldRenderer.h"
#include "ui/Font.h"
#include "ui/TextCache.h"

#include <string>

namespace platform {

class TextMesh : public WorldRenderer {
public:
    const std::string& text() const { return _text; }
    void text(std::string t) { _text = std::move(t); }
    const FontPtr& font() const { return _font; }
    void font(FontPtr f) { _font = std::move(f); }
    float fontSize() const { return _fontSize; }
    void fontSize(float s) { _fontSize = s; }
    Color color() const { return _color; }
    void color(Color c) { _color = c; }
    Vec2 size() const { return _size; }
    void size(Vec2 s) { _size = s; }
    TextAnchor alignment() const { return _alignment; }
    void alignment(TextAnchor a) { _alignment = a; }
    bool wordWrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;

    std::uint64_t rasterizeCount() const { return _cache.rasterizeCount(); }
    Bounds bounds() const override;

protected:
    void drawWorld(DrawContext& context) override;

private:
    std::string _text;
    FontPtr _font;
    float _fontSize = 10;
    Color _color = Color::white();
    Vec2 _size{4, 1};
    TextAnchor _alignment = TextAnchor::MiddleCenter;
    TextCache _cache;
};

} // namespace platform
