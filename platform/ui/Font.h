#pragma once
// A TrueType font family from the resources (regular face, with bold, italic and bold
// italic faces found next to it by name, else drawn by the rasteriser's synthetic styles).
// Sizes are in pixels per em. Measuring and rasterising go through the TrueType back-end;
// widths are cached per face, size and text.

#include "gfx/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Font;
using FontPtr = std::shared_ptr<Font>;

struct FontStyle {
    bool bold = false;
    bool italic = false;
    int outline = 0; // pixels around the glyphs (rasterising only)
    bool operator==(const FontStyle&) const = default;
};

struct LineMetrics {
    float ascent = 0;     // baseline to the top of the line
    float descent = 0;    // baseline to the bottom (positive)
    float lineHeight = 0; // baseline to baseline
};

class Font {
public:
    // "Fonts/LiberationSans-Regular" (the .ttf extension is optional). A missing or unreadable
    // font logs the error "Font not found: <path>" (or the reader's message) and returns null.
    static FontPtr load(std::string_view resourcePath);
    // Liberation Sans, which covers the Romanian letters; null (with the error) when missing.
    static FontPtr defaultFont();
    static constexpr const char* DefaultFontPath = "Fonts/LiberationSans-Regular";
    static void clearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return _name; }

    // Width in pixels of UTF-8 text on one line.
    float measure(std::string_view utf8, int pixelSize, FontStyle style = {});
    LineMetrics metrics(int pixelSize, FontStyle style = {});
    // White glyphs with their coverage as alpha, the top row at the line's top. Empty for
    // empty text.
    PixelImage render(std::string_view utf8, int pixelSize, FontStyle style = {});

    // Back-end calls made so far (benchmarks and cache tests).
    static std::uint64_t measureCalls();
    static std::uint64_t renderCalls();

    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string name);

private:
    std::unique_ptr<Impl> _impl;
    std::string _name;
};

} // namespace platform
