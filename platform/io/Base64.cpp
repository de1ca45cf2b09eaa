/*
 * Turns bytes into padded Base64 text and back, keeping no state between calls. Encoding splits
 * three bytes at a time into four 6-bit digits. Decoding classifies each character through a table
 * built at compile time, collects four digits into a 24-bit group, checks the spare bits and then
 * emits one to three bytes.
 */
#include "io/Base64.h"

#include <array>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// These markers lie above 63, so a table entry is either a digit value or one of them.
constexpr std::uint8_t kInvalid = 0xFF, kSpace = 0xFE, kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> decodeTable() {
    std::array<std::uint8_t, 256> t{};
    t.fill(kInvalid);
    for (std::uint8_t i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (char c : {' ', '\t', '\r', '\n', '\f', '\v'})
        t[static_cast<unsigned char>(c)] = kSpace;
    t['='] = kPad;
    return t;
}
constexpr auto kDecode = decodeTable();

Failure invalid(const char* why, std::size_t position) {
    return Failure{"Invalid Base64: " + std::string(why) + " at position " + std::to_string(position)};
}

} // namespace

std::string base64Encode(ByteView bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        for (int shift : {18, 12, 6, 0})
            out += kAlphabet[(v >> shift) & 63];
    }
    // One or two bytes remain, and the missing ones count as zero bits. The bytes 4D 61 give v =
    // 0x4D6100, digits 19, 22 and 4, hence "TWE=".
    if (std::size_t rest = bytes.size() - i) {
        std::uint32_t v = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

Result<Bytes> base64Decode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0, padding = 0;
    bool finished = false; // a padded group ends the data
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        std::uint8_t code = kDecode[static_cast<unsigned char>(text[pos])];
        if (code == kSpace) continue;
        if (code == kInvalid) return invalid("unexpected character", pos);
        if (finished || (padding > 0 && code != kPad)) return invalid("data after the padding", pos);
        if (code == kPad) {
            // A byte needs two digits, so padding can only take the third and fourth place of a
            // group.
            if (inGroup < 2) return invalid("misplaced padding", pos);
            ++padding;
            group <<= 6;
        } else {
            group = group << 6 | code;
        }
        if (++inGroup < 4) continue;
        // Padding shifted in zeros, so whatever is set here came from the last real digit. "TWF="
        // leaves 0x40 in the low byte and is refused, where "TWE=" leaves 0.
        if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF)))
            return invalid("non-zero bits before the padding", pos);
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
        finished = padding > 0;
        group = 0;
        inGroup = 0;
    }
    if (inGroup != 0) return Failure{"Invalid Base64: the length is not a multiple of 4"};
    return out;
}

} // namespace platform
