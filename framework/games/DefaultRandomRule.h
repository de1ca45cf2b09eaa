#pragma once
// Never the same number twice until every number of [min, max] has been drawn: a drawn
// number stays blocked until Reset().
//
//   Randomizer r(1, 3, false);  // a DefaultRandomRule(1, 3) underneath
//   r.getRandom(); r.getRandom(); r.getRandom();  // 1, 2 and 3 in some order

#include "games/IRandomizerRule.h"

#include <unordered_set>

namespace KivUtils::GameUtil::RandomizerRules {

class DefaultRandomRule : public IRandomizerRule<int> {
public:
    DefaultRandomRule(int min, int max);

    bool IsBlocked(int arg) const override { return asked.contains(arg); }
    void addBlock(int arg) override;
    void removeBlock(int arg) override;
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return nrLeft > 0; }
    int getNumbersLeft() const override { return nrLeft; }
    void Reset() override;

    // The numbers drawn since the last reset (a set: only membership is asked).
    std::unordered_set<int> asked;
    int nrLeft = 0;
    int initialNrLeft = 0;
    int lastBlock = 0;
};

} // namespace KivUtils::GameUtil::RandomizerRules
