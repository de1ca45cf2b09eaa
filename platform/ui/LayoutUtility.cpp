/*
 * Answers size queries for an object from its layout components and runs the layout of a whole
 * tree. The queries ignore disabled components and negative answers. A rebuild lists the active
 * objects once, parents first, and walks that list backwards to measure and forwards to place.
 * Measured sizes thus travel up the tree and assigned sizes travel down, one axis after the other.
 */
#include "ui/LayoutUtility.h"

#include "core/SceneObject.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutInterfaces.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace platform::layout {

namespace {
// The interface does not know about enabling, so the check goes through the component behind it;
// an interface without one counts as off.
template <class I> bool isOn(I* iface) {
    auto* c = componentCast<Component>(iface);
    return c && c->enabled();
}

template <class Get> float property(SceneObject& o, Get get, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (ILayoutElement* e : o.getComponents<ILayoutElement>()) {
        if (!isOn(e)) continue;
        int prio = e->layoutPriority();
        if (prio < best) continue;
        float v = get(*e);
        // Skipped before the priority is recorded, so an element without an opinion does not hide
        // lower ones. If priority 1 answers -1 and two of priority 0 answer 30 and 50, the result
        // is 50.
        if (v < 0) continue;
        if (prio > best) {
            value = v;
            best = prio;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    // An inactive object drops its whole subtree.
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        collect(o.child(i), out);
}

template <class F> void eachOn(SceneObject& o, F f) {
    for (auto* e : o.getComponents<ILayoutElement>())
        if (isOn(e)) f(*e);
}

void controllers(SceneObject& o, bool horizontal) {
    auto list = o.getComponents<ILayoutController>();
    // A group reads its own rectangle when placing children, so whatever sizes that rectangle must
    // run first. The stable form keeps component order within both halves.
    std::stable_partition(list.begin(), list.end(), [](ILayoutController* c) { return c->controlsSelf(); });
    for (auto* c : list) {
        if (!isOn(c)) continue;
        if (horizontal)
            c->setLayoutHorizontal();
        else
            c->setLayoutVertical();
    }
}
} // namespace

float minSize(SceneObject& o, int axis) {
    return axis == 0 ? property(
                           o, [](ILayoutElement& e) { return e.minWidth(); }, 0)
                     : property(
                           o, [](ILayoutElement& e) { return e.minHeight(); }, 0);
}

float preferredSize(SceneObject& o, int axis) {
    float pref = axis == 0 ? property(
                                 o, [](ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : property(
                                 o, [](ILayoutElement& e) { return e.preferredHeight(); }, 0);
    return std::max(minSize(o, axis), pref);
}

float flexibleSize(SceneObject& o, int axis) {
    return axis == 0 ? property(
                           o, [](ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : property(
                           o, [](ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool ignoresLayout(SceneObject& o) {
    for (auto* le : o.getComponents<LayoutElement>())
        if (le->enabled() && le->ignoreLayout) return true;
    return false;
}

void rebuild(SceneObject& root) {
    std::vector<SceneObject*> nodes;
    collect(root, nodes);
    // Reversing a parents-first list puts children before their parents, whose totals depend on
    // them.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        eachOn(**it, [](ILayoutElement& e) { e.calculateLayoutInputHorizontal(); });
    for (auto* o : nodes)
        controllers(*o, true);
    // Runs after the widths are applied, because heights may depend on them.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        eachOn(**it, [](ILayoutElement& e) { e.calculateLayoutInputVertical(); });
    for (auto* o : nodes)
        controllers(*o, false);
}

} // namespace platform::layout
