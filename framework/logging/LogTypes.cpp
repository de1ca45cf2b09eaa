/*
 * Turns numbers into log text with std::to_chars, which ignores the locale and gives the shortest
 * digits that read back to the same value.
 */
#include "logging/LogTypes.h"

#include <charconv>

namespace KivUtils::Common::Logging {
namespace {
template <class T> std::string toChars(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}
} // namespace

std::string shortestNumberText(long long value) { return toChars(value); }
std::string shortestNumberText(unsigned long long value) { return toChars(value); }
std::string shortestNumberText(double value) { return toChars(value); }
// Kept apart from double: 0.1f reads "0.1" here, but would show extra digits if widened first.
std::string shortestNumberText(float value) { return toChars(value); }

} // namespace KivUtils::Common::Logging
