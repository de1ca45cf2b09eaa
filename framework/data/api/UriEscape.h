#pragma once
#include <string>
#include <string_view>

namespace KivUtils::Data::API {

// Percent-encodes every byte outside the URI unreserved set (A-Z a-z 0-9 - . _ ~), with
// upper-case hexadecimal digits: "+", "/" and "=" become %2B, %2F and %3D.
std::string EscapeDataString(std::string_view text);

} // namespace KivUtils::Data::API
