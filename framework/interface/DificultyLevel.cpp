/*
 * Keeps the choice in one shared static slot rather than in a component, so it outlasts the
 * selector scene that set it.
 */
#include "interface/DificultyLevel.h"

#include "common/StaticSlot.h"

namespace KivUtils::Interface {

namespace {
struct DifficultySlot {
    int selected = DificultyLevel::MEDIUM;
};
} // namespace

int DificultyLevel::SelectedDifficulty() {
    return Common::staticSlot<DifficultySlot>().selected;
}
void DificultyLevel::SelectedDifficulty(int value) {
    Common::staticSlot<DifficultySlot>().selected = value;
}

} // namespace KivUtils::Interface
