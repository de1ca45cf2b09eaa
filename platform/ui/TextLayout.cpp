/*
 * Breaks styled runs into word, space and newline tokens, fills lines with them, then turns the
 * lines into positioned runs. Positions are first measured from the top left; vertical cutting,
 * ellipses and width checks follow, and alignment comes last because it depends on the final line
 * widths and total height. The fits flag gathers every way the text exceeds its box, and
 * fitFontSize() repeats the whole layout to search for the largest size that keeps it set.
 */
#include "ui/TextLayout.h"

#include "ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A stretch of text from a single run. The run index leads back to colour and link, and pieces
// with the same index share size and style.
struct Piece {
    std::string text;
    int run = 0;
    int px = 0;
    FontStyle style;
    float width = 0;
};

enum class Kind { Word, Space, Newline };
struct Token {
    Kind kind;
    std::vector<Piece> pieces;
    float width = 0;
};

// An absolute size replaces the scaled base size, and the offset applies to either: base 20 with
// scale 1.5 and offset -4 gives 26. The result is at least one pixel.
int runSize(const RichRun& r, float base) {
    float s = r.sizeAbsolute > 0 ? r.sizeAbsolute : base * r.sizeScale;
    s += r.sizeOffset;
    return std::max(1, int(std::lround(s)));
}

std::vector<Token> tokenize(const RichText& rt, Font& font, float base) {
    std::vector<Token> out;
    auto add = [&](Kind k, Piece p) {
        p.width = k == Kind::Newline ? 0 : font.measure(p.text, p.px, p.style);
        // Neighbours of the same kind join even across runs, so a word that turns bold halfway is
        // one token and cannot wrap at the style change. Newlines stay separate, so that two in a
        // row give a blank line.
        if (!out.empty() && out.back().kind == k && k != Kind::Newline) {
            out.back().width += p.width;
            out.back().pieces.push_back(std::move(p));
            return;
        }
        Token t{k, {}, p.width};
        t.pieces.push_back(std::move(p));
        out.push_back(std::move(t));
    };
    for (std::size_t ri = 0; ri < rt.runs.size(); ++ri) {
        const RichRun& r = rt.runs[ri];
        FontStyle st{r.bold, r.italic, 0};
        int px = runSize(r, base);
        const std::string& s = r.text;
        std::size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                add(Kind::Newline, {"", int(ri), px, st});
                ++i;
                continue;
            }
            // Dropping carriage returns makes "\r\n" a single line break.
            if (c == '\r') {
                ++i;
                continue;
            }
            bool space = c == ' ' || c == '\t';
            std::size_t j = i;
            // Comparing single bytes works for UTF-8, since the bytes of a multi-byte letter never
            // equal these ASCII characters.
            while (j < s.size() && s[j] != '\n' && s[j] != '\r' && ((s[j] == ' ' || s[j] == '\t') == space))
                ++j;
            std::string part = s.substr(i, j - i);
            // Each tab counts as one space, so later steps need to look for spaces only.
            if (space) std::replace(part.begin(), part.end(), '\t', ' ');
            add(space ? Kind::Space : Kind::Word, {part, int(ri), px, st});
            i = j;
        }
    }
    return out;
}

struct Builder {
    const RichText& rt;
    Font& font;
    const TextSettings& s;
    TextLayout out;
    // There is always at least one line, which lets the methods use lines.back() unchecked. widths
    // must grow in step with lines.
    std::vector<std::vector<Piece>> lines{{}};
    std::vector<float> widths{0};
    // Spaces wait here until the next word shows whether it stays on the line; if it wraps, they
    // vanish.
    std::vector<Piece> pendingSpace;
    float pendingWidth = 0;

    void newLine() {
        lines.emplace_back();
        widths.push_back(0);
        // Spaces before a line break are discarded with it.
        pendingSpace.clear();
        pendingWidth = 0;
    }
    void put(const Piece& p) {
        auto& line = lines.back();
        // Joining pieces of one run lets it be drawn as one string later. The added widths remain
        // an estimate, since the joined text is not measured here.
        if (!line.empty() && line.back().run == p.run) {
            line.back().text += p.text;
            line.back().width += p.width;
        } else {
            line.push_back(p);
        }
        widths.back() += p.width;
    }
    // The width the current line is drawn at with the pending spaces and `w` put on it: each
    // run is drawn whole, and kerning and rounding across words make the sum of the words'
    // widths differ from a run's own by a few pixels.
    float drawnWidthWith(const Token& w) const {
        float total = 0;
        const Piece* run = nullptr;
        std::string text;
        auto add = [&](const Piece& p) {
            // Consecutive pieces of one run are collected into a single string and measured
            // together when the run changes; the last run is measured after the loops.
            if (run && run->run == p.run) {
                text += p.text;
                return;
            }
            if (run) total += font.measure(text, run->px, run->style);
            run = &p;
            text = p.text;
        };
        for (const Piece& p : lines.back())
            add(p);
        for (const Piece& p : pendingSpace)
            add(p);
        for (const Piece& p : w.pieces)
            add(p);
        if (run) total += font.measure(text, run->px, run->style);
        return total;
    }
    void flushSpaces() {
        for (auto& p : pendingSpace)
            put(p);
        pendingSpace.clear();
        pendingWidth = 0;
    }
    // A word wider than the box: as many characters per line as fit.
    void breakWord(const Token& w) {
        // Splitting a word counts as not fitting, which makes the font size search go on to
        // smaller sizes.
        out.fits = false;
        for (auto& p : w.pieces) {
            std::size_t i = 0;
            while (i < p.text.size()) {
                // Steps by whole UTF-8 letters, so a multi-byte one is never cut apart.
                std::size_t n = utf8::letterLength(static_cast<unsigned char>(p.text[i]));
                Piece ch = p;
                ch.text = p.text.substr(i, n);
                ch.width = font.measure(ch.text, ch.px, ch.style);
                // An empty line accepts its letter even if that alone is wider than the box;
                // otherwise a very narrow box would only add empty lines.
                if (!lines.back().empty() && widths.back() + ch.width > s.width) newLine();
                put(ch);
                i += n;
            }
        }
    }
    void word(const Token& w) {
        bool limited = s.wrap && s.width > 0;
        if (limited && !lines.back().empty()) {
            // The words' widths are a close estimate; near the edge the line decides.
            const float estimate = widths.back() + pendingWidth + w.width;
            // In a box 100 wide, an estimate up to 90 is accepted and one above 100.01 wraps. Only
            // between them is the exact width measured, which saves measuring the whole line for
            // each word.
            if (estimate > s.width + 0.01f ||
                (estimate > s.width * 0.9f && drawnWidthWith(w) > s.width + 0.01f))
                newLine();
        }
        // Spaces ahead of the first word on a line are dropped, with or without wrapping.
        if (lines.back().empty()) {
            pendingSpace.clear();
            pendingWidth = 0;
        }
        if (limited && w.width > s.width + 0.01f) {
            flushSpaces();
            breakWord(w);
            return;
        }
        flushSpaces();
        for (auto& p : w.pieces)
            put(p);
    }
};

void trimForEllipsis(std::vector<LaidRun>& runs, int line, float maxWidth, Font& font, float& lineWidth) {
    static const std::string dots = "\xE2\x80\xA6"; // …
    // These pointers refer into runs, so nothing may be added to or erased from it until the final
    // erase_if.
    std::vector<LaidRun*> mine;
    for (auto& r : runs)
        if (r.line == line) mine.push_back(&r);
    if (mine.empty()) return;
    LaidRun& last = *mine.back();
    float dotsW = font.measure(dots, last.pixelSize, last.style);
    auto width = [&] { return mine.back()->x + mine.back()->width - mine.front()->x; };
    // Removes letters from the end until the dots fit: with a limit of 100 and dots 10 wide, the
    // line shrinks to 90 or less. It stops at an emptied first run, so the dots appear even in a
    // box too narrow for them.
    while (width() + dotsW > maxWidth && !(mine.size() == 1 && mine.back()->text.empty())) {
        LaidRun& r = *mine.back();
        if (r.text.empty()) {
            // An emptied run leaves only the list here; its text stays empty, and the cleanup at
            // the end removes it.
            mine.pop_back();
            continue;
        }
        std::size_t cut = utf8::previousLetter(r.text, r.text.size());
        r.text.erase(cut);
        r.width = font.measure(r.text, r.pixelSize, r.style);
    }
    // Trailing spaces before the dots look odd.
    LaidRun& end = *mine.back();
    while (!end.text.empty() && end.text.back() == ' ')
        end.text.pop_back();
    end.text += dots;
    // Measured again because the dots may have landed in a run with another size or style than the
    // one used for the estimate.
    end.width = font.measure(end.text, end.pixelSize, end.style);
    // The caller's line width has to follow the cut, or right and centre alignment would use the
    // old one.
    lineWidth = end.x + end.width - mine.front()->x;
    std::erase_if(runs, [](const LaidRun& r) { return r.text.empty(); });
}
} // namespace

TextLayout layoutText(const RichText& text, Font& font, const TextSettings& s) {
    Builder b{text, font, s, {}};
    b.out.fontSize = std::max(1, int(std::lround(s.fontSize)));
    for (const Token& t : tokenize(text, font, s.fontSize)) {
        switch (t.kind) {
        case Kind::Newline:
            b.newLine();
            break;
        case Kind::Space:
            for (auto& p : t.pieces)
                b.pendingSpace.push_back(p);
            b.pendingWidth += t.width;
            break;
        case Kind::Word:
            b.word(t);
            break;
        }
    }
    b.flushSpaces(); // trailing spaces are drawn but not counted for alignment
    TextLayout& out = b.out;
    LineMetrics base = font.metrics(out.fontSize);
    float y = 0;
    for (std::size_t li = 0; li < b.lines.size(); ++li) {
        auto& pieces = b.lines[li];
        LaidLine line;
        line.top = y;
        float ascent = 0, descent = 0, height = 0;
        // The tallest piece sets the line's metrics, and all its runs share one baseline, so mixed
        // sizes line up at the foot of the letters.
        for (auto& p : pieces) {
            LineMetrics m = font.metrics(p.px, p.style);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            height = std::max(height, m.lineHeight);
        }
        // A blank line has no piece to measure and takes the height of the base font size.
        if (pieces.empty()) {
            ascent = base.ascent;
            descent = base.descent;
            height = base.lineHeight;
        }
        line.ascent = ascent;
        line.height = std::max(height, ascent + descent) + s.lineSpacing;
        float x = 0, trimmed = 0;
        for (auto& p : pieces) {
            const RichRun& r = text.runs[std::size_t(p.run)];
            out.runs.push_back({p.text, p.style, p.px, r.color, r.link, x, y + ascent, p.width, int(li)});
            x += p.width;
            // Width up to the end of the last non-space piece.
            if (p.text.find_first_not_of(' ') != std::string::npos) {
                std::size_t last = p.text.find_last_not_of(' ');
                float tail =
                    last + 1 < p.text.size() ? font.measure(p.text.substr(last + 1), p.px, p.style) : 0;
                // Trailing spaces do not count: if the pieces end at x = 30 and the last 8 are
                // spaces, the width is 22. A line of spaces alone has width 0.
                trimmed = x - tail;
            }
        }
        line.width = trimmed;
        out.lines.push_back(line);
        y += line.height;
    }
    // Spacing belongs between lines, so the last one gives it back: two lines of 20 with spacing 4
    // are 44 high, not 48.
    if (!out.lines.empty()) y -= s.lineSpacing;
    out.height = y;

    bool limitH = s.height > 0 && s.overflow != TextOverflow::Overflow;
    if (s.height > 0 && out.height > s.height + 0.5f) out.fits = false;
    if (limitH) {
        // Counts the leading lines whose bottom edge, without spacing, lies inside the box. For
        // lines of 20 with spacing 4 and a height of 50, the bottoms are 20, 44 and 68, so two
        // remain. The half pixel absorbs rounding.
        std::size_t keep = 0;
        while (keep < out.lines.size() &&
               out.lines[keep].top + out.lines[keep].height - s.lineSpacing <= s.height + 0.5f)
            ++keep;
        if (keep < out.lines.size()) {
            out.truncated = true;
            out.lines.resize(keep);
            std::erase_if(out.runs, [&](const LaidRun& r) { return std::size_t(r.line) >= keep; });
            // The dots mark the missing lines, so the last kept line gets them even if it was not
            // too wide itself. Without a box width, the huge limit means no letters are removed.
            if (s.overflow == TextOverflow::Ellipsis && keep > 0)
                trimForEllipsis(out.runs, int(keep) - 1, s.width > 0 ? s.width : 1e9f, font,
                                out.lines.back().width);
            out.height = keep ? out.lines.back().top + out.lines.back().height - s.lineSpacing : 0;
        }
    }
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        // Reached without wrapping, or when a single letter is wider than the box. Overflow mode
        // only records the misfit, an ellipsis shortens the line, and truncation leaves the
        // cutting to the clip flag.
        if (s.width > 0 && out.lines[li].width > s.width + 0.5f) {
            out.fits = false;
            if (s.overflow == TextOverflow::Ellipsis) {
                out.truncated = true;
                trimForEllipsis(out.runs, int(li), s.width, font, out.lines[li].width);
            } else if (s.overflow == TextOverflow::Truncate) {
                out.clipToBox = true;
            }
        }
        out.width = std::max(out.width, out.lines[li].width);
    }
    // Alignment inside the box (or inside the text's own extent without a box).
    float boxW = s.width > 0 ? s.width : out.width;
    float boxH = s.height > 0 ? s.height : out.height;
    float fx = horizontalFraction(s.alignment), fy = verticalFractionFromTop(s.alignment);
    float dy = (boxH - out.height) * fy;
    for (auto& line : out.lines)
        line.top += dy;
    for (auto& r : out.runs) {
        r.x += (boxW - out.lines[std::size_t(r.line)].width) * fx;
        r.baseline += dy;
    }
    return out;
}

// Binary search that assumes a size fits whenever a larger one does. Sizes 10 to 72 take at most
// six layouts: 41 is tried first, then 42..72 or 10..40. If none fits, the smallest size is
// returned.
int fitFontSize(const RichText& text, Font& font, TextSettings s, int minSize, int maxSize) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    minSize = std::max(1, minSize);
    // Trial layouts need only the fits flag, so nothing has to be cut or given an ellipsis.
    s.overflow = TextOverflow::Overflow;
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        s.fontSize = float(mid);
        if (layoutText(text, font, s).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

} // namespace platform
