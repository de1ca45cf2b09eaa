/*
 * Shows the marker for the element's kind and hides the other; a kind other than GAME counts as a
 * lesson, and an unset marker is skipped.
 */
#include "interface/capitol/InterfaceIndicator.h"

#include "interface/capitol/Element.h"

namespace KivUtils::Interface::CapitolInterface {

void InterfaceIndicator::UpdateIndicator(Element& interfaceElement) {
    const bool game = interfaceElement.getElementType() == CapElementType::GAME;
    if (auto* lesson = indicators[LESSON_MARKER].get()) lesson->setActive(!game);
    if (auto* gameMarker = indicators[GAME_MARKER].get()) gameMarker->setActive(game);
}

} // namespace KivUtils::Interface::CapitolInterface
