/*
 * Looks an alignment up by name with a linear scan over a fixed table, after folding the input to
 * lower case.
 */
#include "ui/TextAnchor.h"

#include <cctype>
#include <string>

namespace platform {

std::optional<TextAnchor> textAnchorFromName(std::string_view name) {
    std::string n;
    for (char c : name)
        n += char(std::tolower(static_cast<unsigned char>(c)));
    // Keys must be lower case to match. One-sided names are centred on the other axis: "Top"
    // becomes "top" and gives UpperCenter, "Left" gives MiddleLeft. The whole name has to match,
    // so "top left" with a space finds nothing.
    static const std::pair<const char*, TextAnchor> names[] = {
        {"upperleft", TextAnchor::UpperLeft},       {"topleft", TextAnchor::UpperLeft},
        {"uppercenter", TextAnchor::UpperCenter},   {"top", TextAnchor::UpperCenter},
        {"upperright", TextAnchor::UpperRight},     {"topright", TextAnchor::UpperRight},
        {"middleleft", TextAnchor::MiddleLeft},     {"left", TextAnchor::MiddleLeft},
        {"middlecenter", TextAnchor::MiddleCenter}, {"center", TextAnchor::MiddleCenter},
        {"middleright", TextAnchor::MiddleRight},   {"right", TextAnchor::MiddleRight},
        {"lowerleft", TextAnchor::LowerLeft},       {"bottomleft", TextAnchor::LowerLeft},
        {"lowercenter", TextAnchor::LowerCenter},   {"bottom", TextAnchor::LowerCenter},
        {"lowerright", TextAnchor::LowerRight},     {"bottomright", TextAnchor::LowerRight},
    };
    for (auto& [k, v] : names)
        if (n == k) return v;
    return std::nullopt;
}

} // namespace platform
