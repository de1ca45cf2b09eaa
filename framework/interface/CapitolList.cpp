/*
 * Rebuilds each action through its constructor, so a parser set on the original is not carried
 * over.
 */
#include "interface/CapitolList.h"

namespace KivUtils::Interface {

CapitolList CapitolList::Clone() const {
    CapitolList copy(Length());
    for (int i = 0; i < Length(); ++i) {
        const auto& a = (*this)[i];
        copy[i] = InterfacePlayList::InterfaceAction(a.type, a.target, a.subType);
    }
    return copy;
}

} // namespace KivUtils::Interface
