/*
 * Finds the elements the keyboard may focus and picks where a key moves that focus. reachable
 * gathers candidates from the loaded scenes; next and nearest choose from whatever list the caller
 * passes and do not filter it again. Positions are read from screen rectangles at the time of each
 * call, with y growing upward, so the order follows what is on the screen, and no result is kept
 * between calls.
 */
#include "ui/KeyboardNavigation.h"

#include "core/Engine.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/GraphicRaycaster.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace platform::navigation {

namespace {

Rect box(const Selectable& s) {
    return rectTransformOf(s.sceneObject()).screenRect();
}

bool onRaycastCanvas(const Selectable& s) {
    Canvas* c = s.sceneObject().getComponentInParent<Canvas>();
    if (!c || !c->isActiveAndEnabled()) return false;
    // A nested canvas also counts when only its root canvas carries the raycaster.
    return c->getComponent<GraphicRaycaster>() || c->rootCanvas().getComponent<GraphicRaycaster>();
}

bool insideMasksAndScreen(const Selectable& s, Vec2 centre) {
    // Starts at the parent, so a mask on the element itself does not restrict it. Disabled masks
    // are ignored.
    for (SceneObject* o = s.sceneObject().parent(); o; o = o->parent())
        if (auto* m = o->getComponent<Mask>(); m && m->enabled())
            if (!rectTransformOf(*o).screenRect().contains(centre)) return false;
    Canvas* c = s.sceneObject().getComponentInParent<Canvas>();
    return c && c->rootCanvas().pixelRect().contains(centre);
}

// The topmost hit at the centre that is neither the element's nor one of its ancestors
// (drawn under it) covers it.
bool uncovered(const Selectable& s, Vec2 centre) {
    const SceneObject& self = s.sceneObject();
    // A hit on the element or a child, such as its label, settles it as uncovered; an ancestor's
    // hit is passed over; a hit on anything else means covered. No hits at all also counts as
    // uncovered.
    for (const RaycastResult& hit : EventSystem::raycastAll(centre)) {
        const SceneObject* o = hit.object;
        if (o == &self || o->isChildOf(self)) return true;
        if (!self.isChildOf(*o)) return false;
    }
    return true;
}

} // namespace

std::vector<Selectable*> reachable() {
    std::vector<Selectable*> out;
    auto* engine = Engine::currentOrNull();
    if (!engine) return out;
    // Brings the canvases up to date first, because the tests below compare rectangle centres.
    Canvas::forceUpdateCanvases();
    for (Scene* scene : engine->scenes().loadedScenes())
        for (Selectable* s : scene->componentsOfType<Selectable>(false)) {
            if (!s->isInteractable() || !onRaycastCanvas(*s)) continue;
            const Vec2 centre = box(*s).center();
            if (insideMasksAndScreen(*s, centre) && uncovered(*s, centre)) out.push_back(s);
        }
    return out;
}

std::vector<Selectable*> readingOrder(std::vector<Selectable*> elements) {
    struct Item {
        Selectable* s;
        Rect r;
    };
    std::vector<Item> items;
    for (Selectable* s : elements)
        items.push_back({s, box(*s)});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.r.center().y > b.r.center().y; });
    std::vector<Selectable*> out;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        // The list is sorted from the top, so only the lower edge needs checking. If the first
        // element spans 100 to 140, a centre at 110 joins its row and one at 90 starts the next.
        // Comparing with the first element, not the previous one, keeps a slowly descending chain
        // from merging into one row.
        while (end < items.size() && items[end].r.center().y >= items[first].r.y)
            ++end;
        std::stable_sort(items.begin() + long(first), items.begin() + long(end),
                         [](const Item& a, const Item& b) { return a.r.center().x < b.r.center().x; });
        for (std::size_t i = first; i < end; ++i)
            out.push_back(items[i].s);
        first = end;
    }
    return out;
}

Selectable* next(const std::vector<Selectable*>& elements, Selectable* from, bool forward) {
    std::vector<Selectable*> all = elements;
    if (from && std::find(all.begin(), all.end(), from) == all.end()) all.push_back(from);
    all = readingOrder(std::move(all));
    if (!from) {
        if (all.empty()) return nullptr;
        return forward ? all.front() : all.back();
    }
    const long n = long(all.size());
    const long at = long(std::find(all.begin(), all.end(), from) - all.begin());
    // A single entry is the starting element itself, so there is nowhere to go.
    if (n < 2) return nullptr;
    // In C++ the remainder of a negative number is not positive, hence the added n: stepping back
    // from the first of three gives (0 - 1) % 3 = -1, then (-1 + 3) % 3 = 2, the last.
    return all[std::size_t(((at + (forward ? 1 : -1)) % n + n) % n)];
}

Selectable* nearest(const std::vector<Selectable*>& elements, Selectable* from, Vec2 direction) {
    if (!from) {
        auto order = readingOrder(elements);
        return order.empty() ? nullptr : order.front();
    }
    const Vec2 c = box(*from).center();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : elements) {
        if (s == from) continue;
        const Vec2 d = box(*s).center() - c;
        // The dot product gives the distance ahead, the cross product below the distance sideways.
        // For direction (1, 0), an element 100 right and 40 up scores 100 + 2 * 40 = 180 and loses
        // to one 150 straight to the right.
        const float along = d.x * direction.x + d.y * direction.y;
        if (along < 0.5f) continue; // beside or behind
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        const float score = along + 2 * across;
        // On equal scores the element earlier in the list wins.
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

} // namespace platform::navigation
