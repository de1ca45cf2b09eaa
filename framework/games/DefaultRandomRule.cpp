/*
 * Keeps the count of numbers left in step with the set of drawn ones.
 */
#include "games/DefaultRandomRule.h"

#include <climits>

namespace KivUtils::GameUtil::RandomizerRules {

DefaultRandomRule::DefaultRandomRule(int min, int max) {
    // Widened before subtracting so a full int range cannot overflow; (5, 3) gives -1, which
    // becomes 0.
    const long long count = static_cast<long long>(max) - min + 1;
    nrLeft = initialNrLeft = static_cast<int>(count < 0 ? 0 : (count > INT_MAX ? INT_MAX : count));
}

void DefaultRandomRule::addBlock(int arg) {
    if (!asked.insert(arg).second) return;
    lastBlock = arg;
    --nrLeft;
}

void DefaultRandomRule::removeBlock(int arg) {
    if (asked.erase(arg)) ++nrLeft;
}

void DefaultRandomRule::Reset() {
    asked.clear();
    nrLeft = initialNrLeft;
}

} // namespace KivUtils::GameUtil::RandomizerRules
