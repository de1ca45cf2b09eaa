#pragma once
// Components of one kind that are enabled right now, in the order they were enabled (cameras,
// masks). Entries are weak handles, so a destroyed component drops out by itself.

#include "core/Ref.h"
#include "core/StaticResets.h"

#include <vector>

namespace platform {

template <class T> class ActiveList {
public:
    static void add(T& item) {
        remove(item);
        list().emplace_back(&item);
    }
    static void remove(T& item) {
        std::erase_if(list(), [&](const Ref<T>& r) { return !r || r.get() == &item; });
    }
    // The live ones that are active and enabled.
    static std::vector<T*> active() {
        std::vector<T*> out;
        for (auto& r : list())
            if (T* t = r.get(); t && t->isActiveAndEnabled()) out.push_back(t);
        return out;
    }
    // The first active, enabled one for which `pred` holds (no list is made: asked per drawn widget).
    template <class P> static T* find(P&& pred) {
        for (auto& r : list())
            if (T* t = r.get(); t && t->isActiveAndEnabled() && pred(*t)) return t;
        return nullptr;
    }

private:
    static std::vector<Ref<T>>& list() {
        static auto* items = [] {
            auto* made = new std::vector<Ref<T>>;
            StaticResets::add([made] { made->clear(); });
            return made;
        }();
        return *items;
    }
};

} // namespace platform
