#pragma once
// The frame clock the simulated back-ends follow: the running engine's unscaled time.

#include "core/Engine.h"

namespace platform::media {

inline Ticks frameNow() {
    Engine* e = Engine::currentOrNull();
    return e ? e->frameTime().unscaledTime : 0;
}

} // namespace platform::media
