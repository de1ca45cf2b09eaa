#pragma once
// The pieces of a log entry: its tags, its message and the scene object it refers to.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Object;
}

namespace KivUtils::Common::Logging {

using Tags = std::vector<std::string>;
// Handed to the engine console untouched, which links the message to the object.
using Context = const platform::Object*;

// One tag. A null text is a missing tag; it stays in the list as an empty element.
struct Tag {
    std::string text;
    Tag(const char* t) : text(t ? t : "") {}
    Tag(std::string t) : text(std::move(t)) {}
    Tag(std::string_view t) : text(t) {}
};

// A message: any text or number; an absent one reads "null".
class LogText {
public:
    LogText(std::nullptr_t) {}
    LogText(std::nullopt_t) {}
    LogText(const char* text) {
        if (text) _text = text;
    }
    LogText(std::string text) : _text(std::move(text)) {}
    LogText(std::string_view text) : _text(std::string(text)) {}
    LogText(bool value) : _text(value ? "true" : "false") {}
    template <class T>
    requires(std::integral<T> || std::floating_point<T>) LogText(T value) : _text(numberText(value)) {}

    bool absent() const { return !_text; }
    // The text form; "null" for an absent message.
    std::string str() const { return _text ? *_text : std::string("null"); }

private:
    template <class T> static std::string numberText(T value);
    std::optional<std::string> _text;
};

std::string shortestNumberText(long long value);
std::string shortestNumberText(unsigned long long value);
std::string shortestNumberText(double value);
std::string shortestNumberText(float value);

template <class T> std::string LogText::numberText(T value) {
    if constexpr (std::floating_point<T>) {
        if constexpr (sizeof(T) <= sizeof(float)) return shortestNumberText(static_cast<float>(value));
        else return shortestNumberText(static_cast<double>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return shortestNumberText(static_cast<long long>(value));
    } else {
        return shortestNumberText(static_cast<unsigned long long>(value));
    }
}

} // namespace KivUtils::Common::Logging
