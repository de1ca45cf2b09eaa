/*
 * Splits marked-up text into runs of one style. Characters collect in a pending string, and a tag
 * that changes the style first flushes that string as a run under the old style. Open tags are
 * kept as counters and stacks, so the innermost colour, size or link applies and closing it
 * restores the one outside. Tags that are malformed or not understood stay in the text as written.
 */
#include "ui/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace platform {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    // The length check keeps a lone quote from being treated as both the opening and the closing
    // one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The whole string has to be a number, so "12a" fails instead of giving 12.
bool parseNumber(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// The styles open at the current position. Bold and italic are counters, so nested tags of one
// kind need as many closings.
struct Style {
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    // A tag sets one of the three fields and leaves the others at their defaults. Nested sizes
    // replace each other and do not multiply.
    struct Size {
        float scale = 1, absolute = 0, offset = 0;
    };
    std::vector<Size> sizes;
    std::vector<int> links;
};
} // namespace

// Accepts # with 3, 4, 6 or 8 hex digits, or a colour name in any case, optionally quoted.
// Anything else gives nullopt, which makes the parser show the tag as text.
std::optional<Color> parseColor(std::string_view value) {
    value = unquote(value);
    if (!value.empty() && value[0] == '#') {
        auto hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        int v[8] = {};
        for (std::size_t i = 0; i < hex.size(); ++i)
            if ((v[i] = hexDigit(hex[i])) < 0) return std::nullopt;
        // Short forms repeat each digit, and multiplying by 17 does the same: #f80 becomes 255,
        // 136, 0. Without alpha digits the colour is opaque.
        if (hex.size() <= 4) {
            int a = hex.size() == 4 ? v[3] * 17 : 255;
            return Color::fromBytes(v[0] * 17, v[1] * 17, v[2] * 17, a);
        }
        int a = hex.size() == 8 ? v[6] * 16 + v[7] : 255;
        return Color::fromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], a);
    }
    static const std::pair<const char*, Color> names[] = {
        {"black", Color::black()},
        {"white", Color::white()},
        {"red", Color::red()},
        {"green", Color::green()},
        {"blue", Color::blue()},
        {"yellow", Color::fromBytes(255, 255, 0)},
        {"orange", Color::fromBytes(255, 128, 0)},
        {"purple", Color::fromBytes(160, 32, 240)},
        {"grey", Color::gray()},
        {"gray", Color::gray()},
        {"cyan", Color::fromBytes(0, 255, 255)},
        {"magenta", Color::fromBytes(255, 0, 255)},
        {"brown", Color::fromBytes(165, 42, 42)},
    };
    std::string l = lower(value);
    for (auto& [n, c] : names)
        if (l == n) return c;
    return std::nullopt;
}

std::string RichText::plain() const {
    std::string out;
    for (auto& r : runs)
        out += r.text;
    return out;
}

RichText parseRichText(std::string_view text, bool richText) {
    RichText out;
    if (!richText) {
        if (!text.empty()) out.runs.push_back({std::string(text)});
        return out;
    }
    Style st;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        RichRun r;
        r.text = std::move(pending);
        // A moved-from string has unspecified contents, so it is cleared before more text is
        // collected.
        pending.clear();
        r.bold = st.bold > 0;
        r.italic = st.italic > 0;
        if (!st.colors.empty()) r.color = st.colors.back();
        if (!st.sizes.empty()) {
            r.sizeScale = st.sizes.back().scale;
            r.sizeAbsolute = st.sizes.back().absolute;
            r.sizeOffset = st.sizes.back().offset;
        }
        r.link = st.links.empty() ? -1 : st.links.back();
        // Neighbours of one style merge, so words are measured whole.
        if (!out.runs.empty()) {
            RichRun& last = out.runs.back();
            // The probe borrows the previous run's text so that the comparison turns on the style
            // alone. In "a<b></b>b" the empty bold part leaves no run, and the two letters join
            // into "ab".
            RichRun probe = r;
            probe.text = last.text;
            if (probe == last) {
                last.text += r.text;
                return;
            }
        }
        out.runs.push_back(std::move(r));
    };
    // Applies a tag; false when it is not one we understand (then it is shown as text).
    auto apply = [&](std::string_view tag) -> bool {
        bool closing = !tag.empty() && tag[0] == '/';
        if (closing) tag.remove_prefix(1);
        std::string_view name = tag, value;
        if (auto eq = tag.find('='); eq != std::string_view::npos) {
            name = tag.substr(0, eq);
            value = tag.substr(eq + 1);
        }
        std::string n = lower(name);
        // A closing tag counts only while one of its kind is open; otherwise it is shown as text.
        // Kinds are independent, so in "<b><i>x</b>y</i>" the y is still italic.
        if (closing) {
            if (!value.empty()) return false;
            if (n == "b" && st.bold > 0) {
                flush();
                --st.bold;
                return true;
            }
            if (n == "i" && st.italic > 0) {
                flush();
                --st.italic;
                return true;
            }
            if (n == "color" && !st.colors.empty()) {
                flush();
                st.colors.pop_back();
                return true;
            }
            if (n == "size" && !st.sizes.empty()) {
                flush();
                st.sizes.pop_back();
                return true;
            }
            if (n == "link" && !st.links.empty()) {
                flush();
                st.links.pop_back();
                return true;
            }
            return false;
        }
        if (n == "b" && value.empty()) {
            flush();
            ++st.bold;
            return true;
        }
        if (n == "i" && value.empty()) {
            flush();
            ++st.italic;
            return true;
        }
        if (n == "br" && value.empty()) {
            // No flush is needed, since a line break leaves the style as it is.
            pending += '\n';
            return true;
        }
        if (n == "color") {
            auto c = parseColor(value);
            // Values are checked before flushing, so a rejected tag changes nothing and its text
            // continues the current run.
            if (!c) return false;
            flush();
            st.colors.push_back(*c);
            return true;
        }
        if (n == "size") {
            std::string_view v = unquote(value);
            Style::Size s;
            float num = 0;
            // Three forms are told apart here: "150%" gives scale 1.5, "+4" or "-4" gives an
            // offset, and "24" or "24px" gives an absolute size, which must be above zero.
            if (!v.empty() && v.back() == '%') {
                if (!parseNumber(v.substr(0, v.size() - 1), num) || num < 0) return false;
                s.scale = num / 100;
            } else if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
                if (!parseNumber(v.substr(1), num)) return false;
                s.offset = v[0] == '-' ? -num : num;
            } else {
                if (v.size() > 2 && lower(v.substr(v.size() - 2)) == "px") v = v.substr(0, v.size() - 2);
                if (!parseNumber(v, num) || num <= 0) return false;
                s.absolute = num;
            }
            flush();
            st.sizes.push_back(s);
            return true;
        }
        if (n == "link") {
            std::string_view id = unquote(value);
            flush();
            out.links.emplace_back(id);
            // The stack holds the index into out.links and not the id, so two links with the same
            // id keep separate indices. The id stays in the list after the tag closes.
            st.links.push_back(int(out.links.size()) - 1);
            return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '<') {
            auto close = text.find('>', i + 1);
            auto nextOpen = text.find('<', i + 1);
            // A '<' opens a tag only if a '>' follows before the next '<'. In "a < b <b>c</b>" the
            // first one is therefore plain text.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && apply(tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag just the '<' is added, and scanning goes on with the character
        // behind it.
        pending += c;
        ++i;
    }
    // Text after the last tag has nothing else to flush it; tags still open apply up to the end.
    flush();
    return out;
}

} // namespace platform
