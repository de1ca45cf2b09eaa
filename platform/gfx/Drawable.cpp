/*
 * Keeps one process-wide list of registered drawables and turns it into a drawing order on
 * request. Each entry pairs a weak component reference with a raw Drawable pointer, which is
 * dereferenced only after the reference has been found alive. Registering a new component,
 * removing one and sorting also drop the dead entries. Pointers returned by sorted() are not owned
 * and last only as long as their components.
 */
#include "gfx/Drawable.h"

#include "core/Component.h"
#include "core/StaticResets.h"
#include "gfx/Camera.h"
#include "gfx/Renderer.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

struct Entry {
    Ref<Component> component;
    Drawable* drawable = nullptr;
    std::uint64_t sequence = 0;
};

struct Registry {
    std::vector<Entry> entries;
    std::uint64_t nextSequence = 0;
};

// Never deleted, so it stays usable during static destruction. The reset hook assigns a fresh
// Registry in place, which keeps the address valid and restarts the sequence at 0.
Registry& registry() {
    static Registry* r = [] {
        auto* made = new Registry;
        StaticResets::add([made] { *made = Registry{}; });
        return made;
    }();
    return *r;
}

} // namespace

Vec2 DrawContext::worldToScreen(Vec3 world) const {
    if (!camera) return world.xy();
    return camera->worldToScreenPoint(world, renderer.width(), renderer.height()).xy();
}

float DrawContext::pixelsPerUnit() const {
    if (!camera || camera->orthographicSize() <= 0) return 0;
    // The orthographic size is half the visible height: 720 pixels at size 5 give 720 / 10 = 72.
    return viewport.height / (2 * camera->orthographicSize());
}

void DrawList::add(Component& component) {
    auto* drawable = dynamic_cast<Drawable*>(&component);
    if (!drawable) throw std::invalid_argument("Component is not drawable");
    auto& r = registry();
    // A dead entry has a null component, so a new object at a reused address is not mistaken for a
    // duplicate.
    for (auto& e : r.entries)
        if (e.drawable == drawable && e.component.get() == &component) return;
    std::erase_if(r.entries, [](const Entry& e) { return !e.component; });
    r.entries.push_back({Ref<Component>(component), drawable, r.nextSequence++});
}

void DrawList::remove(Component& component) {
    std::erase_if(registry().entries,
                  [&](const Entry& e) { return !e.component || e.component.get() == &component; });
}

std::vector<Drawable*> DrawList::sorted() {
    auto& r = registry();
    struct Item {
        SortKey key;
        std::uint64_t sequence;
        Drawable* drawable;
    };
    std::vector<Item> items;
    items.reserve(r.entries.size());
    bool dead = false;
    for (auto& e : r.entries) {
        Component* c = e.component.get();
        if (!c) {
            dead = true;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        items.push_back({e.drawable->sortKey(), e.sequence, e.drawable});
    }
    if (dead) std::erase_if(r.entries, [](const Entry& e) { return !e.component; });
    // std::sort is not stable, so the sequence number settles equal keys.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.sequence < b.sequence;
    });
    std::vector<Drawable*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.drawable);
    return out;
}

std::size_t DrawList::size() {
    auto& r = registry();
    return std::size_t(std::count_if(r.entries.begin(), r.entries.end(), [](const Entry& e) { return bool(e.component); }));
}

void DrawList::clear() { registry().entries.clear(); }

} // namespace platform
