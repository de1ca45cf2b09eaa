#pragma once
// Base64 with the standard alphabet and '=' padding, no line breaks. Decoding skips ASCII
// white space (a hand-edited file may end in a line break) and refuses anything else that is
// not canonical Base64: other characters, missing or misplaced padding, non-zero spare bits.

#include "io/Bytes.h"
#include "io/Result.h"

#include <string>
#include <string_view>

namespace platform {

std::string base64Encode(ByteView bytes);
Result<Bytes> base64Decode(std::string_view text);

} // namespace platform
