// The theme: named fonts, text sizes (never below the children's minimum), colours, styles of
// one kind each, and the focus mark; a bad entry is reported and left out.

#include "LayoutFixture.h"

#include "io/Json.h"
#include "ui/EventSystem.h"

namespace {

using namespace layouttest;

using ThemeFile = LayoutFixture;

// Pins the exact values of the fixture's theme. Comparing with a filled optional checks presence
// and value together, so a missing entry fails the expectation without being dereferenced.
TEST_F(ThemeFile, ReadsFontsSizesColoursStylesAndTheFocusMark) {
    const Theme& theme = Theme::current();
    EXPECT_EQ(theme.font("Bold"), std::optional<std::string>("Fonts/LiberationSans-Bold"));
    EXPECT_EQ(theme.textSize("Question"), std::optional<float>(28));
    EXPECT_EQ(theme.color("Primary"), std::optional<Color>(Color::fromBytes(0x42, 0x61, 0x8C)));
    // Must stop here on null, since the next line dereferences the style.
    ASSERT_NE(theme.style("Primary"), nullptr);
    EXPECT_EQ((*theme.style("Primary"))["kind"].asString(), "button");
    EXPECT_EQ(theme.focus().color, Color::fromBytes(255, 0, 0));
    EXPECT_EQ(theme.focus().width, 6);
    EXPECT_FALSE(theme.color("Nope"));
    // Counted after the lookup of Nope, so it also shows that asking for an unknown name logs no
    // error.
    EXPECT_EQ(h->countLogs(LogKind::Error), 0);
}

// Parses a theme with faults in every section and compares the full list of problems, then looks
// at what was kept. The limits depend on the name: Small at 18 is below the general 24, Question
// at 26 passes that but not its own 28, and Body at exactly 24 is accepted.
TEST_F(ThemeFile, ABadEntryIsReportedAndLeftOut) {
    ContentProblems problems;
    const Theme theme = Theme::parse(R"({
      "fonts": {"Regular": "Fonts/LiberationSans-Regular", "Comic": "Fonts/Comic"},
      "textSizes": {"Body": 24, "Small": 18, "Question": 26},
      "colors": {"Sky": "#88CCFF", "Bad": "blue"},
      "styles": {
        "Big": {"kind": "label", "fontSize": "Body", "color": "Sky", "font": "Regular"},
        "Wrong": {"kind": "label", "colour": "Sky", "fontSize": "Small", "position": [1, 2]},
        "NoKind": {"color": "Sky"}
      },
      "focus": {"color": "Sky", "width": -1},
      "extra": 1
    })",
                                     problems);
    std::vector<std::string> texts;
    for (const ContentProblem& p : problems)
        texts.push_back(p.where + ": " + p.what);
    // The unknown member is reported first although it stands last in the JSON. One fault can
    // cause a second: Small is refused as a text size, so the style Wrong, which uses it, is
    // reported for an unknown size too.
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "/extra: unknown member 'extra'; expected fonts, textSizes, colors, styles or focus",
            "/fonts/Comic: missing font 'Fonts/Comic'",
            "/textSizes/Small: text size 18 is too small: the product's texts are at least 24 px at 1280 x "
            "720",
            "/textSizes/Question: text size 26 is too small: the product's questions are at least 28 px at "
            "1280 x 720",
            "/colors/Bad: expected a colour: \"#RRGGBB\", \"#RRGGBBAA\", an array of 3 or 4 numbers from 0 "
            "to 1, or a theme colour name",
            "/styles/Wrong/colour: unknown field 'colour' for kind 'label' (a style holds no placement, "
            "components or children)",
            "/styles/Wrong/fontSize: unknown text size 'Small': not a text size of Layouts/Theme.json",
            "/styles/Wrong/position: unknown field 'position' for kind 'label' (a style holds no "
            "placement, components or children)",
            "/styles/NoKind/kind: expected the kind the style is for: one of object, camera, canvas, rect, "
            "image, label, button, toggle, slider, inputField, scrollView, videoDisplay, sprite, line, "
            "particles, textMesh, spriteMask",
            "/focus/width: expected a positive number",
        }));
    EXPECT_TRUE(theme.font("Regular"));
    EXPECT_FALSE(theme.font("Comic"));
    EXPECT_FALSE(theme.textSize("Small"));
    EXPECT_TRUE(theme.style("Big"));
    EXPECT_TRUE(theme.style("Wrong")); // with its good fields only
    EXPECT_FALSE(theme.style("Wrong")->contains("colour"));
    // A style without a kind is dropped whole, unlike Wrong, which loses just its bad fields.
    EXPECT_FALSE(theme.style("NoKind"));
    // The focus colour is given by name, so this shows that Sky was resolved to its bytes. The bad
    // width beside it doesn't cost the colour.
    EXPECT_EQ(theme.focus().color, Color::fromBytes(0x88, 0xCC, 0xFF));
    // The refused -1 leaves the struct's own default, read from a fresh FocusStyle so that the
    // test doesn't repeat the number.
    EXPECT_EQ(theme.focus().width, FocusStyle{}.width);
}

// Uses a plain Harness instead of the fixture and checks lower bounds, not exact values, so the
// theme can be restyled as long as the minimum sizes hold.
TEST(ShippedTheme, MeetsTheChildrensTextSizesAndHasAFocusMark) {
    Harness h;
    const Theme& theme = Theme::current();
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
    // Stops before the optional is dereferenced if the size is absent.
    ASSERT_TRUE(theme.textSize("Question"));
    EXPECT_GE(*theme.textSize("Question"), 28);
    ASSERT_TRUE(theme.textSize("Body"));
    EXPECT_GE(*theme.textSize("Body"), 24);
    EXPECT_GT(theme.focus().width, 0);
    EXPECT_TRUE(theme.style("PrimaryButton"));
}

} // namespace

namespace {

// The focus mark keyboard navigation draws on an authored screen is the theme's.
TEST_F(ThemeFile, GivesEveryLayoutCanvasItsFocusMark) {
    write("Menu", inCanvas(R"({"kind": "button", "name": "Play", "text": "Joacă"})"));
    build("Menu");
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    // The same red and width of 6 that the first test reads from the fixture's theme, now seen
    // from the event system.
    EXPECT_EQ(events->focusStyle().color, Color::fromBytes(255, 0, 0));
    EXPECT_EQ(events->focusStyle().width, 6);
}

} // namespace
