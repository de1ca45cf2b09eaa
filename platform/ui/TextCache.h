#pragma once
// The rasterised picture of one text: laid out and drawn into a texture only when what it
// shows changes (text, font, size, colour, box, alignment, wrapping, overflow, outline).
// Alpha is applied when drawing, so fades do not rasterise again.

#include "gfx/Texture.h"
#include "ui/Font.h"
#include "ui/TextLayout.h"

#include <cstdint>
#include <string>

namespace platform {

struct TextRenderParams {
    std::string text;
    FontPtr font;
    bool richText = true;
    TextSettings settings; // in pixels
    bool autoSize = false;
    float minSize = 10, maxSize = 72; // pixels
    Color color = Color::white();     // alpha ignored
    Color outlineColor = Color::black();
    int outline = 0; // pixels
    bool operator==(const TextRenderParams&) const;
};

class TextCache {
public:
    // Lays out and rasterises when `params` differ from the last ones; true when it did.
    bool update(const TextRenderParams& params);
    // Lays out only (hit tests before the first draw).
    const TextLayout& layout(const TextRenderParams& params);

    const TextLayout& layout() const { return _layout; }
    const TexturePtr& texture() const { return _texture; }
    // Where the texture's upper-left pixel sits, in pixels from the box's upper-left corner.
    Vec2 origin() const { return _origin; }
    std::uint64_t rasterizeCount() const { return _count; }
    static std::uint64_t totalRasterizations();

private:
    TextRenderParams _params;
    bool _valid = false;
    bool _layoutValid = false;
    TextLayout _layout;
    TexturePtr _texture;
    Vec2 _origin;
    std::uint64_t _count = 0;
};

} // namespace platform
