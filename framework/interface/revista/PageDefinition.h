#pragma once
// One spread of the magazine: its page numbers, left to right, and its pictures while the
// viewer keeps them (the spread picture inside the cache window, the detail pictures of the
// current spread only: two per page, N_1 and N_2 for page N).

#include "gfx/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KivUtils::Interface::VirtualRevista {

struct PageDefinition {
    std::vector<std::int32_t> pageNumbers;
    platform::SpritePtr page;
    std::vector<platform::SpritePtr> detailSprites;
    // Authored alongside the pictures; not read.
    std::string rawPage;
    std::vector<std::string> rawDetails;
    bool isActiveInCache = false;

    // The page numbers joined by "-" (4-5): also the name of the spread's picture.
    std::string ToString() const;
    bool contains(std::int32_t pageNr) const;

    // Some page number of `def` is smaller (op_LessThan) / larger (op_GreaterThan) than pageNr.
    static bool op_LessThan(std::int32_t pageNr, const PageDefinition& def);
    static bool op_GreaterThan(std::int32_t pageNr, const PageDefinition& def);
};

} // namespace KivUtils::Interface::VirtualRevista
