#pragma once
// Where keyboard navigation can put the focus and where each key sends it. The elements
// keys can reach are the ones the pointer could press: interactable and active, on a
// canvas with a raycaster, their centre on the screen, inside their masks and not covered
// by another element (a dialog's panel hides the buttons under it).

#include "core/Math.h"

#include <vector>

namespace platform {

class Selectable;

namespace navigation {

std::vector<Selectable*> reachable();

// Reading order: rows from the top (an element whose centre lies within the height of the
// row's first element joins that row), each row from left to right.
std::vector<Selectable*> readingOrder(std::vector<Selectable*> elements);

// Tab (forward) and Shift+Tab: the next element in reading order, wrapping round. From
// nothing (or from an element that is not among `elements`, counted at its own place):
// the first (forward) or the last one. Null when there is nothing else.
Selectable* next(const std::vector<Selectable*>& elements, Selectable* from, bool forward);

// An arrow: the nearest element whose centre lies ahead in `direction` (a unit vector,
// y up), sideways distance counting double; null when none lies ahead. From nothing: the
// first in reading order.
Selectable* nearest(const std::vector<Selectable*>& elements, Selectable* from, Vec2 direction);

} // namespace navigation
} // namespace platform
