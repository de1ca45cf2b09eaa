/*
 * Checks a generator of arithmetic exercises by setting its public fields, calling Configure and
 * then drawing with GenerateCalc, which gives none and logs an error when it cannot deliver. The
 * fixture supplies a component with ranges of 0 to 99, and the table tests make a fresh component
 * for each case so that settings do not carry over. Because the draws are random, the tests check
 * properties over many of them, such as ranges, carries and the operations that turn up. The
 * CloseNumbers tests need no scene: they call a static method that reports bad arguments by
 * throwing.
 */
#include "GamesFixture.h"

#include "games/RandomSource.h"
#include "games/SimpleCalcGenerator.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

using namespace platform;
using namespace KivUtils::MathUtil;
using games_test::GamesTest;
using KivUtils::GameUtil::NumberRange;
using KivUtils::GameUtil::RandomSource;
using Op = MathOperation;

namespace {

// Logged when a call has used up its attempts without finding an exercise that meets the settings.
// The spelling has to match the logged text.
const char* const MaxReached = "MAX_GEN_ITTERATIONS reached, invalid config?";

class Generator : public GamesTest {
protected:
    SimpleCalcGenerator& gen = SceneObject::create("Gen").addComponent<SimpleCalcGenerator>();

    Generator() {
        gen.firstTermRange = NumberRange(0, 99);
        gen.secondTermRange = NumberRange(0, 99);
        gen.resultRange = NumberRange(0, 99);
    }
    // n exercises; stops at the first none.
    std::vector<SimpleCalc> draw(int n, bool remember = false) {
        // May come back shorter than n, even empty, so a caller that only loops over it needs
        // another check that enough was drawn.
        std::vector<SimpleCalc> out;
        for (int i = 0; i < n; ++i) {
            auto c = gen.GenerateCalc(remember);
            if (!c) break;
            out.push_back(*c);
        }
        return out;
    }
    static bool carries(const SimpleCalc& c) {
        std::vector<bool> spots;
        return c.HasTrecere(spots);
    }
};

} // namespace

// The cases start from the component's defaults, where addition is the only selected operation, so
// switching it off leaves none. Configure has to stop at the first rule broken: the third case
// also lacks mustHaveTrecere and the parameters, yet exactly one error may be logged.
TEST_F(Generator, ContradictorySettingsLeaveItUnconfigured) {
    struct Case {
        const char* error;
        std::function<void(SimpleCalcGenerator&)> set;
    };
    const Case cases[] = {
        {"Invalid configuration, no operations where selected!", [](auto& g) { g.useAddition = false; }},
        {"Invalid configuration, mustHaveTrecere means canHaveTrecere must be true.",
         [](auto& g) { g.mustHaveTrecere = true, g.canHaveTrecere = false; }},
        {"Invalid configuration, canHaveTrecere must be true if specialTrecereCheckParams is true.",
         [](auto& g) { g.specialTrecereCheck = true, g.canHaveTrecere = false; }},
        {"Invalid configuration, specialTrecereCheck must be true if specialTrecereCheckParams is defined.",
         [](auto& g) {
             g.specialTrecereCheckParams = {false, true};
         }},
        {"Invalid configuration, witch specialTrecereCheck mustHaveTrecere must be true.",
         [](auto& g) { g.specialTrecereCheck = true; }},
        {"Invalid configuration, specialTrecereCheckParams length must match the maximum number of digits of "
         "a "
         "possible result. (3!=2)",
         [](auto& g) {
             // Both flags are set, so only the length is wrong: the largest result, 99, has two
             // digits while three entries are given, hence 3!=2.
             g.specialTrecereCheck = g.mustHaveTrecere = true,
             g.specialTrecereCheckParams = {true, true, true};
         }},
        {"Invalid configuration, specialTrecereCheckParams length must match the maximum number of digits of "
         "a "
         "possible result. (0!=2)",
         [](auto& g) { g.specialTrecereCheck = g.mustHaveTrecere = true; }},
        {"Invalid configuration: At least one element in specialTrecereCheckParams must be true!",
         [](auto& g) {
             g.specialTrecereCheck = g.mustHaveTrecere = true, g.specialTrecereCheckParams = {false, false};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto& g = SceneObject::create("G").addComponent<SimpleCalcGenerator>();
        g.resultRange = NumberRange(0, 99);
        c.set(g);
        h.clearLogs();
        g.Configure();
        EXPECT_FALSE(g.configured);
        EXPECT_TRUE(error(c.error));
        EXPECT_EQ(h.countLogs(LogKind::Error), 1);
        EXPECT_FALSE(g.GenerateCalc());
        EXPECT_TRUE(error("Must call Configure before generating any calculations!"));
    }
}

TEST_F(Generator, WarnsThatMultiplicationAndDivisionAreNotCheckedForTrecere) {
    gen.useMultiplication = true;
    gen.Configure();
    EXPECT_TRUE(gen.configured);
    EXPECT_TRUE(warning("Trecere check will not be performed for division and/or multiplication."));
    EXPECT_EQ(gen.operations, (std::vector<Op>{Op::ADDITION, Op::MULTIPLICATION}));
}

TEST_F(Generator, TermsAndResultStayInTheirRanges) {
    gen.useSubstraction = gen.useMultiplication = gen.useDivision = true;
    gen.firstTermRange = NumberRange(10, 50);
    gen.secondTermRange = NumberRange(1, 9);
    gen.resultRange = NumberRange(0, 60);
    // A swap could move a term out of its range: 10*5 turned into 5*10 would put 5 below the first
    // term's minimum of 10.
    gen.multiplicationCanInvertTerms = false;
    gen.Configure();
    std::set<Op> ops;
    for (const SimpleCalc& c : draw(400)) {
        SCOPED_TRACE(c.ToString());
        ops.insert(c.operation());
        EXPECT_TRUE(gen.firstTermRange.verify(c.FirstTerm(), NumberRange::ComparisonMethod::EQ));
        EXPECT_TRUE(gen.secondTermRange.verify(c.SecondTerm(), NumberRange::ComparisonMethod::EQ));
        EXPECT_TRUE(gen.resultRange.verify(c.getResult(), NumberRange::ComparisonMethod::EQ));
        if (c.operation() == Op::DIVISION) {
            EXPECT_EQ(c.FirstTerm() % c.SecondTerm(), 0);
        }
    }
    EXPECT_EQ(ops.size(), 4u);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

TEST_F(Generator, CarrySettings) {
    struct Case {
        const char* what;
        bool can, must;
        std::vector<bool> special;
        std::function<bool(const SimpleCalc&)> holds;
    };
    const Case cases[] = {
        {"no trecere", false, false, {}, [](const SimpleCalc& c) { return !carries(c); }},
        {"must have trecere", true, true, {}, [](const SimpleCalc& c) { return carries(c); }},
        {"trecere in the units only",
         true,
         true,
         {false, true},
         [](const SimpleCalc& c) {
             std::vector<bool> spots;
             c.HasTrecere(spots);
             // HasTrecere gives one entry for each digit of the longer term, so one-digit terms
             // need a leading false: 9+1 gives {true}, which becomes {false, true}. The terms stop
             // at 99, which keeps 2 - size from going below zero.
             spots.insert(spots.begin(), 2 - spots.size(), false);
             return spots == std::vector<bool>{false, true};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& g = SceneObject::create("G").addComponent<SimpleCalcGenerator>();
        g.useSubstraction = true;
        g.firstTermRange = NumberRange(1, 99);
        g.secondTermRange = NumberRange(1, 99);
        g.resultRange = NumberRange(0, 99);
        g.canHaveTrecere = c.can;
        g.mustHaveTrecere = c.must;
        // Configure refuses parameters without this flag and the flag without parameters, so both
        // are taken from the same list.
        g.specialTrecereCheck = !c.special.empty();
        g.specialTrecereCheckParams = c.special;
        g.Configure();
        ASSERT_TRUE(g.configured);
        std::set<Op> ops;
        for (int i = 0; i < 300; ++i) {
            auto calc = g.GenerateCalc();
            ASSERT_TRUE(calc);
            ops.insert(calc->operation());
            ASSERT_TRUE(c.holds(*calc)) << calc->ToString();
        }
        EXPECT_EQ(ops.size(), 2u);
    }
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

TEST_F(Generator, TheUnitsOnlyRuleAdmitsTheTextbookCases) {
    gen.useSubstraction = true;
    gen.firstTermRange = NumberRange(10, 99);
    gen.secondTermRange = NumberRange(1, 99);
    gen.mustHaveTrecere = gen.specialTrecereCheck = true;
    gen.specialTrecereCheckParams = {false, true};
    gen.Configure();
    std::set<std::string> seen;
    // Draws until the three wanted exercises have appeared, with 20000 as the ceiling. In 38+45
    // the units give 13 and carry, while 3+4+1=8 does not. In 52-17 the units borrow, while
    // 5-1-1=3 does not.
    for (int i = 0; i < 20000 && seen.size() < 3; ++i) {
        auto c = gen.GenerateCalc();
        ASSERT_TRUE(c);
        EXPECT_NE(c->ToString(), "12+13=25");
        for (const char* wanted : {"38+45=83", "56+7=63", "52-17=35"})
            if (c->ToString() == wanted) seen.insert(wanted);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Generator, ABorrowBeyondTheParametersEndsTheCallWithItsError) {
    gen.useAddition = false;
    gen.useSubstraction = true;
    gen.firstTermRange = NumberRange(10, 19);
    gen.secondTermRange = NumberRange(1, 9);
    gen.resultRange = NumberRange(0, 9);
    gen.mustHaveTrecere = gen.specialTrecereCheck = true;
    // One entry matches the one-digit results, so Configure accepts it, but the first terms have
    // two digits. A result of at most 9 needs a borrow here, as in 12-5=7, and checking it yields
    // two positions against one parameter.
    gen.specialTrecereCheckParams = {true};
    gen.Configure();
    ASSERT_TRUE(gen.configured);
    EXPECT_FALSE(gen.GenerateCalc());
    EXPECT_TRUE(error(
        "Somethign went wrong, did trecere check for 2 but only 1 are defined in specialTrecereCheckParams"));
    // The mismatch ends the call at once; it does not count as a rejected attempt to be followed
    // by another.
    EXPECT_FALSE(error(MaxReached));
}

TEST_F(Generator, SettingsNoExerciseMeetsEndInTheIterationLimit) {
    struct Case {
        const char* what;
        std::function<void(SimpleCalcGenerator&)> set;
    };
    // Each setting passes Configure and yet admits nothing: sums from 50 up miss 0 to 5, the
    // largest sum 4+4=8 has no carry, 7/2 leaves 1, and no number is both at least 99 and at most
    // 0.
    const Case cases[] = {
        {"result out of reach",
         [](auto& g) { g.firstTermRange = NumberRange(50, 60), g.resultRange = NumberRange(0, 5); }},
        {"no carry possible",
         [](auto& g) {
             g.firstTermRange = NumberRange(1, 4), g.secondTermRange = NumberRange(1, 4),
             g.mustHaveTrecere = true;
         }},
        {"only divisions with remainders",
         [](auto& g) {
             g.useAddition = false, g.useDivision = true;
             // The two-argument constructor throws on equal bounds, so a range of a single value
             // has to come from fromSettings.
             g.firstTermRange = NumberRange::fromSettings(7, 7),
             g.secondTermRange = NumberRange::fromSettings(2, 2);
         }},
        {"reversed ranges", [](auto& g) { g.resultRange = NumberRange::fromSettings(99, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& g = SceneObject::create("G").addComponent<SimpleCalcGenerator>();
        g.firstTermRange = g.secondTermRange = g.resultRange = NumberRange(0, 99);
        c.set(g);
        g.Configure();
        ASSERT_TRUE(g.configured);
        // Drops the limit error of the previous case, which would otherwise satisfy the check
        // below.
        h.clearLogs();
        EXPECT_FALSE(g.GenerateCalc());
        EXPECT_TRUE(error(MaxReached));
    }
}

TEST_F(Generator, RememberingNeverGivesAnExerciseTwiceInEitherOrder) {
    gen.firstTermRange = NumberRange(1, 3);
    gen.secondTermRange = NumberRange(1, 3);
    gen.resultRange = NumberRange(0, 10);
    gen.Configure();
    // Six sums of 1..3 and 1..3 when order does not count.
    auto all = draw(10, true);
    // Ten were asked for, but the seventh call finds nothing new and runs into the limit, which
    // ends the draw.
    EXPECT_EQ(all.size(), 6u);
    std::set<std::pair<int, int>> pairs;
    for (const SimpleCalc& c : all)
        pairs.insert({std::min(c.FirstTerm(), c.SecondTerm()), std::max(c.FirstTerm(), c.SecondTerm())});
    EXPECT_EQ(pairs.size(), 6u);
    EXPECT_TRUE(error(MaxReached));
    // Equal terms count twice as well. There are only nine different ordered sums, but 2+2 is
    // entered once for each order like the rest, so the total is 6*2=12.
    EXPECT_EQ(gen.generated.size(), 12u); // both orders of each
}

TEST_F(Generator, RememberingKeepsOnlyTheOrderGivenForSubtractions) {
    gen.useAddition = false;
    gen.useSubstraction = true;
    gen.firstTermRange = NumberRange(5, 7);
    gen.secondTermRange = NumberRange(1, 3);
    gen.Configure();
    auto all = draw(12, true);
    // Three first terms times three second terms give 9, so the twelve asked for cannot be met.
    // One entry is stored for each, since 5-3 and 3-5 are different exercises.
    EXPECT_EQ(all.size(), 9u);
    EXPECT_EQ(gen.generated.size(), 9u);
}

TEST_F(Generator, EqualBoundsGiveTheirValueAndMultiplicationsMaySwapTerms) {
    gen.useAddition = false;
    gen.useMultiplication = true;
    gen.firstTermRange = NumberRange::fromSettings(2, 2);
    gen.secondTermRange = NumberRange(3, 9);
    gen.Configure();
    int swapped = 0;
    // Only a swapped product has 2 in second place, because the second range starts at 3. The
    // bounds of 20 and 180 out of 200 leave wide room for chance.
    for (const SimpleCalc& c : draw(200))
        swapped += c.SecondTerm() == 2;
    EXPECT_GT(swapped, 20);
    EXPECT_LT(swapped, 180);

    // Changed without another Configure call, so the flag has to take effect at the next draw.
    gen.multiplicationCanInvertTerms = false;
    for (const SimpleCalc& c : draw(50))
        EXPECT_EQ(c.FirstTerm(), 2) << c.ToString();
}

TEST_F(Generator, TermsDoNotRepeatFromOneCallToTheNext) {
    gen.resultRange = NumberRange(0, 198); // every first attempt succeeds
    gen.Configure();
    auto calls = draw(300);
    ASSERT_EQ(calls.size(), 300u);
    for (std::size_t i = 1; i < calls.size(); ++i)
        ASSERT_NE(calls[i].FirstTerm(), calls[i - 1].FirstTerm()) << i;
}

TEST(CloseNumbers, DistinctNeighboursOfTheAnswerInsideTheRange) {
    for (unsigned seed = 0; seed < 30; ++seed) {
        RandomSource::seed(seed);
        // Zero is the lower bound, so neighbours exist only above it, and the nearest three are 1,
        // 2 and 3 in whatever order.
        auto three = SimpleCalcGenerator::GenerateCloseNumbers(0, 0, 10, 3);
        EXPECT_EQ(std::set<int>(three.begin(), three.end()), (std::set<int>{1, 2, 3}));

        auto near = SimpleCalcGenerator::GenerateCloseNumbers(47, NumberRange(0, 100), 4);
        ASSERT_EQ(near.size(), 4u);
        EXPECT_EQ(std::set<int>(near.begin(), near.end()).size(), 4u);
        for (int n : near) {
            EXPECT_NE(n, 47);
            EXPECT_LE(std::abs(n - 47), 4);
        }
        // The range holds just five numbers besides the original, and stepping above the original
        // would overflow an int.
        auto top = SimpleCalcGenerator::GenerateCloseNumbers(INT_MAX, INT_MAX - 5, INT_MAX, 5);
        for (int n : top)
            EXPECT_LT(n, INT_MAX);
    }
}

TEST(CloseNumbers, ImpossibleRequestsAreRefused) {
    struct Case {
        int original, min, max, count;
        const char* error;
    };
    // Each request breaks one rule. In the third, only 0 and 2 are left beside the original 1, too
    // few for the three numbers asked for.
    for (const Case& c :
         {Case{5, 0, 10, 1, "Invalid value for count, must be greater than 2"},
          Case{5, 10, 0, 3, "min cannot be smaller than max"},
          Case{1, 0, 2, 3, "count cannot be smaller than the difference between min and max"},
          Case{11, 0, 10, 3,
               "Original number isnt in the given range, this can/will caouse an infinte loop!"}}) {
        SCOPED_TRACE(c.error);
        try {
            SimpleCalcGenerator::GenerateCloseNumbers(c.original, c.min, c.max, c.count);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}
