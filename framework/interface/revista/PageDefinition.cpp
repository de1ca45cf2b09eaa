/*
 * Turns a spread's page numbers into its picture name and tests them against a single page number.
 */
#include "interface/revista/PageDefinition.h"

#include <algorithm>

namespace KivUtils::Interface::VirtualRevista {

std::string PageDefinition::ToString() const {
    std::string out;
    for (std::size_t i = 0; i < pageNumbers.size(); ++i) {
        if (i) out += '-';
        out += std::to_string(pageNumbers[i]);
    }
    return out;
}

bool PageDefinition::contains(std::int32_t pageNr) const {
    return std::find(pageNumbers.begin(), pageNumbers.end(), pageNr) != pageNumbers.end();
}

// For spread 4-5 and page 5 this holds through the 4, while op_GreaterThan fails; a spread without
// numbers makes both false.
bool PageDefinition::op_LessThan(std::int32_t pageNr, const PageDefinition& def) {
    return std::any_of(def.pageNumbers.begin(), def.pageNumbers.end(),
                       [&](std::int32_t n) { return n < pageNr; });
}

bool PageDefinition::op_GreaterThan(std::int32_t pageNr, const PageDefinition& def) {
    return std::any_of(def.pageNumbers.begin(), def.pageNumbers.end(),
                       [&](std::int32_t n) { return n > pageNr; });
}

} // namespace KivUtils::Interface::VirtualRevista
