/*
 * Checks the text helpers with fixed inputs and results: resolutions, integer recognition, Base64,
 * accents, file names, line ends and word wrap. The tests share no state and need no Harness.
 */
#include "common/StringUtils.h"

#include <gtest/gtest.h>

using KivUtils::Common::StringUtils;

TEST(StringUtils, ResolutionRoundTrip) {
    platform::Resolution r;
    r.width = 1024;
    r.height = 768;
    EXPECT_EQ(StringUtils::resolutionToString(r), "1024x768");
    auto back = StringUtils::stringToResolution("800x600");
    EXPECT_EQ(back.width, 800);
    EXPECT_EQ(back.height, 600);
}

TEST(StringUtils, StringToResolutionRejectsMalformedText) {
    // In order: a third part, a wrong separator, no digits, no width, no height, and nothing at
    // all. They share one message, compared letter for letter with its spelling as it stands.
    for (const char* bad : {"800x600x2", "800*600", "axb", "x600", "800x", ""}) {
        SCOPED_TRACE(bad);
        try {
            StringUtils::stringToResolution(bad);
            FAIL() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Input string was in wrong format, accaptable format is for ex. 1024x768");
        }
    }
}

TEST(StringUtils, IsIntFollowsThe32BitRange) {
    struct Case {
        const char* text;
        bool expected;
    };
    // The limits are 2147483647 and -2147483648, and one above the upper limit is refused.
    // Surrounding spaces and a leading sign are accepted, but a sign without digits is not.
    for (auto [text, expected] : {Case{"42", true}, Case{" -7 ", true}, Case{"+3", true}, Case{"2147483647", true},
                                  Case{"2147483648", false}, Case{"-2147483648", true}, Case{"4a", false},
                                  Case{"", false}, Case{"-", false}, Case{"1.5", false}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StringUtils::isInt(std::string_view(text)), expected);
    }
    EXPECT_TRUE(StringUtils::isInt('7'));
    EXPECT_FALSE(StringUtils::isInt('x'));
}

TEST(StringUtils, Base64OfUtf8Text) {
    // The letter is two bytes in UTF-8, C8 98, and two bytes encode to three characters and one
    // "=".
    EXPECT_EQ(StringUtils::Base64Encode("Ș"), "yJg=");
    EXPECT_EQ(StringUtils::Base64Decode("yJg="), "Ș");
    EXPECT_THROW(StringUtils::Base64Decode("not base64!"), std::invalid_argument);
}

TEST(StringUtils, RemoveAccentsAndNormalizeFileName) {
    EXPECT_EQ(StringUtils::RemoveAccents("Vă rugăm să așteptați! ÎȘȚ"), "Va rugam sa asteptati! IST");
    // The leading space is dropped, while " (" and ") " each collapse to a single underscore, the
    // last of which stays at the end.
    EXPECT_EQ(StringUtils::NormalizeFileName(" Ana (2) "), "Ana_2_");
    EXPECT_EQ(StringUtils::NormalizeFileName("a\t\tb\r\nc"), "a_b_c");
    EXPECT_EQ(StringUtils::NormalizeFileName("Școală  veche"), "Scoala_veche");
}

TEST(StringUtils, DetectNewLine) {
    // A "\r\n" pair is reported whole, not as a lone "\r". Text without a line end gives "\n".
    EXPECT_EQ(StringUtils::DetectNewLine("a\r\nb\nc"), "\r\n");
    EXPECT_EQ(StringUtils::DetectNewLine("a\nb\rc"), "\n");
    EXPECT_EQ(StringUtils::DetectNewLine("a\rb"), "\r");
    EXPECT_EQ(StringUtils::DetectNewLine("ab"), "\n");
}

TEST(StringUtils, WordWrap) {
    using V = std::vector<std::string>;
    // "one two" takes 7 of the 9 characters. "three four" would take 10, one too many, so it is
    // split.
    EXPECT_EQ(StringUtils::WordWrap("one two three four", 9, "\n"), (V{"one two", "three", "four"}));
    // A line feed ends the line; the next line starts empty and takes the following word.
    EXPECT_EQ(StringUtils::WordWrap("one\ntwo three", 20, "\n"), (V{"one", "two three"}));
    // A word longer than the limit is kept whole on its own line.
    EXPECT_EQ(StringUtils::WordWrap("single", 3, "\n"), (V{"single"}));
}
