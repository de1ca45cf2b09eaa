/*
 * Finds a reading page by set number, subtracting in 64 bits so that nothing overflows.
 */
#include "tests/TextsLoadHelper.h"

const Texts* TextsLoadHelper::TextOfSet(std::int32_t setIndex) const {
    const std::int64_t entry = std::int64_t(setIndex) - 1;
    if (entry < 0 || entry >= std::int64_t(allTexts.size())) return nullptr;
    return allTexts[std::size_t(entry)].get();
}
