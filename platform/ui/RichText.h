#pragma once
// Rich-text markup: <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N> (pixels),
// <size=N%> or <size=+N>/<size=-N> (relative), <link="id">...</link>, and <br>. Tags nest;
// an unknown tag, a bad value or a closing tag without its opening one is shown as text.
// Without rich text the whole string is shown as it stands.

#include "core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RichRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color; // none: the label's colour
    float sizeScale = 1;        // of the label's font size ...
    float sizeAbsolute = 0;     // ... unless this is above 0 (pixels)
    float sizeOffset = 0;       // added to the size (relative tags)
    int link = -1;              // index into RichText::links
    bool operator==(const RichRun&) const = default;
};

struct RichText {
    std::vector<RichRun> runs;
    std::vector<std::string> links; // link ids in order of appearance
    std::string plain() const;      // the visible text
};

RichText parseRichText(std::string_view text, bool richText = true);
// "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name (red, blue, ...).
std::optional<Color> parseColor(std::string_view value);

} // namespace platform
