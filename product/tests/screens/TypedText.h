#pragma once
// The typing effect on rich text: the first `visible` characters of a text shown, the rest
// laid out but transparent, so that the words already written never jump to another line.
// Characters are code points outside the markup; tags are never cut.

#include <cstddef>
#include <string>
#include <string_view>

// The number of characters the text shows (its markup left out).
std::size_t visibleCharacterCount(std::string_view richText);
// The text with only its first `visible` characters showing.
std::string typedPrefix(std::string_view richText, std::size_t visible);
