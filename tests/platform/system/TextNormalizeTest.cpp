#include "system/TextNormalize.h"

#include <gtest/gtest.h>

using platform::TextNormalize;

TEST(TextNormalize, UpperCaseCoversEveryLetterNotJustAscii) {
    struct Case {
        const char* text;
        const char* upper;
    } cases[] = {
        {"ăâîșț", "ĂÂÎȘȚ"},
        {"ăbcé", "ĂBCÉ"},
        {"Școală", "ȘCOALĂ"},
        {"already UPPER 42_-", "ALREADY UPPER 42_-"},
        {"i", "I"},             // never the dotted capital of a Turkish locale
        {"a\u0306", "A\u0306"}, // a decomposed letter keeps its mark
        {"", ""},
        {"x\xff"
         "y\xc3",
         "X\xff"
         "Y\xc3"}, // bytes that are not UTF-8 stay
    };
    for (auto& c : cases)
        EXPECT_EQ(TextNormalize::toUpperInvariant(c.text), c.upper) << c.text;
}
