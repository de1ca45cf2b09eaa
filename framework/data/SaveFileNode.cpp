/*
 * Gives typed access to one entry of a SaveFile, identified by its key. A node keeps no value:
 * each read looks the key up in the document again, and each assignment replaces the entry there.
 * Scalars are stored as JSON strings and parsed back on reading, while real JSON numbers and
 * booleans are also understood. Nothing here writes to storage; that takes a Flush of the file.
 */
#include "data/SaveFileNode.h"

#include "data/SaveFile.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KivUtils::Data {
namespace {

template <class T> std::string shortest(T value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A node's text: strings as they are, other scalars in their JSON form.
std::string textOf(const platform::Json& node) {
    if (node.isString()) return node.asString();
    // A null reads as empty text; arrays and objects read as their JSON.
    if (node.isNull() || node.isArray() || node.isObject()) return node.isNull() ? "" : node.dump();
    return node.asString();
}

} // namespace

std::string SaveFileNode::floatText(float value) { return shortest(value); }
std::string SaveFileNode::doubleText(double value) { return shortest(value); }

double SaveFileNode::parseDouble(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts a leading minus but not a plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: " +1.5 " gives 1.5, but "1.5x" gives 0.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return 0.0;
    return value;
}

std::int64_t SaveFileNode::parseLong(std::string_view text) {
    std::string_view t = trimmed(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "12.9" stops at the point and fails this test; the fallback then parses it as a double and
    // cuts it to 12, and "-3.7" to -3.
    if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return value;
    // A decimal text reads as its integer part.
    double d = parseDouble(text);
    // Converting a double beyond the 64-bit range is undefined, so limits just inside 2^63 (about
    // 9.22e18) turn such values into 0.
    if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
    return static_cast<std::int64_t>(d);
}

bool SaveFileNode::parseBool(std::string_view text) {
    std::string_view t = trimmed(text);
    if (equalsNoCase(t, "true")) return true;
    if (equalsNoCase(t, "false")) return false;
    // Any other non-empty text is true, even "0" or "no". The untrimmed text is tested, so a
    // single space is true as well.
    return !text.empty();
}

// The pointer leads into the document, so it is fetched for each operation and not kept.
const platform::Json* SaveFileNode::node() const {
    return _file->_curSaveFile ? _file->_curSaveFile->find(_key) : nullptr;
}

bool SaveFileNode::exists() const { return node() != nullptr; }

void SaveFileNode::store(platform::Json value) { _file->set(_key, std::move(value)); }

// A missing entry reads as empty text and is not created, unlike in the numeric and boolean reads.
std::string SaveFileNode::Value() const {
    auto* n = node();
    return n ? textOf(*n) : std::string();
}

std::int64_t SaveFileNode::AsLong() {
    auto* n = node();
    if (!n) {
        // Reading creates the entry, so HasFlag returns true for this key afterwards.
        store(platform::Json("0"));
        return 0;
    }
    if (n->isNumber() || n->isBool()) return n->asInt();
    return parseLong(textOf(*n));
}

int SaveFileNode::AsInt() {
    auto v = AsLong();
    // Values that do not fit become 0 instead of being clamped: "3000000000" reads as 0.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return 0;
    return static_cast<int>(v);
}

double SaveFileNode::AsDouble() {
    auto* n = node();
    if (!n) {
        store(platform::Json("0"));
        return 0.0;
    }
    if (n->isNumber() || n->isBool()) return n->asDouble();
    return parseDouble(textOf(*n));
}

float SaveFileNode::AsFloat() { return static_cast<float>(AsDouble()); }

bool SaveFileNode::AsBool() {
    auto* n = node();
    if (!n) {
        store(platform::Json("false"));
        return false;
    }
    // A JSON number is judged by its value, while text goes by the rules of parseBool.
    if (n->isBool() || n->isNumber()) return n->asBool();
    return parseBool(textOf(*n));
}

SaveFileNode& SaveFileNode::operator=(std::string_view text) {
    store(platform::Json(text));
    return *this;
}
// Stored as text, so 5 becomes the JSON string "5".
SaveFileNode& SaveFileNode::operator=(int value) {
    store(platform::Json(shortest(value)));
    return *this;
}
SaveFileNode& SaveFileNode::operator=(std::int64_t value) {
    store(platform::Json(shortest(value)));
    return *this;
}
SaveFileNode& SaveFileNode::operator=(float value) {
    store(platform::Json(floatText(value)));
    return *this;
}
SaveFileNode& SaveFileNode::operator=(double value) {
    store(platform::Json(doubleText(value)));
    return *this;
}
SaveFileNode& SaveFileNode::operator=(bool value) {
    store(platform::Json(value ? "true" : "false"));
    return *this;
}
// Stored as it is, so numbers, arrays and objects keep their JSON type here.
SaveFileNode& SaveFileNode::operator=(const platform::Json& node) {
    store(node);
    return *this;
}

} // namespace KivUtils::Data
