/*
 * Removes accents and raises case in UTF-8 text with utf8proc. Accent removal decomposes the whole
 * text, filters it and recomposes it, while upper-casing walks the input one code point at a time.
 */
#include "system/TextNormalize.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {
// utf8proc allocates its results with malloc, so they need free rather than delete.
struct FreeDeleter {
    void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};
using Owned = std::unique_ptr<utf8proc_uint8_t, FreeDeleter>;

// Returns a NUL-terminated buffer, or null when utf8proc reports an error such as invalid UTF-8.
Owned map(std::string_view text, int options) {
    utf8proc_uint8_t* out = nullptr;
    auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                          static_cast<utf8proc_ssize_t>(text.size()), &out,
                          static_cast<utf8proc_option_t>(options));
    if (n < 0) {
        std::free(out);
        return nullptr;
    }
    return Owned(out);
}
} // namespace

std::string TextNormalize::removeAccents(std::string_view text) {
    auto decomposed = map(text, UTF8PROC_DECOMPOSE);
    if (!decomposed) return std::string(text);
    // Keep every code point that is not a non-spacing mark.
    std::string kept;
    const auto* p = decomposed.get();
    while (*p) {
        utf8proc_int32_t cp = 0;
        // The length -1 means that the text ends at its NUL.
        auto len = utf8proc_iterate(p, -1, &cp);
        if (len <= 0) return std::string(text);
        // "é" has become "e" plus U+0301; the mark is dropped and the "e" stays.
        if (utf8proc_category(cp) != UTF8PROC_CATEGORY_MN) kept.append(reinterpret_cast<const char*>(p), len);
        p += len;
    }
    // Joins what decomposition split but the filter kept, such as Hangul syllables.
    auto composed = map(kept, UTF8PROC_COMPOSE);
    if (!composed) return kept;
    return reinterpret_cast<const char*>(composed.get());
}

std::string TextNormalize::toUpperInvariant(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        auto len = utf8proc_iterate(p, left, &cp);
        if (len <= 0) { // not UTF-8: the byte stays as it is
            upper += static_cast<char>(*p);
            ++p;
            --left;
            continue;
        }
        // A code point takes at most four bytes in UTF-8.
        utf8proc_uint8_t encoded[4];
        auto n = utf8proc_encode_char(utf8proc_toupper(cp), encoded);
        upper.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(n));
        p += len;
        left -= len;
    }
    return upper;
}

} // namespace platform
