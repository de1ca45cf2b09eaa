/*
 * Turns one JSON node into a FieldValue by switching on the field's type and filling only the
 * members that type uses. Small helpers return an empty optional when a node has the wrong shape,
 * and their caller supplies the wording; failures travel back as text, without the position in the
 * document. Theme names are resolved first, and only then is a font looked up in the resources.
 * Pictures and sounds have no theme names and are looked up as written.
 */
#include "layout/internal/Values.h"

#include "io/Json.h"
#include "io/Resources.h"
#include "layout/Theme.h"

#include <cmath>
#include <cstdio>

namespace platform::layout_internal {

namespace {

Failure fail(std::string what) {
    return Failure{std::move(what)};
}

// Infinity and NaN count as no number. A NaN let through would pass tests written as f < 0 || f >
// 1, because each comparison with it is false.
std::optional<float> number(const Json& n) {
    if (!n.isNumber()) return std::nullopt;
    const double d = n.asDouble();
    if (!std::isfinite(d)) return std::nullopt;
    return float(d);
}

// All or nothing: one bad item voids the whole array. With min 2 and max 3, [1, 2] gives two
// floats while [1, "a"] gives nothing, so callers may index below min freely and must ask size()
// about the rest.
std::optional<std::vector<float>> numbers(const Json& n, std::size_t min, std::size_t max) {
    if (!n.isArray() || n.size() < min || n.size() > max) return std::nullopt;
    std::vector<float> out;
    for (const Json& item : n.items()) {
        auto f = number(item);
        if (!f) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}

// Gives -1 for a character that is no hex digit, so the caller has to test before combining
// digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* const ColorExpected = "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\", an array of 3 or 4 numbers "
                                  "from 0 to 1, or a theme colour name";

// A lone number sets all four sides. An object sets only the sides it names and the others keep
// RectOffset's defaults, so an empty object is accepted too.
Result<RectOffset> sides(const Json& n) {
    if (auto f = number(n)) return RectOffset{*f, *f, *f, *f};
    const char* expected = "expected a number or an object with any of left, right, top, bottom";
    if (!n.isObject()) return fail(expected);
    RectOffset out;
    for (const auto& m : n.members()) {
        auto f = number(m.value);
        float* side = m.key == "left"     ? &out.left
                      : m.key == "right"  ? &out.right
                      : m.key == "top"    ? &out.top
                      : m.key == "bottom" ? &out.bottom
                                          : nullptr;
        // The name is judged before the value, so a misspelled side holding a bad value is
        // reported as unknown.
        if (!side) return fail("unknown side '" + m.key + "'; " + expected);
        if (!f) return fail("side '" + m.key + "': expected a number");
        *side = *f;
    }
    return out;
}

bool meets(float f, Constraint c) {
    switch (c) {
    case Constraint::Positive:
        return f > 0;
    case Constraint::NonNegative:
        return f >= 0;
    case Constraint::None:
        break;
    }
    return true;
}

// The trailing space lets the word stand directly before a noun, as in "expected a positive whole
// number"; without a constraint nothing is added.
std::string constraintText(Constraint c) {
    return c == Constraint::Positive ? "positive " : c == Constraint::NonNegative ? "non-negative " : "";
}

// Three choices a, b, c read "a, b or c"; a single one stands alone, and an empty list gives empty
// text.
std::string choiceList(const std::vector<std::string>& choices) {
    std::string out;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i) out += i + 1 == choices.size() ? " or " : ", ";
        out += choices[i];
    }
    return out;
}

} // namespace

// Escapes in one pass over the source characters, so the '~' of an inserted "~1" is not escaped
// again: "a/b~c" becomes "/a~1b~0c".
std::string pointerPart(std::string_view name) {
    std::string out = "/";
    for (char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string pointerPart(std::size_t index) {
    return "/" + std::to_string(index);
}

bool pictureExists(std::string_view path) {
    return !path.empty() && Resources::resolveResource(path, {"png", "jpg", "jpeg"}).has_value();
}
bool fontExists(std::string_view path) {
    return !path.empty() && Resources::resolveResource(path, {".ttf"}).has_value();
}
bool soundExists(std::string_view path) {
    return !path.empty() && Resources::resolveResource(path, {"wav", "ogg", "flac"}).has_value();
}

Result<Color> readColorLiteral(const Json& node) {
    if (node.isString()) {
        const std::string s = node.asString();
        // Seven or nine characters are '#' plus three or four digit pairs. Testing the length
        // first keeps s[0] and the indexing in the loop inside the string.
        if (s.size() != 7 && s.size() != 9) return fail(ColorExpected);
        if (s[0] != '#') return fail(ColorExpected);
        // Alpha starts at 255, so the short form is opaque.
        int bytes[4] = {0, 0, 0, 255};
        // Pair i sits at characters 1 + 2i and 2 + 2i. In "#FF8000" pair 1 is "80", giving 8 * 16
        // + 0 = 128.
        for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) return fail(ColorExpected);
            bytes[i] = hi * 16 + lo;
        }
        return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    auto v = numbers(node, 3, 4);
    if (!v) return fail(ColorExpected);
    // Parts outside the range are refused, not clamped.
    for (float f : *v)
        if (f < 0 || f > 1) return fail("expected colour parts from 0 to 1");
    return Color((*v)[0], (*v)[1], (*v)[2], v->size() == 4 ? (*v)[3] : 1.0f);
}

Result<FieldValue> readValue(const Json& node, const FieldInfo& field, const Theme* theme) {
    FieldValue out;
    switch (field.type) {
    case FieldType::Bool:
        if (!node.isBool()) return fail("expected true or false");
        out.b = node.asBool();
        return out;
    case FieldType::Int: {
        auto f = node.isNumber() ? std::optional<double>(node.asDouble()) : std::nullopt;
        // 3.0 passes as whole and 3.5 does not. NaN fails the floor comparison and infinity fails
        // the 1e9 limit, which also keeps the cast below within range.
        if (!f || std::floor(*f) != *f || std::fabs(*f) > 1e9 || !meets(float(*f), field.constraint))
            return fail("expected a " + constraintText(field.constraint) + "whole number");
        out.i = std::int64_t(*f);
        return out;
    }
    case FieldType::Number: {
        auto f = number(node);
        if (!f || !meets(*f, field.constraint))
            return fail("expected a " + constraintText(field.constraint) + "number");
        out.f = *f;
        return out;
    }
    case FieldType::Text:
    case FieldType::Path:
        if (!node.isString()) return fail("expected a text");
        out.s = node.asString();
        return out;
    case FieldType::Vec2: {
        auto v = numbers(node, 2, 2);
        if (!v) return fail("expected an array of 2 numbers");
        if (!meets((*v)[0], field.constraint) || !meets((*v)[1], field.constraint))
            return fail("expected an array of 2 " + constraintText(field.constraint) + "numbers");
        out.v = {(*v)[0], (*v)[1], 0};
        return out;
    }
    case FieldType::Vec23: {
        auto v = numbers(node, 2, 3);
        if (!v) return fail("expected an array of 2 or 3 numbers");
        // Two numbers leave z at 0.
        out.v = {(*v)[0], (*v)[1], v->size() == 3 ? (*v)[2] : 0.0f};
        return out;
    }
    case FieldType::Scale: {
        // One number scales x and y alike and leaves z at 1, so 2 gives {2, 2, 1}.
        if (auto f = number(node)) {
            out.v = {*f, *f, 1};
            return out;
        }
        auto v = numbers(node, 2, 2);
        if (!v) return fail("expected a number or an array of 2 numbers");
        out.v = {(*v)[0], (*v)[1], 1};
        return out;
    }
    case FieldType::Color: {
        // Text without a leading '#' is taken as a theme name, so "FF8000" is reported as an
        // unknown colour. Empty text falls through to the literal reader, which refuses its
        // length. With a null theme every name is unknown.
        if (node.isString() && !node.asString().empty() && node.asString()[0] != '#') {
            const std::string name = node.asString();
            auto c = theme ? theme->color(name) : std::nullopt;
            if (!c) return fail("unknown colour '" + name + "': not a colour of " + Theme::File);
            out.c = *c;
            return out;
        }
        auto c = readColorLiteral(node);
        if (!c) return fail(c.error());
        out.c = *c;
        return out;
    }
    case FieldType::Sides: {
        auto s = sides(node);
        if (!s) return fail(s.error());
        out.sides = *s;
        return out;
    }
    case FieldType::Stretch: {
        // Only true is taken here; false goes on to sides(), which refuses it as neither number
        // nor object.
        if (node.isBool() && node.asBool()) {
            out.b = true;
            return out;
        }
        auto s = sides(node);
        // The message from sides() is replaced because it would not mention that true is allowed
        // as well.
        if (!s)
            return fail(
                "expected true or the insets: a number or an object with any of left, right, top, bottom");
        // Set for insets too, so b tells that stretching was asked for in either form.
        out.b = true;
        out.sides = *s;
        return out;
    }
    case FieldType::Font: {
        if (!node.isString() || node.asString().empty())
            return fail("expected a font: a theme font name or a font path");
        const std::string name = node.asString();
        // A theme font wins over a resource path of the same text; text the theme doesn't know is
        // tried as a path.
        if (auto path = theme ? theme->font(name) : std::nullopt)
            out.s = *path;
        else
            out.s = name;
        if (!fontExists(out.s)) {
            // Unresolved text without a slash may have been meant as a theme name, so the message
            // covers both readings. Text with a slash is reported as a missing path.
            if (out.s == name && name.find('/') == std::string::npos)
                return fail("unknown font '" + name + "': not a font of " + Theme::File +
                            " nor a font in the resources");
            return fail("missing font '" + out.s + "'");
        }
        return out;
    }
    case FieldType::TextSize: {
        // Text is looked up as a theme name and not parsed, so "24" in quotes fails unless the
        // theme has a size of that name.
        if (node.isString()) {
            auto size = theme ? theme->textSize(node.asString()) : std::nullopt;
            if (!size)
                return fail("unknown text size '" + node.asString() + "': not a text size of " + Theme::File);
            out.f = *size;
            return out;
        }
        auto f = number(node);
        if (!f || *f <= 0) return fail("expected a text size: a positive number or a theme text size name");
        out.f = *f;
        return out;
    }
    case FieldType::Picture:
    case FieldType::Sound: {
        const bool picture = field.type == FieldType::Picture;
        if (!node.isString() || node.asString().empty())
            return fail(picture ? "expected a picture's resource path" : "expected a sound's resource path");
        // Keeps the path as written, not the file it resolves to; the lookup below only proves
        // that it exists.
        out.s = node.asString();
        if (picture ? !pictureExists(out.s) : !soundExists(out.s))
            return fail((picture ? "missing picture '" : "missing sound '") + out.s + "'");
        return out;
    }
    case FieldType::Alignment: {
        // Used for the message alone; textAnchorFromName decides what is accepted, so this list
        // must be kept in step with it.
        static const std::vector<std::string> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
        auto a = node.isString() ? textAnchorFromName(node.asString()) : std::nullopt;
        if (!a) return fail("expected an alignment: one of " + choiceList(names));
        out.choice = int(*a);
        return out;
    }
    case FieldType::Points: {
        const char* expected = "expected an array of points ([x, y] or [x, y, z])";
        if (!node.isArray()) return fail(expected);
        // Stops at the first bad point and names its zero-based index. An empty array is valid and
        // gives no points.
        for (std::size_t i = 0; i < node.size(); ++i) {
            auto v = numbers(node[i], 2, 3);
            if (!v) return fail("point " + std::to_string(i) + ": " + expected);
            out.points.push_back({(*v)[0], (*v)[1], v->size() == 3 ? (*v)[2] : 0.0f});
        }
        return out;
    }
    case FieldType::Choice: {
        if (node.isString())
            for (std::size_t i = 0; i < field.choices.size(); ++i)
                if (node.asString() == field.choices[i]) {
                    // The stored number is the position in field.choices, so reordering that list
                    // changes what a choice means to its reader. The match is exact, including
                    // case.
                    out.choice = int(i);
                    return out;
                }
        return fail("expected one of " + choiceList(field.choices));
    }
    }
    // Reached only when the type matches no case, since each case returns.
    return fail("unreadable value");
}

} // namespace platform::layout_internal
