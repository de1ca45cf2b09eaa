#pragma once
// What a randomizer asks its rule: which numbers are blocked now, and how many are left.
// DefaultRandomRule blocks every number drawn since the last reset; SemiRandom only the last.

namespace KivUtils::GameUtil::RandomizerRules {

template <class T> class IRandomizerRule {
public:
    virtual ~IRandomizerRule() = default;
    virtual bool IsBlocked(T arg) const = 0;
    virtual void addBlock(T arg) = 0;
    virtual void removeBlock(T arg) = 0;
    virtual T getLastBlock() const = 0;
    virtual bool hasNumbersLeft() const = 0;
    virtual int getNumbersLeft() const = 0;
    virtual void Reset() = 0;
};

} // namespace KivUtils::GameUtil::RandomizerRules
