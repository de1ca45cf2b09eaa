/*
 * Writes each byte as two hexadecimal digits, high half first, so 0x2F becomes "2f".
 */
#include "io/Bytes.h"

namespace platform {

std::string toHex(ByteView bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace platform
