#pragma once
// Lays rich text out in a box: words measured with the font, lines broken at spaces (and
// inside a word only when the word alone is wider than the box), lines aligned, lines
// beyond the box dropped or ended with an ellipsis. Coordinates are pixels from the box's
// upper-left corner, y down.

#include "ui/Font.h"
#include "ui/RichText.h"
#include "ui/TextAnchor.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextSettings {
    float fontSize = 36; // pixels per em
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float width = 0;       // box; 0: no limit
    float height = 0;      // box; 0: no limit
    float lineSpacing = 0; // extra pixels between lines
};

struct LaidRun {
    std::string text;
    FontStyle style;
    int pixelSize = 0;
    std::optional<Color> color;
    int link = -1;
    float x = 0;        // left edge
    float baseline = 0; // from the box top
    float width = 0;
    int line = 0;
};

struct LaidLine {
    float top = 0;
    float height = 0;
    float ascent = 0;
    float width = 0; // without trailing spaces
};

struct TextLayout {
    std::vector<LaidRun> runs;
    std::vector<LaidLine> lines;
    float width = 0;  // widest line
    float height = 0; // all lines
    bool fits = true; // inside the box without breaking a word or dropping lines
    bool truncated = false;
    int fontSize = 0;
    bool clipToBox = false; // a line too wide for a box that truncates
};

TextLayout layoutText(const RichText& text, Font& font, const TextSettings& settings);
// The largest whole size in [minSize, maxSize] at which the text fits the box (minSize when none does).
int fitFontSize(const RichText& text, Font& font, TextSettings settings, int minSize, int maxSize);

} // namespace platform
