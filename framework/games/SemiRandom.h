#pragma once
// Never the same number twice in a row: only the number drawn last is blocked. A fresh rule
// blocks 0, so the first draw from a range holding 0 is never 0.
//
//   auto r = Randomizer::CreateRandomizer<SemiRandom>(0, 1, false);  // 1, 0, 1, 0, ...

#include "games/IRandomizerRule.h"

#include <climits>

namespace KivUtils::GameUtil::RandomizerRules {

class SemiRandom : public IRandomizerRule<int> {
public:
    SemiRandom(int min, int max);

    bool IsBlocked(int arg) const override { return arg == asked; }
    void addBlock(int arg) override { asked = lastBlock = arg; }
    void removeBlock(int arg) override;
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return true; }
    int getNumbersLeft() const override { return INT_MAX; }
    void Reset() override;

    // The one blocked number.
    long long asked = 0;
    int min = 0;
    int lastBlock = 0;
};

} // namespace KivUtils::GameUtil::RandomizerRules
