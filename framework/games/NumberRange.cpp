/*
 * Keeps two bounds in the order they were given, tests numbers against them and lists the integers
 * they span; only equal bounds are refused, so a reversed pair such as (5, 2) gets through.
 */
#include "games/NumberRange.h"

#include <algorithm>
#include <stdexcept>

namespace KivUtils::GameUtil {

NumberRange::NumberRange(int _min, int _max) : NumberRange(_min, _max, "unnamed") {}

NumberRange::NumberRange(int _min, int _max, std::string name)
    : nrMin(_min), nrMax(_max), _name(std::move(name)) {
    if (_min == _max) throw std::invalid_argument("Minimum and maximum cannot be equal!");
}

NumberRange NumberRange::fromSettings(int min, int max, std::string name) {
    NumberRange r;
    r.nrMin = min;
    r.nrMax = max;
    r._name = std::move(name);
    return r;
}

// The bounds are not sorted here, unlike in getArray: with nrMin 5 and nrMax 2 each of the four
// methods answers false, even for 3.
bool NumberRange::verify(int nr, ComparisonMethod m) const {
    switch (m) {
    case ComparisonMethod::EQ_MIN_ONLY:
        return nrMin <= nr && nr < nrMax;
    case ComparisonMethod::EQ_MAX_ONLY:
        return nrMin < nr && nr <= nrMax;
    case ComparisonMethod::EQ_NONE:
        return nrMin < nr && nr < nrMax;
    case ComparisonMethod::EQ:
        return nrMin <= nr && nr <= nrMax;
    }
    throw std::invalid_argument("Bad comparison method!");
}

std::vector<int> NumberRange::getArray() const {
    // The wide type keeps hi - lo + 1 exact and lets the loop end when hi is INT_MAX, where an int
    // counter would overflow.
    const long long lo = std::min(nrMin, nrMax), hi = std::max(nrMin, nrMax);
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (long long v = lo; v <= hi; ++v)
        out.push_back(static_cast<int>(v));
    return out;
}

std::string NumberRange::ToString() const {
    return "[" + std::to_string(nrMin) + "-" + std::to_string(nrMax) + "]";
}

} // namespace KivUtils::GameUtil
