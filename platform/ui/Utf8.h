#pragma once
// Stepping through UTF-8 text by letters (code points).

#include <cstddef>
#include <string_view>

namespace platform::utf8 {

// Bytes of the letter that starts with `lead` (1 for a stray continuation byte).
inline std::size_t letterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Start of the letter before byte offset `pos`.
inline std::size_t previousLetter(std::string_view s, std::size_t pos) {
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80)
        --pos;
    return pos;
}

inline std::size_t letterCount(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace platform::utf8
