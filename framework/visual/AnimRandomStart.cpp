/*
 * Switches an animation off on awake and back on after a drawn delay in seconds.
 */
#include "visual/AnimRandomStart.h"

#include "common/ArrayUtils.h"

namespace KivUtils::Visual {

using namespace platform;

void AnimRandomStart::awake() {
    if (AnimationControler) AnimationControler->enabled(false);
    const int span = MaxStartTime - MinStartTime;
    // Equal or reversed bounds skip the draw: 5 and 3 give a span of -2, so the delay is 5.
    ActualStartTime = MinStartTime + (span > 0 ? KivUtils::Common::ArrayUtils::randomIndex(span) : 0);
    startRoutine(enableLater());
}

Routine AnimRandomStart::enableLater() {
    co_await WaitSeconds{double(ActualStartTime)};
    if (AnimationControler) AnimationControler->enabled(true);
}

} // namespace KivUtils::Visual
