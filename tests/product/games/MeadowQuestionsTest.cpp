/*
 * Checks the multiplication questions of a quiz: the wrong answers offered beside a product, and
 * whole sets of questions made after a known seed. The wrong answers are tested alone on chosen
 * factors, then again inside finished sets, where they must differ from each other and from the
 * product.
 */
#include "games/MeadowQuestions.h"
#include "common/ArrayUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using ::testing::ElementsAre;

TEST(MeadowQuestions, MistakesAreTheUsualOnes) {
    EXPECT_THAT(MeadowQuestions::mistakes(3, 4), ElementsAre(7, 15));   // added; one row too many
    EXPECT_THAT(MeadowQuestions::mistakes(2, 2), ElementsAre(6, 2));    // 2 + 2 is the product itself
    EXPECT_THAT(MeadowQuestions::mistakes(10, 5), ElementsAre(15, 60)); // 10 × 6 = 60, not past 100
    // 10 × 11 = 110 would pass 100, so the row below is used instead: 10 × 9 = 90.
    EXPECT_THAT(MeadowQuestions::mistakes(10, 10), ElementsAre(20, 90));
}

TEST(MeadowQuestions, EightDifferentProductsEachWithThreeDifferentAnswers) {
    for (unsigned seed : {1u, 2u, 3u, 17u, 99u}) {
        SCOPED_TRACE(seed);
        KivUtils::Common::ArrayUtils::seed(seed);
        const auto questions = MeadowQuestions::make(8);
        ASSERT_EQ(questions.size(), 8u);
        // A set drops repeats, so 2 × 6 and 3 × 4 would count once and leave fewer than eight.
        std::set<int> products;
        for (const auto& q : questions) {
            products.insert(q.right());
            EXPECT_TRUE((q.a >= 2 && q.a <= 5) || (q.b >= 2 && q.b <= 5)) << q.text();
            ASSERT_EQ(q.answers.size(), 3u) << q.text();
            EXPECT_EQ(std::set<int>(q.answers.begin(), q.answers.end()).size(), 3u) << q.text();
            EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.right()), 1) << q.text();
            for (int v : q.answers)
                EXPECT_TRUE(v > 0 && v <= 100) << q.text();
        }
        EXPECT_EQ(products.size(), 8u);
    }
    EXPECT_EQ((MeadowQuestion{3, 4, {}}).text(), "3 × 4 = ?");
}
