/*
 * Implements a JSON value kept in one variant, and uses nlohmann::json to read and write text.
 * Json::parse sends the parser's events to JsonParser, which builds the tree directly; dump and
 * dumpPretty convert the tree with toOrdered and let the library print it. The as... readers
 * convert or return a fallback, the get... readers return a Failure for the wrong kind, and
 * operator[] answers a missing entry with a shared null node. set, member and push turn a null
 * into the container they need and throw on other kinds. Objects are vectors of members in
 * insertion order, so a lookup is a linear search.
 */
#include "io/Json.h"

#include "io/internal/Ascii.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

using Ordered = nlohmann::ordered_json;

// Must match the order of the alternatives in Json's variant, because the switches below compare
// these with _value.index().
enum Index { NullI, BoolI, IntI, UintI, FloatI, StringI, ArrayI, ObjectI };

// One shared constant node lets operator[] return a reference even when nothing was found, so a
// chain such as j["a"]["b"] gives null when "a" is missing.
const Json& nullNode() {
    static const Json node;
    return node;
}

std::string kindMismatch(const char* expected, JsonKind found) {
    return std::string("Expected a JSON ") + expected + ", found " + jsonKindName(found);
}

// Succeeds only when the number uses up the whole text: "12" passes, while "12abc", " 12", "+12"
// and an empty text fail, since from_chars skips neither spaces nor a plus sign.
template <class N> bool parseWhole(std::string_view text, N& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Guards the casts to int64, which are undefined outside the range. The upper bound is exclusive
// because it is 2^63, one more than the largest int64; that largest value has no exact double and
// would round up to 2^63.
bool inInt64Range(double d) {
    return std::isfinite(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
}

// nlohmann would print NaN and the infinities as null, so they get their own text here. An
// ordinary value such as 1.0 gives "1.0".
std::string floatText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return Ordered(d).dump(); // shortest round-trip form, always with a '.' or an exponent
}

// Copies the tree into the library's form, recursing once for each level of nesting.
Ordered toOrdered(const Json& node) {
    switch (node.kind()) {
    case JsonKind::Null:
        return nullptr;
    case JsonKind::Boolean:
        return node.asBool();
    case JsonKind::Integer: {
        // Unsigned values beyond the signed range are the only integers getInt refuses.
        if (auto i = node.getInt()) return *i;
        // Here the node holds an unsigned value such as 9223372036854775808. Its decimal text is
        // read back into a uint64, which always holds it.
        std::uint64_t u = 0;
        parseWhole(node.numberText(), u);
        return u;
    }
    case JsonKind::Float:
        return node.asDouble();
    case JsonKind::String:
        return *node.getString();
    case JsonKind::Array: {
        Ordered out = Ordered::array();
        for (const auto& item : node.items())
            out.push_back(toOrdered(item));
        return out;
    }
    case JsonKind::Object: {
        Ordered out = Ordered::object();
        // Keys are already unique: append to the underlying list, skipping the map's
        // linear search for an existing key (quadratic on large objects).
        auto& list = static_cast<Ordered::object_t::Container&>(out.get_ref<Ordered::object_t&>());
        list.reserve(node.size());
        for (const auto& [key, value] : node.members())
            list.emplace_back(key, toOrdered(value));
        return out;
    }
    }
    return nullptr;
}

} // namespace

// Builds our tree straight from the parser's events: no intermediate document. Private to
// this file; a friend of Json so that it can append members without a search.
class JsonParser : public nlohmann::json_sax<Ordered> {
public:
    Json root;
    std::string error;

    // In these callbacks true lets the parser go on and false stops it.
    bool null() override { return add(Json()); }
    bool boolean(bool v) override { return add(Json(v)); }
    bool number_integer(number_integer_t v) override { return add(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(Json(v)); }
    // Only the double is kept, not the spelling: 1e2 is written back as 100.0.
    bool number_float(number_float_t v, const string_t&) override { return add(Json(v)); }
    bool string(string_t& v) override { return add(Json(std::move(v))); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        // Held until the event for the value arrives; place then joins the two.
        _key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string_view what = e.what();
        if (auto close = what.find("] "); what.starts_with("[json.exception.") && close != what.npos)
            what.remove_prefix(close + 2);
        return fail("JSON " + std::string(what));
    }

private:
    // Puts a value into the innermost open container, or makes it the root when none is open, and
    // returns where it now lives so that open can keep filling it.
    Json* place(Json value) {
        if (_open.empty()) {
            root = std::move(value);
            return &root;
        }
        Open& parent = _open.back();
        if (auto* items = std::get_if<std::vector<Json>>(&parent.node->_value))
            return &items->emplace_back(std::move(value));
        // A repeated key keeps its first place and takes the last value; the index keeps
        // this linear in the number of members.
        auto& members = std::get<std::vector<JsonMember>>(parent.node->_value);
        // For {"a":1,"b":2,"a":3} the index holds a at 0 and b at 1; the second "a" finds slot 0,
        // and the result is {"a":3,"b":2}. try_emplace copies _key, which leaves it intact for the
        // move below.
        auto [slot, added] = parent.index.try_emplace(_key, members.size());
        if (!added) return &(members[slot->second].value = std::move(value));
        return &members.emplace_back(JsonMember{std::move(_key), std::move(value)}).value;
    }
    bool add(Json value) { return place(std::move(value)), true; }
    bool open(Json container) {
        // Counts the containers already open, so exactly maxParseDepth levels are accepted and the
        // next one is refused. This also bounds the recursion of toOrdered for parsed documents.
        if (static_cast<int>(_open.size()) >= Json::maxParseDepth)
            return fail("JSON nesting is deeper than " + std::to_string(Json::maxParseDepth) + " levels");
        // place runs before push_back, while the last entry is still the parent.
        _open.push_back({place(std::move(container)), {}});
        return true;
    }
    bool close() {
        _open.pop_back();
        return true;
    }
    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    struct Open {
        // Points into the parent's vector. It stays valid because the parent gets no further
        // entries, and so does not reallocate, until this container is closed and its entry
        // popped.
        Json* node;
        std::unordered_map<std::string, std::size_t> index; // member positions of an object
    };
    std::vector<Open> _open;
    std::string _key;
};

const char* jsonKindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Null:
        return "null";
    case JsonKind::Boolean:
        return "boolean";
    case JsonKind::Integer:
        return "integer";
    case JsonKind::Float:
        return "float";
    case JsonKind::String:
        return "string";
    case JsonKind::Array:
        return "array";
    case JsonKind::Object:
        return "object";
    }
    return "null";
}

Json::Json() : _value(nullptr) {}
Json::Json(std::nullptr_t) : _value(nullptr) {}
Json::Json(bool value) : _value(value) {}
Json::Json(double value) : _value(value) {}
// A null pointer still gives a string node, not a null node; std::string must not be built from a
// null pointer.
Json::Json(const char* text) : _value(std::string(text ? text : "")) {}
Json::Json(std::string text) : _value(std::move(text)) {}
Json::Json(std::string_view text) : _value(std::string(text)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::array(std::vector<Json> items) {
    Json j;
    j._value = std::move(items);
    return j;
}

Json Json::object() {
    Json j;
    j._value = std::vector<JsonMember>();
    return j;
}

// Folds the signed and unsigned alternatives into one Integer kind, so only code that looks at the
// index can tell them apart.
JsonKind Json::kind() const {
    switch (_value.index()) {
    case BoolI:
        return JsonKind::Boolean;
    case IntI:
    case UintI:
        return JsonKind::Integer;
    case FloatI:
        return JsonKind::Float;
    case StringI:
        return JsonKind::String;
    case ArrayI:
        return JsonKind::Array;
    case ObjectI:
        return JsonKind::Object;
    default:
        return JsonKind::Null;
    }
}

// Booleans and numbers are turned into text; null, arrays and objects give the fallback.
std::string Json::asString(std::string_view fallback) const {
    switch (_value.index()) {
    case StringI:
        return std::get<std::string>(_value);
    case BoolI:
        return std::get<bool>(_value) ? "true" : "false";
    case IntI:
    case UintI:
    case FloatI:
        return numberText();
    default:
        return std::string(fallback);
    }
}

std::int64_t Json::asInt(std::int64_t fallback) const {
    switch (_value.index()) {
    case IntI:
        return std::get<std::int64_t>(_value);
    case BoolI:
        return std::get<bool>(_value) ? 1 : 0;
    case FloatI: {
        double d = std::get<double>(_value);
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        return inInt64Range(d) ? static_cast<std::int64_t>(d) : fallback;
    }
    case StringI: {
        const auto& s = std::get<std::string>(_value);
        std::int64_t i = 0;
        // Tried as an integer first because a double would lose digits: "9007199254740993" would
        // turn into 9007199254740992. The second attempt accepts forms such as "1e3", which gives
        // 1000.
        if (parseWhole(s, i)) return i;
        double d = 0;
        return parseWhole(s, d) && inInt64Range(d) ? static_cast<std::int64_t>(d) : fallback;
    }
    default:
        return fallback; // null, containers, unsigned beyond the signed range
    }
}

// Integers beyond 2^53 may be rounded, because a double cannot hold each of them.
double Json::asDouble(double fallback) const {
    switch (_value.index()) {
    case IntI:
        return static_cast<double>(std::get<std::int64_t>(_value));
    case UintI:
        return static_cast<double>(std::get<std::uint64_t>(_value));
    case FloatI:
        return std::get<double>(_value);
    case BoolI:
        return std::get<bool>(_value) ? 1.0 : 0.0;
    case StringI: {
        double d = 0;
        // from_chars also reads "inf" and "nan", so the result need not be finite.
        return parseWhole(std::get<std::string>(_value), d) ? d : fallback;
    }
    default:
        return fallback;
    }
}

float Json::asFloat(float fallback) const {
    return static_cast<float>(asDouble(fallback));
}

bool Json::asBool(bool fallback) const {
    switch (_value.index()) {
    case BoolI:
        return std::get<bool>(_value);
    case IntI:
        return std::get<std::int64_t>(_value) != 0;
    case UintI:
        // The unsigned alternative holds only values beyond the signed range, so it cannot be
        // zero.
        return true;
    case FloatI:
        return std::get<double>(_value) != 0.0;
    case StringI: {
        const auto& s = std::get<std::string>(_value);
        // Only these two words count, in any case; a text such as "1" gives the fallback.
        if (internal::equalsIgnoringCase(s, "true")) return true;
        if (internal::equalsIgnoringCase(s, "false")) return false;
        return fallback;
    }
    default:
        return fallback;
    }
}

Result<std::string> Json::getString() const {
    if (auto* s = std::get_if<std::string>(&_value)) return *s;
    return Failure{kindMismatch("string", kind())};
}

Result<std::int64_t> Json::getInt() const {
    if (auto* i = std::get_if<std::int64_t>(&_value)) return *i;
    // kind() reports Integer for this alternative too, so the general message would say that an
    // integer was expected and an integer was found.
    if (_value.index() == UintI)
        return Failure{"The JSON integer " + numberText() + " does not fit 64 signed bits"};
    return Failure{kindMismatch("integer", kind())};
}

Result<double> Json::getDouble() const {
    // Accepts integers as well as floats, with the rounding of asDouble for large ones.
    if (isNumber()) return asDouble();
    return Failure{kindMismatch("number", kind())};
}

Result<bool> Json::getBool() const {
    if (auto* b = std::get_if<bool>(&_value)) return *b;
    return Failure{kindMismatch("boolean", kind())};
}

std::string Json::numberText() const {
    switch (_value.index()) {
    case IntI:
        return std::to_string(std::get<std::int64_t>(_value));
    case UintI:
        return std::to_string(std::get<std::uint64_t>(_value));
    case FloatI:
        return floatText(std::get<double>(_value));
    default:
        return {};
    }
}

std::size_t Json::size() const {
    if (auto* items = std::get_if<std::vector<Json>>(&_value)) return items->size();
    if (auto* members = std::get_if<std::vector<JsonMember>>(&_value)) return members->size();
    return 0;
}

// Works on nodes of any kind, because members() gives an empty list for everything but an object.
const Json* Json::find(std::string_view key) const {
    for (const auto& m : members())
        if (m.key == key) return &m.value;
    return nullptr;
}

Json* Json::find(std::string_view key) {
    // Casting const away is allowed here because this overload is called on a non-const node, and
    // its members are not const either.
    return const_cast<Json*>(std::as_const(*this).find(key));
}

bool Json::contains(std::string_view key) const {
    return find(key) != nullptr;
}

// Reading a missing key does not add it; member does that.
const Json& Json::operator[](std::string_view key) const {
    const Json* found = find(key);
    return found ? *found : nullNode();
}

const std::vector<JsonMember>& Json::members() const {
    static const std::vector<JsonMember> none;
    auto* m = std::get_if<std::vector<JsonMember>>(&_value);
    return m ? *m : none;
}

// Turns a null into an empty object, so a default-built Json can be filled directly. `operation`
// only names the caller in the exception.
std::vector<JsonMember>& Json::objectMembers(const char* operation) {
    if (isNull()) _value = std::vector<JsonMember>();
    if (auto* m = std::get_if<std::vector<JsonMember>>(&_value)) return *m;
    throw std::logic_error(std::string("Json::") + operation + " needs an object or null");
}

std::vector<Json>& Json::arrayItems(const char* operation) {
    if (isNull()) _value = std::vector<Json>();
    if (auto* items = std::get_if<std::vector<Json>>(&_value)) return *items;
    throw std::logic_error(std::string("Json::") + operation + " needs an array or null");
}

// A known key keeps its position and gets the new value. The returned reference points into the
// member vector, so adding another member may invalidate it.
Json& Json::set(std::string key, Json value) {
    auto& members = objectMembers("set");
    for (auto& m : members)
        if (m.key == key) return m.value = std::move(value);
    return members.emplace_back(JsonMember{std::move(key), std::move(value)}).value;
}

Json& Json::member(std::string_view key) {
    // objectMembers must run before the search: it converts a null and throws on other kinds, for
    // which find alone would just report that nothing was found.
    if (Json* found = (objectMembers("member"), find(key))) return *found;
    return set(std::string(key), Json());
}

// Returns false for anything but an object, where set and member would convert or throw.
bool Json::erase(std::string_view key) {
    auto* members = std::get_if<std::vector<JsonMember>>(&_value);
    if (!members) return false;
    return std::erase_if(*members, [&](const JsonMember& m) { return m.key == key; }) > 0;
}

// An index past the end, or a node that is not an array, gives the null node; item throws in these
// cases.
const Json& Json::operator[](std::size_t index) const {
    const auto& list = items();
    return index < list.size() ? list[index] : nullNode();
}

const std::vector<Json>& Json::items() const {
    static const std::vector<Json> none;
    auto* items = std::get_if<std::vector<Json>>(&_value);
    return items ? *items : none;
}

Json& Json::push(Json value) {
    arrayItems("push").push_back(std::move(value));
    // Returns the array itself so that calls can be chained, whereas set returns the stored value.
    return *this;
}

Json& Json::item(std::size_t index) {
    auto* items = std::get_if<std::vector<Json>>(&_value);
    if (!items || index >= items->size())
        throw std::out_of_range("Json::item: no item " + std::to_string(index));
    return (*items)[index];
}

Result<Json> Json::parse(std::string_view text) {
    JsonParser builder;
    try {
        // A callback that returned false ends the parse with false and has left its message in
        // builder.error; the half-built tree goes away with the builder. Text after the first
        // complete value is an error too.
        if (Ordered::sax_parse(text, &builder)) return std::move(builder.root);
    } catch (const std::exception& e) {
        return Failure{std::string("JSON parse failed: ") + e.what()};
    }
    return Failure{builder.error.empty() ? std::string("JSON parse failed") : builder.error};
}

std::string Json::dump() const {
    // The -1 asks for a single line and the false leaves non-ASCII characters unescaped. The
    // replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
    return toOrdered(*this).dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

std::string Json::dumpPretty(int indent) const {
    // Negative values are raised to 0 because the library takes them as a request for the one-line
    // form; 0 still breaks lines.
    return toOrdered(*this).dump(std::max(indent, 0), ' ', false, Ordered::error_handler_t::replace);
}

// Numbers compare by value across kinds, so 1 equals 1.0. Two integers compare by their text,
// which is exact and covers both signed and unsigned storage; as doubles, 9007199254740993 and
// 9007199254740992 would be equal.
bool operator==(const Json& a, const Json& b) {
    if (a.isNumber() && b.isNumber()) {
        if (a.kind() == JsonKind::Integer && b.kind() == JsonKind::Integer)
            return a.numberText() == b.numberText();
        return a.asDouble() == b.asDouble();
    }
    // Members are compared in order, so two objects with the same members in a different order are
    // not equal.
    return a._value == b._value;
}

} // namespace platform
