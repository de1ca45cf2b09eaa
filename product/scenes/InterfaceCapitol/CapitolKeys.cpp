/*
 * Turns key presses into the calls the pointer would cause: arrows and Tab change the screen's
 * active element, and the confirm keys send a click to its play handler. No position is stored
 * here; each move reads the screen's current elements and active element afresh, so a highlight
 * changed by other means is respected.
 */
#include "scenes/InterfaceCapitol/CapitolKeys.h"

#include "core/Input.h"

#include <algorithm>
#include <cmath>

using namespace platform;
using KivUtils::Interface::CapitolInterface::Element;

void CapitolKeys::update() {
    if (!screen) return;
    const bool shift = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);
    if (Input::getKeyDown(KeyCode::Tab)) move(shift ? -1 : 1, true);
    if (Input::getKeyDown(KeyCode::RightArrow) || Input::getKeyDown(KeyCode::DownArrow)) move(1, false);
    if (Input::getKeyDown(KeyCode::LeftArrow) || Input::getKeyDown(KeyCode::UpArrow)) move(-1, false);
    if (Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::KeypadEnter) ||
        Input::getKeyDown(KeyCode::Space))
        screen->handlePlay(nullptr, KivUtils::Events::MouseEventType::CLICK);
}

// The caller must have checked that screen is set. With nothing highlighted, a forward step takes
// the first element and a backward step the last.
void CapitolKeys::move(int step, bool wrap) {
    std::vector<Element*> elements = screen->currentCapitolElements();
    if (elements.empty()) return;
    // Elements whose centres lie within half a unit of each other in height share a row.
    std::stable_sort(elements.begin(), elements.end(), [](Element* a, Element* b) {
        const Vec3 p = a->transform().position(), q = b->transform().position();
        if (std::abs(p.y - q.y) > 0.5f) return p.y > q.y;
        return p.x < q.x;
    });
    const int n = static_cast<int>(elements.size());
    const auto at = std::find(elements.begin(), elements.end(), screen->ActiveELement());
    // With five elements and the first highlighted, a step of -1 with wrap gives (-1 % 5 + 5) % 5
    // = 4, the last one; the extra + 5 is needed because % keeps the minus sign. Without wrap the
    // clamp holds it at 0.
    int index;
    if (at == elements.end())
        index = step > 0 ? 0 : n - 1;
    else if (wrap)
        index = ((static_cast<int>(at - elements.begin()) + step) % n + n) % n;
    else
        index = std::clamp(static_cast<int>(at - elements.begin()) + step, 0, n - 1);
    screen->ActiveELement(elements[static_cast<std::size_t>(index)]);
}
