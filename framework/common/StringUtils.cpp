/*
 * Converts, cleans and wraps text without keeping any state between calls. Bad input is reported
 * in two ways: parseInt returns an empty optional, while stringToResolution, which builds on it,
 * and Base64Decode throw std::invalid_argument. trim and replaceAll are the shared steps beneath
 * parsing, file names and wrapping. Lengths and positions count bytes, not characters.
 */
#include "common/StringUtils.h"

#include "io/Base64.h"
#include "system/TextNormalize.h"

#include <charconv>
#include <stdexcept>

namespace KivUtils::Common {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches everywhere without moving start, so the loop would never end.
    if (from.empty()) return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // The search goes on after the match in the source text, so inserted text is never replaced
    // again.
    for (std::size_t pos; (pos = text.find(from, start)) != std::string::npos; start = pos + from.size()) {
        out.append(text, start, pos - start);
        out.append(to);
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}
} // namespace

std::string StringUtils::trim(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::string StringUtils::resolutionToString(const platform::Resolution& rez) {
    return std::to_string(rez.width) + "x" + std::to_string(rez.height);
}

platform::Resolution StringUtils::stringToResolution(std::string_view rez) {
    auto x = rez.find('x');
    // Exactly one 'x' is allowed, so "1x2x3" is rejected. Blanks around either number pass,
    // because parseInt trims them.
    if (x == std::string_view::npos || rez.find('x', x + 1) != std::string_view::npos)
        throw std::invalid_argument(RESOLUTION_FORMAT_ERROR);
    auto w = parseInt(rez.substr(0, x));
    auto h = parseInt(rez.substr(x + 1));
    if (!w || !h) throw std::invalid_argument(RESOLUTION_FORMAT_ERROR);
    platform::Resolution r;
    r.width = *w;
    r.height = *h;
    return r;
}

std::optional<std::int32_t> StringUtils::parseInt(std::string_view str) {
    std::string t = trim(str);
    std::string_view v = t;
    bool negative = false;
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
        negative = v[0] == '-';
        v.remove_prefix(1);
    }
    // from_chars would itself accept a minus, so without this digit check "+-5" would parse.
    if (v.empty() || v[0] < '0' || v[0] > '9') return std::nullopt;
    // Wider than the result, so that 2147483648 can be read and then negated to the smallest
    // 32-bit value.
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string StringUtils::Base64Encode(std::string_view plainText) {
    return platform::base64Encode(platform::asBytes(plainText));
}

std::string StringUtils::Base64Decode(std::string_view base64EncodedData) {
    auto bytes = platform::base64Decode(base64EncodedData);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string: " + bytes.error());
    return platform::toText(*bytes);
}

std::string StringUtils::RemoveAccents(std::string_view text) { return platform::TextNormalize::removeAccents(text); }

std::string StringUtils::NormalizeFileName(std::string_view filename) {
    std::string name = trim(filename);
    for (char& c : name)
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '(' || c == ')') c = '_';
    name = RemoveAccents(name);
    while (name.find("__") != std::string::npos) replaceAll(name, "__", "_");
    return name;
}

std::string StringUtils::DetectNewLine(std::string_view originalString) {
    // Tested first, since a text with "\r\n" would also match both single-character searches.
    if (originalString.find("\r\n") != std::string_view::npos) return "\r\n";
    if (originalString.find('\n') != std::string_view::npos) return "\n";
    if (originalString.find('\r') != std::string_view::npos) return "\r";
    return "\n"; // this platform's line ending
}

std::vector<std::string> StringUtils::WordWrap(std::string_view input, int nrChar, std::string_view lineFeed) {
    std::string text(input);
    // Blanks around each line feed make it a word of its own when the text is split at spaces.
    if (!lineFeed.empty()) {
        std::string padded(1, ' ');
        padded.append(lineFeed);
        padded.push_back(' ');
        replaceAll(text, lineFeed, padded);
    }

    std::vector<std::string> words;
    std::size_t start = 0;
    // Runs one step past the end to store the last word. Even an empty text gives one empty word,
    // so words.front() is valid.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }

    std::vector<std::string> lines;
    std::string line = words.front();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The 1 is the joining space, counted even when the line is still empty.
        bool fits = static_cast<long>(line.size() + word.size() + 1) <= nrChar;
        if (fits && word != lineFeed) {
            if (!line.empty()) line += ' ';
            line += word;
        } else {
            // Reached when a word doesn't fit or is the line feed, which trim turns into an empty
            // new line if it is made of blanks. With a limit of 5, "ab cd\nef" gives "ab cd" and
            // "ef". A word longer than the limit is never split.
            lines.push_back(line);
            line = trim(word);
        }
    }
    lines.push_back(line);
    return lines;
}

} // namespace KivUtils::Common
