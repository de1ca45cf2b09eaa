/*
 * Turns the chosen switches and ranges into random exercises by drawing and rejecting. Configure
 * has to succeed first: it builds the list of allowed operations, checks that the settings agree
 * and drops the old term randomizers. GenerateCalc then draws two terms and an operation per
 * attempt, and the first exercise that passes the result, trecere and repetition tests is
 * returned. GenerateCloseNumbers is static and shares nothing with this state.
 */
#include "games/SimpleCalcGenerator.h"

#include "games/RandomSource.h"
#include "logging/KIVLogger.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace KivUtils::MathUtil {

using Common::Logging::KIVLogger;
using GameUtil::NumberRange;
using GameUtil::Randomizer;
using GameUtil::RandomSource;
using GameUtil::SemiRandom;

void SimpleCalcGenerator::Configure() {
    // Cleared first, so that an early return below leaves the generator refusing to work even if
    // an earlier Configure had succeeded.
    configured = false;
    operations.clear();
    if (useAddition) operations.push_back(MathOperation::ADDITION);
    if (useSubstraction) operations.push_back(MathOperation::SUBTRACTION);
    if (useMultiplication) operations.push_back(MathOperation::MULTIPLICATION);
    if (useDivision) operations.push_back(MathOperation::DIVISION);
    if (operations.empty()) {
        KIVLogger::LogError("Invalid configuration, no operations where selected!", this);
        return;
    }
    // Draws an index into operations, 0 to 2 when three are enabled, so it has to be rebuilt
    // whenever that list changes.
    opRandom = Randomizer::CreateRandomizer<SemiRandom>(0, static_cast<int>(operations.size()) - 1, false);

    if (mustHaveTrecere && !canHaveTrecere) {
        KIVLogger::LogError("Invalid configuration, mustHaveTrecere means canHaveTrecere must be true.",
                            this);
        return;
    }
    if (specialTrecereCheck && !canHaveTrecere) {
        KIVLogger::LogError(
            "Invalid configuration, canHaveTrecere must be true if specialTrecereCheckParams is true.", this);
        return;
    }
    if (!specialTrecereCheckParams.empty() && !specialTrecereCheck) {
        KIVLogger::LogError("Invalid configuration, specialTrecereCheck must be true if "
                            "specialTrecereCheckParams is defined.",
                            this);
        return;
    }
    if (specialTrecereCheck && !mustHaveTrecere) {
        KIVLogger::LogError("Invalid configuration, witch specialTrecereCheck mustHaveTrecere must be true.",
                            this);
        return;
    }
    if (specialTrecereCheck) {
        // The pattern needs one entry per digit of nrMax: a limit of 150 gives "150" and so asks
        // for three entries.
        const std::size_t digits = std::to_string(resultRange.nrMax).size();
        if (specialTrecereCheckParams.size() != digits) {
            KIVLogger::LogError(
                "Invalid configuration, specialTrecereCheckParams length must match the maximum number "
                "of digits of a possible result. (" +
                    std::to_string(specialTrecereCheckParams.size()) + "!=" + std::to_string(digits) + ")",
                this);
            return;
        }
        // An all-false pattern would forbid a carry at every position, while mustHaveTrecere,
        // already known to be true here, demands one.
        if (std::none_of(specialTrecereCheckParams.begin(), specialTrecereCheckParams.end(),
                         [](bool b) { return b; })) {
            KIVLogger::LogError(
                "Invalid configuration: At least one element in specialTrecereCheckParams must be true!",
                this);
            return;
        }
    }
    const bool hasMulDiv = std::any_of(operations.begin(), operations.end(), [](MathOperation op) {
        return op == MathOperation::MULTIPLICATION || op == MathOperation::DIVISION;
    });
    // A warning only, configuration goes on. canHaveTrecere is true by default, so enabling
    // multiplication or division is enough to see it.
    if (hasMulDiv && (canHaveTrecere || mustHaveTrecere))
        KIVLogger::LogWarning("Trecere check will not be performed for division and/or multiplication.",
                              this);
    // GenerateCalc rebuilds these from the term ranges on its next call. A term range changed
    // after that call reaches its randomizer only through another Configure.
    firstTermRandom.reset();
    secondTermRandom.reset();
    configured = true;
}

Randomizer SimpleCalcGenerator::termRandomizer(const NumberRange& range) {
    // A range authored with its bounds the wrong way round draws from the same numbers.
    const int lo = std::min(range.nrMin, range.nrMax), hi = std::max(range.nrMin, range.nrMax);
    return Randomizer::CreateRandomizer<SemiRandom>(lo, hi, false);
}

// A range of one value, such as 5 to 5, bypasses the randomizer, which does not give the same
// number twice running and would have nothing else to offer.
int SimpleCalcGenerator::nextTerm(const NumberRange& range, Randomizer& random) {
    return range.nrMin == range.nrMax ? range.nrMin : random.getRandom();
}

std::optional<SimpleCalc> SimpleCalcGenerator::GenerateCalc(bool remember) {
    if (!configured) {
        KIVLogger::LogError("Must call Configure before generating any calculations!", this);
        return std::nullopt;
    }
    // Built on first use and kept between calls, so that the rule against repeating the previous
    // term also holds from one call to the next.
    if (!firstTermRandom) firstTermRandom = termRandomizer(firstTermRange);
    if (!secondTermRandom) secondTermRandom = termRandomizer(secondTermRange);

    for (int attempt = 0; attempt < MAX_GEN_ITTERATIONS; ++attempt) {
        const int first = nextTerm(firstTermRange, *firstTermRandom);
        const int second = nextTerm(secondTermRange, *secondTermRandom);
        const MathOperation op = operations[static_cast<std::size_t>(opRandom->getRandom(true))];

        std::optional<SimpleCalc> calc;
        // calc is read only once Create has returned true; a pair that makes no exercise just
        // costs an attempt.
        if (!SimpleCalc::Create(first, second, op, calc)) continue;
        if (!resultRange.verify(calc->getResult(), NumberRange::ComparisonMethod::EQ)) continue;

        if (op == MathOperation::ADDITION || op == MathOperation::SUBTRACTION) {
            // HasTrecere also fills _spots with its flags per digit position, which the pattern
            // check below compares.
            const bool trecere = calc->HasTrecere(_spots);
            if (!canHaveTrecere && trecere) continue;
            if (mustHaveTrecere && !trecere) continue;
            if (specialTrecereCheck) {
                const std::size_t want = specialTrecereCheckParams.size();
                // More positions than the pattern describes cannot be lined up with it, so the
                // whole call ends here, not just this attempt.
                if (_spots.size() > want) {
                    KIVLogger::LogError(
                        "Somethign went wrong, did trecere check for " + std::to_string(_spots.size()) +
                            " but only " + std::to_string(want) + " are defined in specialTrecereCheckParams",
                        this);
                    return std::nullopt;
                }
                // The most significant digit comes first, so missing positions are added in front
                // as "no carry": with three entries wanted, {true, false} becomes {false, true,
                // false}.
                if (_spots.size() < want) _spots.insert(_spots.begin(), want - _spots.size(), false);
                if (_spots != specialTrecereCheckParams) continue;
            }
        }

        // Tested before the terms may be swapped below. That is enough, because both orders of a
        // multiplication are stored: once 3 times 4 was given, 4 times 3 is refused too.
        if (remember && std::find(generated.begin(), generated.end(), calc->ToString()) != generated.end())
            continue;

        // Swaps the terms about half the time, after the range tests. With ranges 1 to 10 and 20
        // to 30 the returned first term can therefore be 25.
        if (op == MathOperation::MULTIPLICATION && multiplicationCanInvertTerms &&
            RandomSource::value() <= 0.5f)
            calc.emplace(calc->SecondTerm(), calc->FirstTerm(), op);
        if (remember) {
            generated.push_back(calc->ToString());
            // Order matters for subtraction and division, so those store a single text.
            if (op == MathOperation::ADDITION || op == MathOperation::MULTIPLICATION)
                generated.push_back(calc->ToString(true));
        }
        return calc;
    }
    KIVLogger::LogError("MAX_GEN_ITTERATIONS reached, invalid config?", this);
    return std::nullopt;
}

std::vector<int> SimpleCalcGenerator::GenerateCloseNumbers(int original, const NumberRange& range,
                                                           int count) {
    return GenerateCloseNumbers(original, range.min(), range.max(), count);
}

std::vector<int> SimpleCalcGenerator::GenerateCloseNumbers(int original, int min, int max, int count) {
    // The smallest count accepted is 2.
    if (count < 2) throw std::invalid_argument("Invalid value for count, must be greater than 2");
    if (max < min) throw std::invalid_argument("min cannot be smaller than max");
    // Without the original, the range holds max - min numbers, so that difference must reach
    // count: 0 to 3 can supply three answers but not four. The 64-bit subtraction keeps very wide
    // ranges from overflowing.
    if (std::int64_t{max} - min < count)
        throw std::invalid_argument("count cannot be smaller than the difference between min and max");
    if (original < min || original > max)
        throw std::invalid_argument(
            "Original number isnt in the given range, this can/will caouse an infinte loop!");
    // Within distance `count` of the original there are always `count` numbers of the range
    // (the checks above), so this ends.
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(out.size()) < count) {
        // A distance of at least 1 keeps the original out of the answers. For original 10, count 3
        // and range 8 to 20 the candidates run from 7 to 13 without 10, and 7 is then refused by
        // the bounds test.
        const std::int64_t d = RandomSource::range(1, count);
        const std::int64_t candidate = RandomSource::value() < 0.5f ? original - d : original + d;
        if (candidate < min || candidate > max) continue;
        if (std::find(out.begin(), out.end(), candidate) != out.end()) continue;
        // The bounds test has placed candidate between two int values, so the narrowing loses
        // nothing.
        out.push_back(static_cast<int>(candidate));
    }
    return out;
}

} // namespace KivUtils::MathUtil
