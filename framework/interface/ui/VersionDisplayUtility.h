#pragma once
// The application's version ("v" + VERSION_STRING) drawn small in a corner of the screen,
// on a canvas of its own over everything else, in the corner the product configuration
// names (versionDisplayAlignment).

#include "interface/VersionDisplayAlignment.h"

#include <string>

namespace platform {
class Label;
}

namespace KivUtils::Interface::UI {

class VersionDisplayUtility {
public:
    static constexpr const char* CANVAS_NAME = "VersionCanvas";
    static constexpr const char* TEXT_NAME = "VersionText";
    static constexpr const char* FONT_PATH = "Fonts/LiberationSans-Regular";
    static constexpr int SORTING_ORDER = 9999;
    static constexpr float FONT_SIZE = 20;
    static constexpr float OUTLINE_WIDTH = 0.24f;
    // Layout units between the text and the screen's edges.
    static constexpr float MARGIN = 8;

    // Builds the label in the current scene; none (after the console error
    // "Font asset not found!") without the font.
    static platform::Label* ShowAppVersion();
    // The same for a given corner and version text.
    static platform::Label* ShowAppVersion(VersionDisplayAlignment alignment, const std::string& version);
};

} // namespace KivUtils::Interface::UI
