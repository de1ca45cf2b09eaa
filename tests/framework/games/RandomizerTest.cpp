/*
 * Checks a number drawer and the rules that say which numbers of its range are still allowed. An
 * ordinary draw asks a rule what is blocked and then blocks the drawn number there: the default
 * rule keeps every number blocked until it is reset, the semi-random one blocks only the last.
 * Cases seed the RandomSource where they want several different sequences, and otherwise check
 * what must hold for any sequence. When no number is left, a draw has to end in an exception or an
 * automatic reset, not in an endless search.
 */
#include "GamesFixture.h"

#include "games/RandomSource.h"
#include "games/Randomizer.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <set>
#include <stdexcept>

using namespace KivUtils::GameUtil;
using games_test::GamesTest;
using ::testing::UnorderedElementsAre;

namespace {

// Compared with the whole exception text, so it has to match letter for letter.
const char* const NoMore = "No more numbers left, should use randomRule.Reset maybe?";

// Returns the message instead of checking it, so a failed comparison shows what was thrown. The
// text for no exception can't be mistaken for NoMore.
std::string thrownBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

} // namespace

TEST(Randomizer, DefaultRuleGivesEveryNumberOnceThenRefuses) {
    // Whatever order a seed gives, three draws from 1 to 3 must use up each number once, and the
    // fourth has to fail because automatic reset is off.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        RandomSource::seed(seed);
        Randomizer r(1, 3, false);
        std::vector<int> first{r.getRandom(), r.getRandom(), r.getRandom()};
        EXPECT_THAT(first, UnorderedElementsAre(1, 2, 3));
        EXPECT_EQ(r.randomRule().getNumbersLeft(), 0);
        EXPECT_EQ(thrownBy([&] { r.getRandom(); }), NoMore);
    }
}

TEST_F(GamesTest, AutoResetLogsAndDrawsTheWholeRangeAgain) {
    Randomizer r(1, 3, true);
    for (int i = 0; i < 3; ++i)
        r.getRandom();
    // The first of these draws finds nothing left and resets the rule, so the three together cover
    // the range again.
    std::vector<int> again{r.getRandom(), r.getRandom(), r.getRandom()};
    EXPECT_THAT(again, UnorderedElementsAre(1, 2, 3));
    EXPECT_TRUE(h.hasLog("No more numbers left, auto reseting!"));
}

TEST(Randomizer, SemiRandomNeverRepeatsTheLastNumber) {
    auto zeroOne = Randomizer::CreateRandomizer<SemiRandom>(0, 1, false);
    // A fresh rule blocks 0, so a range holding 0 starts with the other value.
    std::vector<int> seq;
    for (int i = 0; i < 6; ++i)
        seq.push_back(zeroOne.getRandom());
    // With two values and the last one blocked, only one choice is left each time, so the sequence
    // is the same for any seed.
    EXPECT_EQ(seq, (std::vector<int>{1, 0, 1, 0, 1, 0}));

    std::set<int> starts;
    // The range 1 to 2 does not hold the 0 that a fresh rule blocks, so either number can come
    // first. Forty seeds are tried to see both. From there on the two must alternate, which makes
    // the third draw equal to the first.
    for (unsigned seed = 0; seed < 40; ++seed) {
        RandomSource::seed(seed);
        auto oneTwo = Randomizer::CreateRandomizer<SemiRandom>(1, 2, false);
        int a = oneTwo.getRandom(), b = oneTwo.getRandom(), c = oneTwo.getRandom();
        starts.insert(a);
        EXPECT_NE(a, b);
        EXPECT_EQ(a, c);
    }
    EXPECT_EQ(starts, (std::set<int>{1, 2}));

    auto wide = Randomizer::CreateRandomizer<SemiRandom>(NumberRange(1, 5), false);
    int last = wide.getRandom();
    for (int i = 0; i < 2000; ++i) {
        int next = wide.getRandom();
        ASSERT_NE(next, last);
        ASSERT_GE(next, 1);
        ASSERT_LE(next, 5);
        last = next;
    }
}

TEST(Randomizer, RangesOfEveryConstructor) {
    struct Case {
        const char* what;
        Randomizer r;
        int min, max;
    };
    // Only the length matters: four elements give the index range 0 to 3.
    std::vector<int> four(4);
    Case cases[] = {
        {"list", Randomizer(four, false), 0, 3},
        {"min max", Randomizer(-2, 2, false), -2, 2},
        {"range", Randomizer(NumberRange(5, 9), false), 5, 9},
        {"list + rule", Randomizer(four, std::make_shared<SemiRandom>(0, 3), false), 0, 3},
        {"range + rule", Randomizer(NumberRange(5, 9), std::make_shared<SemiRandom>(5, 9), false), 5, 9},
        {"created from list", Randomizer::CreateRandomizer<DefaultRandomRule>(four, false), 0, 3},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.r.Min(), c.min);
        EXPECT_EQ(c.r.Max(), c.max);
        // Draws exactly as many numbers as the range holds, so the default rule does not run out:
        // -2 to 2 gives 2 - (-2) + 1 = 5.
        for (int i = 0; i < c.max - c.min + 1; ++i) {
            int v = c.r.getRandom();
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
        }
    }
}

TEST(Randomizer, DrawsWithoutRulesBlockNothing) {
    Randomizer r(1, 3, false);
    std::set<int> seen;
    // Passing true leaves the rule out of the draw, so 200 draws from three numbers don't run out,
    // and none of them is recorded.
    for (int i = 0; i < 200; ++i)
        seen.insert(r.getRandom(true));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(r.randomRule().getNumbersLeft(), 3);
}

TEST(Randomizer, DrawsWhatAnotherRuleAllowsAndBlocksItThere) {
    Randomizer r(1, 4, false);
    SemiRandom other(1, 4);
    // 2 is blocked from the start, so the first draw can only be 1, 3 or 4.
    other.addBlock(2);
    for (int i = 0; i < 50; ++i) {
        // Read before the draw, because the draw replaces it with the new number.
        int before = other.getLastBlock();
        int v = r.getRandom(other);
        EXPECT_NE(v, before);
        EXPECT_EQ(other.getLastBlock(), v);
    }
    EXPECT_EQ(r.randomRule().getNumbersLeft(), 4); // its own rule was only asked for numbers left
}

TEST(Randomizer, ExhaustsALargeRangeQuicklyAndExactly) {
    // Only one of 5000 numbers is free at the last draw, so guessing until it is hit would take
    // about 5000 tries on average. A set of 5000 different values proves that nothing was
    // repeated.
    Randomizer r(0, 4999, false);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i)
        seen.insert(r.getRandom());
    EXPECT_EQ(seen.size(), 5000u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 4999);
}

TEST(Randomizer, OneValueRangeYieldsItsValueAndAnEmptyRangeIsRefused) {
    auto single = Randomizer::CreateRandomizer<SemiRandom>(7, 7, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(single.getRandom(), 7); // no hang on its blocked value
    // The default rule is strict where the semi-random one gives way: once 7 is drawn, the next
    // draw fails.
    Randomizer once(7, 7, false);
    EXPECT_EQ(once.getRandom(), 7);
    EXPECT_EQ(thrownBy([&] { once.getRandom(); }), NoMore);

    // An empty list, a minimum above the maximum and an empty rule are all refused at
    // construction, before a draw can meet them.
    EXPECT_THROW(Randomizer(std::vector<int>{}, false), std::invalid_argument);
    EXPECT_THROW(Randomizer(3, 1, false), std::invalid_argument);
    EXPECT_THROW(Randomizer(1, 3, Randomizer::Rule{}, false), std::invalid_argument);
}

TEST(Randomizer, EveryNumberBlockedByTheGivenRuleIsAnErrorNotAHang) {
    Randomizer r(1, 2, false);
    // Both numbers are blocked in the rule that is passed in, while r's own rule still has both
    // free. The given rule decides, so the draw fails.
    DefaultRandomRule full(1, 2);
    full.addBlock(1);
    full.addBlock(2);
    EXPECT_EQ(thrownBy([&] { r.getRandom(full); }), NoMore);
}

TEST(RandomizerRules, DefaultRuleBlocksUntilRemovedOrReset) {
    DefaultRandomRule rule(10, 12);
    EXPECT_EQ(rule.getNumbersLeft(), 3);
    rule.addBlock(11);
    rule.addBlock(11); // counted once
    EXPECT_TRUE(rule.IsBlocked(11));
    EXPECT_EQ(rule.getLastBlock(), 11);
    EXPECT_EQ(rule.getNumbersLeft(), 2);
    // Taking a block away gives the number back, so the count goes from 2 to 3 again.
    rule.removeBlock(11);
    rule.removeBlock(12); // never drawn: no change
    EXPECT_FALSE(rule.IsBlocked(11));
    EXPECT_EQ(rule.getNumbersLeft(), 3);
    rule.addBlock(10);
    rule.addBlock(12);
    rule.addBlock(11);
    EXPECT_FALSE(rule.hasNumbersLeft());
    rule.Reset();
    EXPECT_EQ(rule.getNumbersLeft(), 3);
    EXPECT_FALSE(rule.IsBlocked(10));
}

TEST(RandomizerRules, SemiRandomBlocksOnlyTheLastNumber) {
    SemiRandom rule(0, 5);
    EXPECT_TRUE(rule.IsBlocked(0)); // fresh: 0 is blocked
    rule.addBlock(3);
    EXPECT_TRUE(rule.IsBlocked(3));
    EXPECT_FALSE(rule.IsBlocked(0));
    EXPECT_EQ(rule.getLastBlock(), 3);
    // Removing the last block leaves nothing blocked: the 0 of a fresh rule does not come back.
    rule.removeBlock(3);
    for (int v = 0; v <= 5; ++v)
        EXPECT_FALSE(rule.IsBlocked(v)) << v;
    rule.addBlock(4);
    rule.Reset();
    EXPECT_FALSE(rule.IsBlocked(4));
    EXPECT_TRUE(rule.hasNumbersLeft());
    // Not the six numbers of the range but the largest 32-bit int, so this rule does not look used
    // up.
    EXPECT_EQ(rule.getNumbersLeft(), 2147483647);

    // Reset sets the block just below the range, at -1 for 0 to 5. Below INT_MIN there is no int,
    // so this range needs a case of its own.
    SemiRandom lowest(INT_MIN, 0);
    lowest.Reset(); // min - 1 does not wrap onto a number of the range
    EXPECT_FALSE(lowest.IsBlocked(INT_MAX));
    EXPECT_FALSE(lowest.IsBlocked(INT_MIN));
}
