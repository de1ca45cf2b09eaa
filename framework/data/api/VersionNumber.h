#pragma once
// A version number of two to four dot-separated non-negative integers: major, minor,
// build, revision. Versions compare component by component; a missing component is lower
// than any present one (2.1 < 2.1.0).

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace KivUtils::Data::API {

struct VersionNumber {
    int major = 0;
    int minor = 0;
    int build = -1;    // -1: missing
    int revision = -1; // -1: missing (always when build is)

    // None unless the text is exactly such a number, each component fitting in 32 bits.
    static std::optional<VersionNumber> Parse(std::string_view text);
    std::string ToString() const;

    friend auto operator<=>(const VersionNumber&, const VersionNumber&) = default;
};

} // namespace KivUtils::Data::API
