#include "games/SemiRandom.h"

namespace KivUtils::GameUtil::RandomizerRules {

SemiRandom::SemiRandom(int min_, int /*max*/) : min(min_) {}

// min - 1 is outside the range, so it blocks nothing (kept wide so that INT_MIN - 1 exists).
void SemiRandom::removeBlock(int /*arg*/) {
    asked = static_cast<long long>(min) - 1;
}
void SemiRandom::Reset() {
    asked = static_cast<long long>(min) - 1;
}

} // namespace KivUtils::GameUtil::RandomizerRules
