/*
 * Stores a replaceable status query in a static slot and asks it on demand.
 */
#include "interface/navigation/ConnectivityHold.h"

#include "common/StaticSlot.h"

namespace KivUtils::Interface::Navigation {

namespace {
struct HoldSlot {
    std::function<bool()> query;
};
} // namespace

bool ConnectivityHold::checking() {
    auto& q = Common::staticSlot<HoldSlot>().query;
    // Calling an empty std::function throws, so it is tested first.
    return q && q();
}

void ConnectivityHold::setQuery(std::function<bool()> isChecking) {
    Common::staticSlot<HoldSlot>().query = std::move(isChecking);
}

} // namespace KivUtils::Interface::Navigation
