/*
 * Follows text from markup to pixels: parseRichText splits a string into styled runs, layoutText
 * breaks these into lines for a font and a box, and Label draws the outcome on a canvas. Parser
 * tests need no engine, while layout and font tests run inside a Harness with the default font.
 * Expected widths mostly come from measuring with that same font, so few checks depend on exact
 * glyph sizes. The label tests step frames where drawing matters and count how often the text is
 * rasterised.
 */
#include "UiTestSupport.h"

#include "ui/RichText.h"
#include "ui/TextLayout.h"

using namespace platform;

namespace {

TEST(RichText, NestedTagsCombineAndCloseInOrder) {
    RichText t = parseRichText("a<b>b<i>c</i></b><color=#FF000080>d</color>");
    // Fatal on a wrong count, since the lines below index the runs. Each change of style starts a
    // new one: "a", "b", "c", "d".
    ASSERT_EQ(t.runs.size(), 4u);
    EXPECT_EQ(t.runs[0].text, "a");
    EXPECT_FALSE(t.runs[0].bold);
    EXPECT_TRUE(t.runs[1].bold);
    EXPECT_FALSE(t.runs[1].italic);
    EXPECT_TRUE(t.runs[2].bold);
    EXPECT_TRUE(t.runs[2].italic);
    // The colour is optional and must be present before it is dereferenced; the last two hex
    // digits are alpha, 0x80 = 128.
    ASSERT_TRUE(t.runs[3].color);
    EXPECT_EQ(*t.runs[3].color, Color::fromBytes(255, 0, 0, 128));
    EXPECT_EQ(t.plain(), "abcd");
}

// An input string and the visible text expected once the recognised tags are removed.
struct LiteralCase {
    const char* text;
    const char* plain;
};
class MalformedTags : public ::testing::TestWithParam<LiteralCase> {};
TEST_P(MalformedTags, AreShownAsText) {
    EXPECT_EQ(parseRichText(GetParam().text).plain(), GetParam().plain);
}
// A tag that cannot be applied stays in the text character for character. The last case differs:
// an opening tag with no closing one still takes effect, so it disappears from the plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTags,
    ::testing::Values(LiteralCase{"a</b>c", "a</b>c"}, // closing without opening
                      LiteralCase{"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
                      LiteralCase{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},                    // not a tag
                      LiteralCase{"<unknown>x", "<unknown>x"}, LiteralCase{"x <b", "x <b"}, // never closed
                      LiteralCase{"<size=abc>y", "<size=abc>y"},
                      LiteralCase{"<b>bold", "bold"}), // open to the end
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RichText, NamedColoursSizesAndLinks) {
    RichText t = parseRichText("<color=red>r</color><size=20>s</size><size=150%>p</size>"
                               "<link=\"SUPPORT_LINK_ID\">help <b>me</b></link> end");
    // Six runs: "r", "s", "p", "help ", "me" and " end". The bold tag splits the link's text in
    // two, yet both halves keep the link.
    ASSERT_GE(t.runs.size(), 6u);
    EXPECT_EQ(*t.runs[0].color, Color::red());
    // A bare number is an absolute size, while a percentage becomes a factor: 150% gives 1.5.
    EXPECT_FLOAT_EQ(t.runs[1].sizeAbsolute, 20);
    EXPECT_FLOAT_EQ(t.runs[2].sizeScale, 1.5f);
    ASSERT_EQ(t.links, std::vector<std::string>{"SUPPORT_LINK_ID"});
    EXPECT_EQ(t.runs[3].text, "help ");
    // An index into links, with -1 for text outside any link.
    EXPECT_EQ(t.runs[3].link, 0);
    EXPECT_EQ(t.runs[4].link, 0);
    EXPECT_TRUE(t.runs[4].bold);
    EXPECT_EQ(t.runs[5].link, -1);
}

TEST(RichText, PlainModeKeepsTags) {
    EXPECT_EQ(parseRichText("<b>x</b>", false).plain(), "<b>x</b>");
}

// The harness is declared before the font, so it exists when the default font is requested and
// outlives the fixture's pointer to it. The fatal check in SetUp keeps a test body from running
// with a null font.
struct FontFixture : ::testing::Test {
    Harness h;
    FontPtr font = Font::defaultFont();
    void SetUp() override { ASSERT_TRUE(font); }
};

// A name that gives one direction is centred on the other axis, so "Bottom" means LowerCenter.
// Lower case is accepted; an unknown or empty name yields no value instead of a default.
TEST(TextAnchorNames, ParseBothNamingsAndRejectOthers) {
    EXPECT_EQ(textAnchorFromName("Center"), TextAnchor::MiddleCenter);
    EXPECT_EQ(textAnchorFromName("topright"), TextAnchor::UpperRight);
    EXPECT_EQ(textAnchorFromName("LowerLeft"), TextAnchor::LowerLeft);
    EXPECT_EQ(textAnchorFromName("Bottom"), TextAnchor::LowerCenter);
    EXPECT_EQ(textAnchorFromName("Centre"), std::nullopt);
    EXPECT_EQ(textAnchorFromName(""), std::nullopt);
}

using TextLayoutTest = FontFixture;

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOnlyTooLongWords) {
    RichText t = parseRichText("one two three four");
    TextSettings s;
    s.fontSize = 20;
    // One unit of slack lets "one two" fit, but not a third word.
    s.width = font->measure("one two", 20) + 1;
    TextLayout l = layoutText(t, *font, s);
    ASSERT_EQ(l.lines.size(), 3u); // "one two" / "three" / "four"
    EXPECT_TRUE(l.fits);
    // Narrower than the single word, which has no space to break at, so it has to be split inside.
    s.width = font->measure("thr", 20);
    TextLayout narrow = layoutText(parseRichText("three"), *font, s);
    EXPECT_GT(narrow.lines.size(), 1u);
    EXPECT_FALSE(narrow.fits); // a broken word does not count as fitting
    s.wrap = false;
    EXPECT_EQ(layoutText(t, *font, s).lines.size(), 1u);
}

// A line is drawn as one piece, a few pixels wider or narrower than the sum of its words
// (kerning, rounding): wrapping goes by the drawn width, so no line pokes out of its box, at
// sizes the canvas scale makes (34 px for 22 at 1600 x 900, 28 at 1280 x 720) as at others.
TEST_F(TextLayoutTest, NoWrappedLineIsDrawnWiderThanItsBox) {
    const RichText t = parseRichText(
        "Am detectat o EROARE persistentă la redarea filmulețelor pe dispozitivul dumneavoastră. Am "
        "dezactivat redarea filmulețelor pentru a nu afecta utilizarea aplicației. Pentru a încerca "
        "remedierea situației, vă rugăm să schimbați setarea \"API Video\" din setările aplicației.");
    // Counts the lines compared, so that the test cannot pass by checking nothing. Four sizes
    // times 30 widths (300 to 1373 in steps of 37) make 120 layouts.
    int checked = 0;
    for (int px : {20, 28, 34, 41})
        for (float width = 300; width <= 1400; width += 37) {
            TextSettings s;
            s.fontSize = float(px);
            s.width = width;
            const TextLayout l = layoutText(t, *font, s);
            for (std::size_t li = 0; li < l.lines.size(); ++li) {
                std::string line;
                // A line may consist of several runs; they are joined and measured as one string,
                // because the sum of the separate widths can differ.
                for (const LaidRun& r : l.runs)
                    if (std::size_t(r.line) == li) line += r.text;
                // Spaces at the end of a line leave no visible mark, so they are not held against
                // the box.
                while (!line.empty() && line.back() == ' ')
                    line.pop_back();
                EXPECT_LE(font->measure(line, px), width) << px << " px in " << width << ": " << line;
                ++checked;
            }
        }
    EXPECT_GT(checked, 100);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    TextSettings s;
    s.fontSize = 20;
    s.width = 400;
    s.height = 100;
    s.alignment = TextAnchor::MiddleRight;
    TextLayout l = layoutText(parseRichText("hi"), *font, s);
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_NEAR(l.runs[0].x + l.runs[0].width, 400, 0.5);
    // Tops are measured down from the upper edge of the box, so a centred block leaves half of the
    // unused height above it.
    EXPECT_NEAR(l.lines[0].top, (100 - l.height) / 2, 0.5);
}

TEST_F(TextLayoutTest, TruncateAndEllipsisDropWhatDoesNotFit) {
    TextSettings s;
    s.fontSize = 20;
    s.width = 120;
    // Room for two lines; the extra unit keeps rounding from pushing out the second.
    s.height = font->metrics(20).lineHeight * 2 + 1;
    RichText t = parseRichText("aaa bbb ccc ddd eee fff ggg hhh iii");
    s.overflow = TextOverflow::Overflow;
    EXPECT_GT(layoutText(t, *font, s).lines.size(), 2u);
    s.overflow = TextOverflow::Truncate;
    TextLayout tr = layoutText(t, *font, s);
    EXPECT_EQ(tr.lines.size(), 2u);
    EXPECT_TRUE(tr.truncated);
    s.overflow = TextOverflow::Ellipsis;
    TextLayout el = layoutText(t, *font, s);
    ASSERT_EQ(el.lines.size(), 2u);
    const std::string& last = el.runs.back().text;
    // The ellipsis is a single character, U+2026, which takes three bytes in UTF-8; hence the last
    // three bytes are compared.
    EXPECT_EQ(last.substr(last.size() - 3), "\xE2\x80\xA6");
    // The mark counts towards the width: text has to give way so that the line including it stays
    // within 120, with half a unit for rounding.
    EXPECT_LE(el.lines[1].width, 120.5f);
}

TEST_F(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextSettings s;
    s.width = 200;
    s.height = 60;
    RichText shortText = parseRichText("Da");
    // A short text fits at every size in the range, so the upper limit is returned.
    EXPECT_EQ(fitFontSize(shortText, *font, s, 10, 40), 40);
    RichText longText = parseRichText("Testul s-a încheiat. Ai răspuns corect la multe întrebări.");
    int size = fitFontSize(longText, *font, s, 8, 40);
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 8);
    // Tests both sides of the boundary: the chosen size fits and the next one does not. As the
    // size is below 40, size + 1 is still within the range searched.
    s.fontSize = float(size);
    EXPECT_TRUE(layoutText(longText, *font, s).fits);
    s.fontSize = float(size + 1);
    EXPECT_FALSE(layoutText(longText, *font, s).fits);
    // Nothing fits: the minimum.
    s.width = 5;
    // The minimum is a fallback here, not a promise that the text fits.
    EXPECT_EQ(fitFontSize(longText, *font, s, 8, 40), 8);
}

TEST_F(TextLayoutTest, RomanianLettersAreMeasuredAsSingleGlyphs) {
    // Each of these is one glyph in the font: wider than nothing, no fallback boxes of zero width.
    for (const char* letter : {"ă", "â", "î", "ș", "ț", "Ă", "Â", "Î", "Ș", "Ț"}) {
        EXPECT_GT(font->measure(letter, 24), 4) << letter;
        PixelImage img = font->render(letter, 24);
        ASSERT_FALSE(img.empty()) << letter;
        int inked = 0;
        // Starts at 3 and goes in steps of 4 to visit only the alpha bytes of the RGBA picture,
        // counting pixels that are more than half opaque. Width alone would not show that anything
        // was drawn.
        for (int i = 3; i < int(img.rgba.size()); i += 4)
            inked += img.rgba[std::size_t(i)] > 128;
        EXPECT_GT(inked, 5) << letter;
    }
}

using Fonts = FontFixture;

TEST_F(Fonts, AMissingFontIsAClearError) {
    // A failed load gives a null pointer and an error in the log, which the fixture's harness
    // collects.
    EXPECT_EQ(Font::load("Fonts/NoSuchFont"), nullptr);
    EXPECT_TRUE(h.hasLog(LogKind::Error, "Font not found: Fonts/NoSuchFont"));
}

TEST_F(Fonts, BoldUsesTheBoldFace) {
    // The first flag of the style selects bold; the other values are the same as for plain text.
    EXPECT_GT(font->measure("Wide words", 30, {true, false, 0}), font->measure("Wide words", 30));
}

using LabelTest = uitest::UiFixture;

TEST_F(LabelTest, UnchangedLabelIsRasterisedOnceAcrossFrames) {
    Label& l = ui::createLabel(root(), "Bună ziua, <b>școală</b>!", nullptr, 24, {300, 40});
    h.step(5);
    // The count is cumulative, so each expectation builds on the one before. Frames are stepped
    // after each change, before the count is read.
    EXPECT_EQ(l.rasterizeCount(), 1u);
    l.color(Color(0, 0, 0, 0.5f)); // a fade: only alpha
    h.step(3);
    EXPECT_EQ(l.rasterizeCount(), 1u);
    l.text("Altceva");
    h.step(3);
    EXPECT_EQ(l.rasterizeCount(), 2u);
    // Unlike the fade, this changes the red, green and blue values, which calls for a new picture.
    l.color(Color::red());
    h.step();
    EXPECT_EQ(l.rasterizeCount(), 3u);
    rectTransformOf(l.sceneObject()).sizeDelta({200, 40});
    h.step();
    EXPECT_EQ(l.rasterizeCount(), 4u);
    // Growing the element (an answer button's entrance) stretches the picture.
    for (float s : {0.0f, 0.25f, 0.5f, 1.0f}) {
        // Scale differs from sizeDelta above: it leaves the rectangle's own size alone, so no new
        // picture is needed, even on the way up from zero.
        l.transform().localScale({s, s, 1});
        h.step();
    }
    EXPECT_EQ(l.rasterizeCount(), 4u);
}

TEST_F(LabelTest, OneLineWidthAndLinkUnderAPoint) {
    Label& l =
        ui::createLabel(root(), "Go <link=\"SUPPORT_LINK_ID\">here</link> now", nullptr, 24, {400, 40});
    place(rectTransformOf(l.sceneObject()), {100, 100}, {400, 40});
    FontPtr f = Font::defaultFont();
    // "Go " is measured with its trailing space, so the link begins at 100 + go; the canvas scale
    // is 1, so these widths are also pixels.
    float go = f->measure("Go ", 24), here = f->measure("here", 24);
    // Tags do not count towards the width. The tolerance of 2 allows for text measured in pieces.
    EXPECT_NEAR(l.oneLineWidth(), f->measure("Go here now", 24), 2);
    float y = 140 - f->metrics(24).lineHeight / 2; // middle of the first line (top aligned)
    EXPECT_EQ(l.linkIdAt({100 + go + here / 2, y}), "SUPPORT_LINK_ID");
    // Outside a link the id is an empty string and the index is -1.
    EXPECT_EQ(l.linkIdAt({100 + go / 2, y}), "");
    EXPECT_EQ(l.findLinkAt({100 + go + here + 40, y}), -1);
}

TEST_F(LabelTest, AutoSizingShrinksLongTextsIntoTheRectangle) {
    Label& l = ui::createLabel(root(), "Un răspuns foarte lung care nu încape pe un singur rând", nullptr, 30,
                               {300, 40});
    l.autoSizing(true);
    l.fontSizeMin(8);
    l.fontSizeMax(30);
    // No frame is stepped in this test: the size has to reflect the current text and limits as
    // soon as it is asked for.
    EXPECT_LT(l.fontSizeUsed(), 30);
    l.text("Da");
    // The shrunken size does not stick; a short text goes back up to the maximum.
    EXPECT_FLOAT_EQ(l.fontSizeUsed(), 30);
}

} // namespace
