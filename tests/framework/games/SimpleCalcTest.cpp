/*
 * Pins down the value types behind the exercises: how a calculation is computed, printed, parsed,
 * compared and checked for carries, and how a number range treats its bounds. Most tests walk a
 * table of inputs and expected outcomes, with the exercise or text as the trace of a failing row.
 * Methods that fill an output argument are given one that already holds something, so that
 * leftovers are noticed. The carry lists run from the highest digit to the units.
 */
#include "GamesFixture.h"

#include "games/NumberRange.h"
#include "games/SimpleCalc.h"

#include <gmock/gmock.h>

#include <unordered_set>

using namespace KivUtils::MathUtil;
using games_test::GamesTest;
using KivUtils::GameUtil::NumberRange;
using PR = SimpleCalc::ParseResult;
using Op = MathOperation;

TEST(SimpleCalcText, TermsOperatorAndResult) {
    struct Case {
        int a, b;
        Op op;
        // Swaps the terms in the text only. The result stays that of a and b in their own order,
        // so 12-5 reads 5-12=7.
        bool reverse;
        const char* text;
    };
    for (const Case& c :
         {Case{12, 5, Op::ADDITION, false, "12+5=17"}, Case{12, 5, Op::MULTIPLICATION, false, "12*5=60"},
          Case{12, 5, Op::SUBTRACTION, true, "5-12=7"}, Case{20, 4, Op::DIVISION, false, "20/4=5"},
          Case{12, 5, Op::ADDITION, true, "5+12=17"}, Case{3, 8, Op::SUBTRACTION, false, "3-8=-5"},
          Case{7, 0, Op::DIVISION, false, "7/0=0"}, Case{-7, 2, Op::DIVISION, false, "-7/2=-3"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SimpleCalc(c.a, c.b, c.op).ToString(c.reverse), c.text);
    }
}

// Results are cut to 32 bits: INT_MAX+1 turns into INT_MIN, and 65536*65536, which is 2 to the
// power 32, into 0. INT_MIN / -1 is undefined in plain int arithmetic, so the calculation must not
// simply divide two ints.
TEST(SimpleCalcText, ResultsBeyondThirtyTwoBitsWrapWithoutOverflow) {
    EXPECT_EQ(SimpleCalc(INT_MAX, 1, Op::ADDITION).getResult(), INT_MIN);
    EXPECT_EQ(SimpleCalc(INT_MIN, 1, Op::SUBTRACTION).getResult(), INT_MAX);
    EXPECT_EQ(SimpleCalc(INT_MIN, -1, Op::DIVISION).getResult(), INT_MIN);
    EXPECT_EQ(SimpleCalc(65536, 65536, Op::MULTIPLICATION).getResult(), 0);
}

TEST(SimpleCalcCreate, RefusesOnlyDivisionsWithARemainder) {
    struct Case {
        int a, b;
        Op op;
        bool ok;
        int result;
    };
    // Zero divided by zero passes with the result 0, while 5/0 is refused.
    for (const Case& c : {Case{7, 2, Op::DIVISION, false, 0}, Case{8, 2, Op::DIVISION, true, 4},
                          Case{0, 0, Op::DIVISION, true, 0}, Case{5, 0, Op::DIVISION, false, 0},
                          Case{INT_MIN, -1, Op::DIVISION, true, INT_MIN},
                          Case{7, 2, Op::SUBTRACTION, true, 5}, Case{3, 0, Op::MULTIPLICATION, true, 0}}) {
        SCOPED_TRACE(SimpleCalc(c.a, c.b, c.op).ToString());
        // Starts with a value so that a refusal is seen to clear it. The constructor used for the
        // trace takes the same terms without refusing them.
        std::optional<SimpleCalc> calc = SimpleCalc(1, 1, Op::ADDITION);
        EXPECT_EQ(SimpleCalc::Create(c.a, c.b, c.op, calc), c.ok);
        ASSERT_EQ(calc.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(calc->getResult(), c.result);
        }
    }
}

TEST(SimpleCalcTrecere, CarriesAndBorrowsPerDigitPosition) {
    struct Case {
        int a, b;
        Op op;
        bool any;
        // One entry for each digit of the longer term, highest position first. For 100-1 the units
        // borrow, then the tens, and the hundreds lend without borrowing themselves, which gives
        // {false, true, true}.
        std::vector<bool> spots;
    };
    const Case cases[] = {
        {38, 45, Op::ADDITION, true, {false, true}},
        {52, 17, Op::SUBTRACTION, true, {false, true}},
        {9, 1, Op::ADDITION, true, {true}},
        {100, 1, Op::SUBTRACTION, true, {false, true, true}},
        {95, 7, Op::ADDITION, true, {true, true}}, // the result's extra digit is no position
        {12, 13, Op::ADDITION, false, {false, false}},
        {56, 7, Op::ADDITION, true, {false, true}},
        {99, 1, Op::ADDITION, true, {true, true}},
        {55, 45, Op::SUBTRACTION, false, {false, false}},
        {0, 0, Op::ADDITION, false, {}},
        {-5, 3, Op::ADDITION, false, {false}}, // a negative term has no digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SimpleCalc(c.a, c.b, c.op).ToString());
        // Five stale entries show that HasTrecere replaces the list instead of adding to it.
        std::vector<bool> spots{true, true, true, true, true};
        EXPECT_EQ(SimpleCalc(c.a, c.b, c.op).HasTrecere(spots), c.any);
        EXPECT_EQ(spots, c.spots);
    }
}

TEST_F(GamesTest, TrecereOfMultiplicationAndDivisionIsNotCheckedButReported) {
    for (Op op : {Op::MULTIPLICATION, Op::DIVISION}) {
        std::vector<bool> spots{true};
        // True here does not mean that a carry was found; the emptied list shows that no position
        // was checked.
        EXPECT_TRUE(SimpleCalc(12, 4, op).HasTrecere(spots));
        EXPECT_TRUE(spots.empty());
    }
    EXPECT_EQ(h.countLogs(platform::LogKind::Warning), 2);
    EXPECT_TRUE(warning("trecere check not supported for division and multiplication."));
}

TEST(SimpleCalcParse, EveryResultOfATypedText) {
    struct Case {
        const char* text;
        PR result;
        const char* calc; // the exercise read, for SUCCES
    };
    // The table also fixes which result wins when several would fit: "=" reports the missing
    // operation before the empty terms, and "+" the missing equal sign. 7/2=3 states the integer
    // quotient correctly and is still refused for its remainder. The literal with the times sign
    // is split because the hex escape would otherwise take in the 5 that follows.
    const Case cases[] = {
        {"12+5=17", PR::SUCCES, "12+5=17"},
        {"12x5=60", PR::SUCCES, "12*5=60"},
        {"12:4=3", PR::SUCCES, "12/4=3"},
        {"1+1=2=9", PR::SUCCES, "1+1=2"},
        {"007+3=10", PR::SUCCES, "7+3=10"},
        {"0/0=0", PR::SUCCES, "0/0=0"},
        {"12 + 5=17", PR::INVALID_CHAR, nullptr},
        {"12a5=17", PR::INVALID_CHAR, nullptr},
        {"12X5=60", PR::INVALID_CHAR, nullptr},
        {"12+5=17\n", PR::INVALID_CHAR, nullptr},
        {"12\xC3\x97"
         "5=60",
         PR::INVALID_CHAR, nullptr}, // a typographic times sign
        {"12+5-3=14", PR::TO_MANY_OPERATIONS, nullptr},
        {"5--3=8", PR::TO_MANY_OPERATIONS, nullptr}, // no negative terms
        {"-5+3=-2", PR::TO_MANY_OPERATIONS, nullptr},
        {"125=125", PR::NO_OPERATION, nullptr},
        {"", PR::NO_OPERATION, nullptr},
        {"=", PR::NO_OPERATION, nullptr},
        {"12+5", PR::NO_EQUAL, nullptr},
        {"+", PR::NO_EQUAL, nullptr},
        {"+5=5", PR::EMPTY_TERM, nullptr},
        {"12+=5", PR::EMPTY_TERM, nullptr},
        {"12+5=", PR::EMPTY_TERM, nullptr},
        {"5=2+3", PR::EMPTY_TERM, nullptr},
        {"+=", PR::EMPTY_TERM, nullptr},
        {"99999999999+1=5", PR::INVALID_TERM, nullptr},
        {"2147483647+1=2147483648", PR::INVALID_TERM, nullptr},
        {"2+3=5+", PR::TO_MANY_OPERATIONS, nullptr},
        {"2147483647+1=0", PR::WRONG_RESULT, nullptr}, // the sum is not cut to 32 bits
        {"12+5=18", PR::WRONG_RESULT, nullptr},
        {"7/2=3", PR::CALC_CREATE_FAILD, nullptr},
        {"5/0=0", PR::CALC_CREATE_FAILD, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand, so a failed parse has to empty it.
        std::optional<SimpleCalc> value = SimpleCalc(9, 9, Op::ADDITION);
        EXPECT_STREQ(SimpleCalc::parseResultName(SimpleCalc::FromString(c.text, value)),
                     SimpleCalc::parseResultName(c.result));
        ASSERT_EQ(value.has_value(), c.result == PR::SUCCES);
        if (value) {
            EXPECT_EQ(value->ToString(), c.calc);
        }
    }
}

TEST(SimpleCalcParse, EveryShortTextGivesAResultAndAnExerciseOnlyOnSuccess) {
    // Every short text over the characters it reads, and a few it refuses.
    const std::string alphabet = "019+-*/=x: a";
    std::string text;
    // Shared by all the calls, so an exercise left over from an earlier success would show up at
    // the next refused text.
    std::optional<SimpleCalc> value;
    int successes = 0;
    // Twelve characters in lengths 0 to 5 make 271453 texts. Five is the shortest length that can
    // succeed, as in 1+0=1.
    for (std::size_t n = 0; n <= 5; ++n) {
        std::vector<std::size_t> idx(n, 0);
        for (;;) {
            text.clear();
            for (std::size_t i : idx)
                text += alphabet[i];
            if (SimpleCalc::FromString(text, value) == PR::SUCCES) {
                ++successes;
                EXPECT_TRUE(value.has_value()) << text;
            } else {
                EXPECT_FALSE(value.has_value()) << text;
            }
            // Counts up like an odometer whose first position turns fastest: a position that
            // reaches 12 goes back to 0 and moves the next one on. When k reaches n, all positions
            // have wrapped; for n=0 that is so right after the one empty text.
            std::size_t k = 0;
            while (k < n && ++idx[k] == alphabet.size())
                idx[k++] = 0;
            if (k == n) break;
        }
    }
    EXPECT_GT(successes, 0);
}

TEST(SimpleCalcEquality, ByTextFormWithAHashOfTheSameParts) {
    SimpleCalc a(12, 5, Op::ADDITION), same(12, 5, Op::ADDITION), swapped(5, 12, Op::ADDITION),
        sub(12, 5, Op::SUBTRACTION);
    EXPECT_TRUE(a.Equals(&same));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a == swapped);
    EXPECT_TRUE(a != sub);
    EXPECT_EQ(a.GetHashCode(), same.GetHashCode());
    std::optional<SimpleCalc> none1, none2, some = a;
    EXPECT_TRUE(none1 == none2);
    EXPECT_TRUE(none1 != some);
    // The equal pair a and same collapses into one entry, leaving three. 5+12 stays apart from
    // 12+5 although both give 17.
    std::unordered_set<SimpleCalc> set{a, same, swapped, sub};
    EXPECT_EQ(set.size(), 3u);
}

TEST(SimpleCalcDigits, DigitsAndPadding) {
    EXPECT_EQ(SimpleCalc::GetIntArray(407), (std::vector<int>{4, 0, 7}));
    // Zero and negative numbers have no digits, in line with the carry test, where 0+0 yields no
    // positions.
    EXPECT_TRUE(SimpleCalc::GetIntArray(0).empty());
    EXPECT_TRUE(SimpleCalc::GetIntArray(-12).empty());
    std::vector<int> d{4, 2};
    SimpleCalc::PadList(d, 4);
    EXPECT_EQ(d, (std::vector<int>{0, 0, 4, 2}));
    SimpleCalc::PadList(d, 2); // never shortens
    EXPECT_EQ(d.size(), 4u);
}

TEST(NumberRangeTest, BoundsNamesAndComparisons) {
    NumberRange r(0, 5);
    using M = NumberRange::ComparisonMethod;
    struct Case {
        int n;
        M m;
        bool ok;
    };
    // EQ_MIN_ONLY and EQ_MAX_ONLY admit just the bound they name, EQ admits both and EQ_NONE
    // neither, so with EQ_NONE 3 passes and 0 does not.
    for (Case c :
         {Case{5, M::EQ_MIN_ONLY, false}, Case{0, M::EQ_MIN_ONLY, true}, Case{0, M::EQ_MAX_ONLY, false},
          Case{5, M::EQ_MAX_ONLY, true}, Case{0, M::EQ_NONE, false}, Case{3, M::EQ_NONE, true},
          Case{5, M::EQ, true}, Case{0, M::EQ, true}, Case{6, M::EQ, false}, Case{-1, M::EQ, false}}) {
        SCOPED_TRACE(std::to_string(c.n) + " method " + std::to_string(static_cast<int>(c.m)));
        EXPECT_EQ(r.verify(c.n, c.m), c.ok);
    }
    try {
        r.verify(1, static_cast<M>(9));
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Bad comparison method!");
    }

    EXPECT_EQ(NumberRange(0, 20).ToString(), "[0-20]");
    EXPECT_EQ(NumberRange().ToString(), "[0-1]");
    EXPECT_EQ(NumberRange().name(), "unnamed");
    EXPECT_EQ(NumberRange(1, 2, "terms").name(), "terms");
    EXPECT_EQ(NumberRange(3, 6).getArray(), (std::vector<int>{3, 4, 5, 6}));
    // Reversed bounds still list upwards.
    EXPECT_EQ(NumberRange(6, 3).getArray(), (std::vector<int>{3, 4, 5, 6}));
    try {
        NumberRange(4, 4);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Minimum and maximum cannot be equal!");
    }
    // Equal bounds, refused by the constructor, are accepted here and give a range of one value.
    NumberRange authored = NumberRange::fromSettings(4, 4);
    EXPECT_EQ(authored.getArray(), (std::vector<int>{4}));
}
