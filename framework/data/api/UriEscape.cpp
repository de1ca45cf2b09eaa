/*
 * Escapes text for a URI byte by byte, so a character stored as several bytes becomes several
 * escapes.
 */
#include "data/api/UriEscape.h"

namespace KivUtils::Data::API {

std::string EscapeDataString(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                          b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High four bits first: "+" is 0x2B, so this adds "2" and the next line "B".
            out += hex[b >> 4];
            out += hex[b & 0x0f];
        }
    }
    return out;
}

} // namespace KivUtils::Data::API
