#pragma once
// A JSON document model. Objects keep their members in insertion order (reading and writing
// a document keeps its order; equality depends on it). Parsing never throws: it returns the
// document or the parser's message. Writing never throws either: invalid UTF-8 in a text is
// written as U+FFFD.

#include "io/Result.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

enum class JsonKind { Null, Boolean, Integer, Float, String, Array, Object };
const char* jsonKindName(JsonKind kind);

struct JsonMember;

class Json {
public:
    // Deeper documents are refused by parse, so that no walk over a tree runs out of stack.
    static constexpr int maxParseDepth = 512;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value) {
        if constexpr (std::is_signed_v<T>)
            _value = static_cast<std::int64_t>(value);
        else if (static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(INT64_MAX))
            _value = static_cast<std::int64_t>(value);
        else
            _value = static_cast<std::uint64_t>(value);
    }
    Json(double value);
    Json(float value) : Json(static_cast<double>(value)) {}
    Json(const char* text);
    Json(std::string text);
    Json(std::string_view text);
    Json(const void*) = delete; // a pointer would otherwise become a boolean
    static Json array(std::vector<Json> items = {});
    static Json object();

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    JsonKind kind() const;
    bool isNull() const { return kind() == JsonKind::Null; }
    bool isBool() const { return kind() == JsonKind::Boolean; }
    bool isNumber() const { return kind() == JsonKind::Integer || kind() == JsonKind::Float; }
    bool isString() const { return kind() == JsonKind::String; }
    bool isArray() const { return kind() == JsonKind::Array; }
    bool isObject() const { return kind() == JsonKind::Object; }

    // Lenient reads: strings holding a number or "true"/"false" (any case) convert, numbers
    // and booleans convert into each other and into their text; everything else gives the
    // fallback. Floats convert to integers by truncation when in range.
    std::string asString(std::string_view fallback = {}) const;
    std::int64_t asInt(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    float asFloat(float fallback = 0.0f) const;
    bool asBool(bool fallback = false) const;

    // Strict reads: the node must be of that kind (getDouble also takes an integer).
    Result<std::string> getString() const;
    Result<std::int64_t> getInt() const;
    Result<double> getDouble() const;
    Result<bool> getBool() const;

    // A number's text as it is written: integers in full, floats in the shortest form that
    // reads back as the same double and still reads as a float ("1.0", "0.1", "1e+20").
    // Empty for other kinds.
    std::string numberText() const;

    // Members of an object or items of an array; 0 for other kinds.
    std::size_t size() const;

    // Objects. Reading a missing member (or reading from a non-object) gives a null node.
    bool contains(std::string_view key) const;
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    const Json& operator[](std::string_view key) const;
    const std::vector<JsonMember>& members() const;
    // Replaces the member in its place or appends it; a null node becomes an object first.
    // On any other kind this is misuse (std::logic_error).
    Json& set(std::string key, Json value);
    // The member, appended as null when missing (same rules as set).
    Json& member(std::string_view key);
    bool erase(std::string_view key);

    // Arrays. Reading past the end (or from a non-array) gives a null node.
    const Json& operator[](std::size_t index) const;
    const std::vector<Json>& items() const;
    // A null node becomes an array first; other kinds are misuse (std::logic_error).
    Json& push(Json value);
    // Misuse (std::out_of_range) when there is no such item.
    Json& item(std::size_t index);

    static Result<Json> parse(std::string_view text);
    std::string dump() const;
    std::string dumpPretty(int indent = 4) const;

    friend bool operator==(const Json& a, const Json& b);

private:
    friend class JsonParser;
    std::vector<JsonMember>& objectMembers(const char* operation);
    std::vector<Json>& arrayItems(const char* operation);

    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, std::vector<Json>,
                 std::vector<JsonMember>>
        _value;
};

struct JsonMember {
    std::string key;
    Json value;
    friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

} // namespace platform
