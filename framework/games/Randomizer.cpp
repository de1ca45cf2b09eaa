/*
 * Draws integers from an inclusive range by asking a shared rule which candidates are blocked, and
 * blocks each number drawn under it. The constructors all end in the last one, which checks the
 * range and the rule. A ruled draw first looks for exhaustion, then tries random candidates, then
 * picks from a list of the free ones.
 */
#include "games/Randomizer.h"

#include "games/RandomSource.h"
#include "logging/KIVLogger.h"

#include <stdexcept>

namespace KivUtils::GameUtil {

using Common::Logging::KIVLogger;

namespace {
// Rejection draws before the blocked numbers are skipped by listing the free ones: keeps a
// nearly exhausted rule fast and turns "every number blocked" into an error, not a hang.
constexpr int REJECTIONS_BEFORE_LISTING = 32;
} // namespace

Randomizer::Randomizer(int min_, int max_, bool autoReset_)
    : Randomizer(min_, max_, std::make_shared<DefaultRandomRule>(min_, max_), autoReset_) {}

Randomizer::Randomizer(const NumberRange& minMax, bool autoReset_)
    : Randomizer(minMax.nrMin, minMax.nrMax, autoReset_) {}

Randomizer::Randomizer(const NumberRange& minMax, Rule rules, bool autoReset_)
    : Randomizer(minMax.nrMin, minMax.nrMax, std::move(rules), autoReset_) {}

Randomizer::Randomizer(int min_, int max_, Rule rules, bool autoReset_)
    : autoReset(autoReset_), min(min_), max(max_), _randomRule(std::move(rules)) {
    // An empty list arrives here as (0, -1) and is refused.
    if (min > max)
        throw std::invalid_argument("Randomizer range is empty: min " + std::to_string(min) +
                                    " is greater than max " + std::to_string(max) + "!");
    if (!_randomRule) throw std::invalid_argument("Value cannot be null. (Parameter 'rules')");
}

int Randomizer::getRandom(bool doNotUseRules) {
    // The rule is neither asked nor told, so a number drawn this way stays as free as it was.
    if (doNotUseRules) return RandomSource::range(min, max);
    return getRandom(*_randomRule);
}

int Randomizer::getRandom(IRandomizerRule<int>& rule) {
    // Exhaustion and reset concern the own rule, even when another one is passed in; if that one
    // blocks the whole range, the listing below throws, autoReset or not.
    if (!_randomRule->hasNumbersLeft()) {
        if (!autoReset) throw std::logic_error("No more numbers left, should use randomRule.Reset maybe?");
        _randomRule->Reset();
        KIVLogger::Log("No more numbers left, auto reseting!");
    }
    // Comes before any IsBlocked call: SemiRandom over (3, 3) blocks 3 after one draw, and the
    // next would find nothing free.
    if (min == max) {
        rule.addBlock(min);
        return min;
    }
    for (int i = 0; i < REJECTIONS_BEFORE_LISTING; ++i) {
        const int candidate = RandomSource::range(min, max);
        if (!rule.IsBlocked(candidate)) {
            rule.addBlock(candidate);
            return candidate;
        }
    }
    // Uniform over the numbers still free, exactly as the rejection draws would be.
    std::vector<int> free;
    for (long long v = min; v <= max; ++v)
        if (!rule.IsBlocked(static_cast<int>(v))) free.push_back(static_cast<int>(v));
    if (free.empty()) throw std::logic_error("No more numbers left, should use randomRule.Reset maybe?");
    const int pick =
        free[static_cast<std::size_t>(RandomSource::range(0, static_cast<int>(free.size()) - 1))];
    rule.addBlock(pick);
    return pick;
}

} // namespace KivUtils::GameUtil
