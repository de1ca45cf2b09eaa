#pragma once
// Volumes live in [0, 1]; anything else (NaN included) is brought into it.

#include <algorithm>
#include <cmath>

namespace platform::media {

inline float toUnitRange(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

} // namespace platform::media
