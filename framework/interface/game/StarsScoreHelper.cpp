/*
 * Keeps the last percentage and the replaceable score getter in one static slot, so both survive
 * scene changes. GetScore feeds the percentage to the getter, and starsFor turns such a score into
 * stars.
 */
#include "interface/game/StarsScoreHelper.h"

#include "common/StaticSlot.h"

namespace KivUtils::Interface {

namespace {
struct StarsSlot {
    int lastScore = 0;
    std::shared_ptr<IStarsScoreGeter> geter;
};
int& lastScore() { return Common::staticSlot<StarsSlot>().lastScore; }
std::shared_ptr<IStarsScoreGeter>& geter() { return Common::staticSlot<StarsSlot>().geter; }
} // namespace

int DefaultStarsScoreGeter::GetScore(int originalScore) const {
    if (originalScore < 17) return 0;
    if (originalScore < 50) return 50;
    if (originalScore < 83) return 75;
    return 100;
}

int StarsScoreHelper::LastScore() { return lastScore(); }
void StarsScoreHelper::LastScore(int percentage) { lastScore() = percentage; }

IStarsScoreGeter& StarsScoreHelper::iGeter() {
    // Made on demand, so setting a null getter brings the default back at the next use.
    if (!geter()) geter() = std::make_shared<DefaultStarsScoreGeter>();
    return *geter();
}

void StarsScoreHelper::iGeter(std::shared_ptr<IStarsScoreGeter> g) { geter() = std::move(g); }
void StarsScoreHelper::ResetScoreGeter() { geter() = std::make_shared<DefaultStarsScoreGeter>(); }
int StarsScoreHelper::GetScore() { return iGeter().GetScore(LastScore()); }

int StarsScoreHelper::starsFor(float starScore) {
    // Comparisons with NaN are false, so the negated test catches it; starScore <= 0 would let it
    // through to one star.
    if (!(starScore > 0.0f)) return 0; // NaN too
    if (starScore >= 100.0f) return 3;
    if (starScore >= 75.0f) return 2;
    return 1;
}

} // namespace KivUtils::Interface
