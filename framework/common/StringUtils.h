#pragma once
// Text conversions shared by the framework.

#include "system/Application.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Common {

class StringUtils {
public:
    static constexpr const char* RESOLUTION_FORMAT_ERROR =
        "Input string was in wrong format, accaptable format is for ex. 1024x768";

    static std::string resolutionToString(const platform::Resolution& rez);
    // Throws std::invalid_argument with RESOLUTION_FORMAT_ERROR unless the text is
    // <integer>x<integer>.
    static platform::Resolution stringToResolution(std::string_view rez);

    // A 32-bit integer in the usual textual form: blanks around it, an optional sign.
    static std::optional<std::int32_t> parseInt(std::string_view str);
    static bool isInt(std::string_view str) { return parseInt(str).has_value(); }
    static bool isInt(char c) { return parseInt(std::string_view(&c, 1)).has_value(); }

    static std::string Base64Encode(std::string_view plainText);
    // Throws std::invalid_argument for text that is not Base64.
    static std::string Base64Decode(std::string_view base64EncodedData);

    static std::string RemoveAccents(std::string_view text);
    static std::string NormalizeFileName(std::string_view filename);
    static std::string DetectNewLine(std::string_view originalString);
    static std::vector<std::string> WordWrap(std::string_view input, int nrChar, std::string_view lineFeed);

    static std::string trim(std::string_view text);
};

} // namespace KivUtils::Common
