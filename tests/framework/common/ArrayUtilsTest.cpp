/*
 * Exercises the helpers that shuffle, compare, filter and join arrays, and the bounds check of the
 * fixed-length array. The shuffle tests rest on state that outlives a call: randomize records a
 * permutation, and the same-order calls replay the latest recorded one on another container of
 * equal length. A test that needs to begin with nothing recorded therefore builds a Harness first.
 */
#include "common/ArrayUtils.h"
#include "common/MultiDimensionalArray.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

using KivUtils::Common::ArrayUtils;
using KivUtils::Common::MultiDimensionalArray;

TEST(ArrayUtils, SameOrderRepeatsTheShuffle) {
    platform::Harness h; // resets the recorded shuffle
    std::vector<int> a{0, 1, 2, 3};
    std::vector<std::string> b{"a", "b", "c", "d"};
    EXPECT_THROW(ArrayUtils::randomizeSameOrder(b), std::logic_error);
    // Starting from 0..3 and "a".."d", b[i] equals letters[a[i]] before the first round and must
    // after each one, because both get the same permutation. With a at {2, 0, 3, 1}, b must read
    // c, a, d, b.
    for (int round = 0; round < 20; ++round) {
        ArrayUtils::randomize(a);
        ArrayUtils::randomizeSameOrder(b);
        const std::string letters = "abcd";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], std::string(1, letters[static_cast<std::size_t>(a[i])]));
        // Undo nothing: both keep their shuffled order and stay aligned.
        ASSERT_EQ(ArrayUtils::lastOrder()->size(), 4u);
    }
    // The recorded order covers four elements, so five are refused instead of being partly
    // reordered.
    std::vector<int> five{1, 2, 3, 4, 5};
    try {
        ArrayUtils::randomizeSameOrder(five);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The given array needs to be same length as previously randomized array!");
    }
    try {
        ArrayUtils::randomizeListSameOrder(five);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The given list needs to be same length as previously randomized list!");
    }
}

TEST(ArrayUtils, ListShuffleNeedsARecordedShuffle) {
    platform::Harness h;
    std::vector<int> v{1, 2};
    try {
        ArrayUtils::randomizeListSameOrder(v);
        FAIL();
    } catch (const std::logic_error& e) {
        // std::invalid_argument derives from std::logic_error, so it is the text that tells a
        // missing record from a wrong length.
        EXPECT_STREQ(e.what(), "You need to use randomize first to use randomizeListSameOrder!");
    }
}

TEST(ArrayUtils, ComparisonsAndSets) {
    std::vector<int> a{1, 1, 2}, b{1, 2, 2};
    // Equal length and the same distinct values are enough here, although 1 occurs twice in a and
    // once in b. {1, 2} has the same values but fails on length.
    EXPECT_TRUE(ArrayUtils::compareArrays(a, b));
    EXPECT_FALSE(ArrayUtils::compareOrderedArrays(a, b));
    EXPECT_FALSE(ArrayUtils::compareArrays(a, std::vector<int>{1, 2}));
    // The first array is filtered by the second, keeping its order and its duplicates.
    EXPECT_EQ(ArrayUtils::getCommonElements(std::vector<int>{3, 1, 3, 5}, std::vector<int>{3, 5}),
              (std::vector<int>{3, 3, 5}));
    EXPECT_TRUE(ArrayUtils::hasDuplicates(a));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(std::vector<int>{}));
    EXPECT_EQ(ArrayUtils::Concat(a, std::vector<int>{9}), (std::vector<int>{1, 1, 2, 9}));
    EXPECT_EQ(ArrayUtils::ArrayToString(b), "1,2,2");
    EXPECT_EQ(ArrayUtils::ArrayToString(b, " | "), "1 | 2 | 2");
}

TEST(ArrayUtils, PrintWritesToTheConsole) {
    platform::Harness h;
    ArrayUtils::printList(std::vector<std::string>{"x", "y"});
    EXPECT_TRUE(h.hasLog(platform::LogKind::Info, "x,y"));
}

TEST(MultiDimensionalArray, IndexOutsideFailsWithTheIndex) {
    MultiDimensionalArray<int> m(3);
    EXPECT_EQ(m.Length(), 3);
    m[2] = 7;
    int sum = 0;
    // The sum is 7 only if the two elements not written start at zero.
    for (int v : m) sum += v;
    EXPECT_EQ(sum, 7);
    // One past the last valid index, and one below the first.
    for (int bad : {3, -1}) {
        try {
            (void)m[bad];
            FAIL();
        } catch (const std::out_of_range& e) {
            std::string text = e.what();
            std::string suffix = "(" + std::to_string(bad) + ")";
            EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
        }
    }
}
