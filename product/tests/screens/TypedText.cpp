/*
 * Walks rich text from left to right, stepping over whole markup tags and whole UTF-8 characters.
 * Counting and cutting use the same two length helpers, so a count from one function fits the
 * other's limit. The cut collects a shown and a hidden string and wraps the hidden one in a fully
 * transparent colour.
 */
#include "tests/screens/TypedText.h"

#include <array>

namespace {

// The length of a markup tag the labels understand at `at`, or 0 when the '<' there is text.
std::size_t tagLength(std::string_view text, std::size_t at) {
    if (text[at] != '<') return 0;
    const auto close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    // For "<size=20>" this is "size=20", cut at the '=' to "size"; the name matches, so the length
    // is 8 - 0 + 1 = 9.
    std::string_view tag = text.substr(at + 1, close - at - 1);
    if (tag.starts_with('/')) tag.remove_prefix(1);
    tag = tag.substr(0, tag.find('='));
    static constexpr std::array<std::string_view, 6> names{"b", "i", "color", "size", "link", "br"};
    // Setting bit 0x20 lowers ASCII capitals, so "<BR>" matches "br".
    for (auto name : names)
        if (tag.size() == name.size() &&
            std::equal(tag.begin(), tag.end(), name.begin(), [](char a, char b) { return (a | 0x20) == b; }))
            return close - at + 1;
    return 0;
}

std::size_t codePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 'î' starts with 0xC3, and 0xC3 >> 5 is 6, hence 2 bytes.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1; // a stray byte counts as one character
}

bool isColorTag(std::string_view tag) {
    return tag.starts_with("<color") || tag.starts_with("</color") || tag.starts_with("<COLOR") ||
           tag.starts_with("</COLOR");
}

} // namespace

std::size_t visibleCharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (std::size_t tag = tagLength(text, at)) {
            at += tag;
            continue;
        }
        at += codePointLength(static_cast<unsigned char>(text[at]));
        ++count;
    }
    return count;
}

std::string typedPrefix(std::string_view text, std::size_t visible) {
    std::string shown, hidden;
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (std::size_t tag = tagLength(text, at)) {
            const std::string_view t = text.substr(at, tag);
            if (count < visible) shown += t;
            else if (!isColorTag(t)) hidden += t; // a colour of its own would show the hidden part
            at += tag;
            continue;
        }
        // A character cut short by the end of the text takes only the bytes that are left.
        const std::size_t n = std::min(codePointLength(static_cast<unsigned char>(text[at])), text.size() - at);
        (count < visible ? shown : hidden) += text.substr(at, n);
        at += n;
        ++count;
    }
    // Plain "abc" with a limit of 3 or more comes back unwrapped; with 1 it is "a" followed by a
    // transparent "bc".
    if (hidden.empty()) return shown;
    return shown + "<color=#00000000>" + hidden + "</color>";
}
