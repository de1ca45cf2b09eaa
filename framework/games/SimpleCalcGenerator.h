#pragma once
// Draws random exercises whose terms and result lie in the configured ranges, with carries
// and borrows (trecere) allowed, required, or required exactly at given digit positions.
//
//   auto& gen = obj.addComponent<SimpleCalcGenerator>();
//   gen.firstTermRange = NumberRange(10, 99);
//   gen.secondTermRange = NumberRange(1, 99);
//   gen.resultRange = NumberRange(0, 99);
//   gen.mustHaveTrecere = true;                 // 38+45, 52-17, ...
//   gen.Configure();                            // once, after the settings
//   std::optional<SimpleCalc> c = gen.GenerateCalc(true);  // true: never the same one twice
//
// Settings that contradict each other make Configure log the error and leave the generator
// unconfigured; GenerateCalc then logs "Must call Configure before generating any
// calculations!". Settings that no exercise meets end in "MAX_GEN_ITTERATIONS reached,
// invalid config?" after MAX_GEN_ITTERATIONS attempts. Both give no exercise, never a hang.
// A term never repeats the term drawn just before it (not across calls either), so a term
// range of two values alternates: two such ranges pair up in lockstep (5-1, 6-2, 5-1, ...).

#include "core/Component.h"
#include "games/MathOperation.h"
#include "games/NumberRange.h"
#include "games/Randomizer.h"
#include "games/SimpleCalc.h"

#include <optional>
#include <string>
#include <vector>

namespace KivUtils::MathUtil {

class SimpleCalcGenerator : public platform::Component {
public:
    static constexpr int MAX_GEN_ITTERATIONS = 1000;

    bool useAddition = true;
    bool useSubstraction = false;
    bool useMultiplication = false;
    bool useDivision = false;
    bool canHaveTrecere = true;
    bool mustHaveTrecere = false;
    bool specialTrecereCheck = false;
    // One entry per digit position of the largest result, most significant first: true = this
    // position must carry or borrow, false = it must not.
    std::vector<bool> specialTrecereCheckParams;
    bool multiplicationCanInvertTerms = true;
    GameUtil::NumberRange firstTermRange;
    GameUtil::NumberRange secondTermRange;
    GameUtil::NumberRange resultRange;
    // Text forms handed out while remembering (both orders for additions and multiplications).
    std::vector<std::string> generated;
    std::optional<GameUtil::Randomizer> firstTermRandom;
    std::optional<GameUtil::Randomizer> secondTermRandom;
    std::optional<GameUtil::Randomizer> opRandom;
    std::vector<MathOperation> operations;
    bool configured = false;

    void Configure();
    std::optional<SimpleCalc> GenerateCalc(bool remember = false);

    // `count` distinct wrong answers within distance `count` of `original`, inside [min, max].
    // Impossible requests are std::invalid_argument.
    static std::vector<int> GenerateCloseNumbers(int original, const GameUtil::NumberRange& range, int count);
    static std::vector<int> GenerateCloseNumbers(int original, int min, int max, int count);

private:
    static GameUtil::Randomizer termRandomizer(const GameUtil::NumberRange& range);
    static int nextTerm(const GameUtil::NumberRange& range, GameUtil::Randomizer& random);
    std::vector<bool> _spots; // reused by every attempt
};

} // namespace KivUtils::MathUtil
