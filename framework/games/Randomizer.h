#pragma once
// Random integers from an inclusive range under a rule that decides what may come next.
//
//   Randomizer cards(std::vector<int>(8), false);                    // indices 0..7, each once
//   auto lanes = Randomizer::CreateRandomizer<SemiRandom>(1, 4, true); // no lane twice in a row
//   int i = cards.getRandom();       // by the rule
//   int any = cards.getRandom(true); // uniform in [Min, Max], the rule ignored
//
// When the rule has no numbers left, getRandom fails with std::logic_error "No more numbers
// left, should use randomRule.Reset maybe?", or with autoReset resets the rule (and logs
// "No more numbers left, auto reseting!"). A range of one value always yields that value,
// since no rule can make it vary. A range whose minimum exceeds its maximum is refused
// (std::invalid_argument).

#include "games/DefaultRandomRule.h"
#include "games/IRandomizerRule.h"
#include "games/NumberRange.h"
#include "games/SemiRandom.h"

#include <memory>
#include <vector>

namespace KivUtils::GameUtil {

using RandomizerRules::DefaultRandomRule;
using RandomizerRules::IRandomizerRule;
using RandomizerRules::SemiRandom;

class Randomizer {
public:
    using Rule = std::shared_ptr<IRandomizerRule<int>>;

    // Over the indices 0..length-1 of a list, with a DefaultRandomRule.
    template <class T>
    Randomizer(const std::vector<T>& array, bool autoReset = false)
        : Randomizer(0, static_cast<int>(array.size()) - 1, autoReset) {}
    Randomizer(int min, int max, bool autoReset = false);
    Randomizer(const NumberRange& minMax, bool autoReset = false);
    // The same ranges with the given rule.
    template <class T>
    Randomizer(const std::vector<T>& array, Rule rules, bool autoReset = false)
        : Randomizer(0, static_cast<int>(array.size()) - 1, std::move(rules), autoReset) {}
    Randomizer(const NumberRange& minMax, Rule rules, bool autoReset = false);
    Randomizer(int min, int max, Rule rules, bool autoReset = false);

    // A rule of kind R made with the range's (min, max), and a randomizer over that range.
    template <class R, class T>
    static Randomizer CreateRandomizer(const std::vector<T>& array, bool autoReset) {
        return CreateRandomizer<R>(0, static_cast<int>(array.size()) - 1, autoReset);
    }
    template <class R> static Randomizer CreateRandomizer(const NumberRange& minMax, bool autoReset) {
        return CreateRandomizer<R>(minMax.nrMin, minMax.nrMax, autoReset);
    }
    template <class R> static Randomizer CreateRandomizer(int min, int max, bool autoReset) {
        return Randomizer(min, max, std::make_shared<R>(min, max), autoReset);
    }

    int getRandom(bool doNotUseRules = false);
    // Checks this randomizer's own rule for numbers left, then draws what `rule` allows.
    int getRandom(IRandomizerRule<int>& rule);

    int Min() const { return min; }
    int Max() const { return max; }
    IRandomizerRule<int>& randomRule() const { return *_randomRule; }

    bool autoReset = false;

private:
    int min = 0;
    int max = 0;
    Rule _randomRule;
};

} // namespace KivUtils::GameUtil
