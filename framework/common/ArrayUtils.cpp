/*
 * Keeps one random engine and the last shuffle's swap targets in a shared slot, so the header's
 * templates use the same state whatever their element type.
 */
#include "common/ArrayUtils.h"

#include "common/StaticSlot.h"

#include <random>

namespace KivUtils::Common {

namespace {
struct ShuffleState {
    std::optional<std::vector<int>> lastOrder;
    std::mt19937 random{std::random_device{}()};
};

ShuffleState& state() { return staticSlot<ShuffleState>(); }
} // namespace

const std::optional<std::vector<int>>& ArrayUtils::lastOrder() { return state().lastOrder; }

int ArrayUtils::randomIndex(int length) {
    // An empty range would give the distribution an invalid upper bound of -1.
    if (length <= 0) return 0;
    return std::uniform_int_distribution<int>(0, length - 1)(state().random);
}

void ArrayUtils::seed(unsigned value) { state().random.seed(value); }

void ArrayUtils::record(std::vector<int> order) { state().lastOrder = std::move(order); }

} // namespace KivUtils::Common
