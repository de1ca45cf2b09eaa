#pragma once
// Unicode normalisation of UTF-8 text.

#include <string>
#include <string_view>

namespace platform {

class TextNormalize {
public:
    // Decomposes (NFD), drops non-spacing marks, recomposes (NFC): "ăîșțâ" -> "aista".
    // Invalid UTF-8 is returned unchanged.
    static std::string removeAccents(std::string_view text);
    // Every letter in upper case by the Unicode case tables, the same on every system and in
    // every locale: "ăbcé" -> "ĂBCÉ", "șț" -> "ȘȚ". Bytes that are not valid UTF-8 are kept.
    static std::string toUpperInvariant(std::string_view text);
};

} // namespace platform
