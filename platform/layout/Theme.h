#pragma once
// The theme (assets/Resources/Layouts/Theme.json): fonts, text sizes and colours by name,
// named styles (partial objects of one layout kind) and the keyboard focus mark. Layouts
// name its entries; code asks it for the focus mark. Read on first use; problems are logged
// like a layout's and the entry is left out.

#include "core/Math.h"
#include "layout/ContentProblem.h"
#include "ui/FocusStyle.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Json;

class Theme {
public:
    static constexpr const char* File = "Layouts/Theme.json";
    // Text sizes of the product's screens (at 1280 x 720): questions and everything else.
    static constexpr float MinQuestionSize = 28;
    static constexpr float MinTextSize = 24;

    // The theme of the resources, read on first use (an empty theme when the file is missing).
    static const Theme& current();
    // Reads the file again (after a change of the resources folder).
    static void reload();
    // A theme from text; every problem goes to `problems` (nothing is logged).
    static Theme parse(std::string_view json, ContentProblems& problems, std::string file = File);

    Theme();
    ~Theme();
    Theme(const Theme&);
    Theme& operator=(const Theme&);

    std::optional<std::string> font(std::string_view name) const; // a resource path
    std::optional<float> textSize(std::string_view name) const;
    std::optional<Color> color(std::string_view name) const;
    // The style's object (with its "kind"), or null.
    const Json* style(std::string_view name) const;
    FocusStyle focus() const { return _focus; }

    const std::map<std::string, std::string, std::less<>>& fonts() const { return _fonts; }

private:
    std::map<std::string, std::string, std::less<>> _fonts;
    std::map<std::string, float, std::less<>> _sizes;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, std::shared_ptr<Json>, std::less<>> _styles;
    FocusStyle _focus;
};

} // namespace platform
