/*
 * Turns a stars game's counts into a stored percentage and opens the outro screen.
 */
#include "interface/game/StarsMainGameScript.h"

#include "interface/game/StarsScoreHelper.h"
#include "interface/navigation/Navigator.h"

#include <cmath>

namespace KivUtils::Interface {

int StarsGameEnd::percentage(int good, int asked) {
    // Keeps the division below from dividing by zero.
    if (asked <= 0) return 0;
    // 2 of 3 gives 66.67, stored as 67; 1 of 8 gives 12.5, which rounds to the even 12.
    const float exact = static_cast<float>(good) * 100.0f / static_cast<float>(asked);
    // nearbyint rounds half to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(exact));
}

bool StarsGameEnd::finish(int good, int asked, const platform::Object* context) {
    if (good > asked) {
        platform::Console::logError(TOO_MANY_GOOD, context);
        return false;
    }
    // Stored before the log line, because GetScore reads it back: 67 is logged as 75.
    StarsScoreHelper::LastScore(percentage(good, asked));
    platform::Console::log("GAME DONE WITH SCORE: " + std::to_string(StarsScoreHelper::GetScore()) +
                               " out of 100, should load outro screen",
                           context);
    Navigation::Navigator::getInstance().LoadLevel(OUTRO_SCENE);
    return true;
}

} // namespace KivUtils::Interface
