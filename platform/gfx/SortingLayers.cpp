/*
 * Keeps one process-wide ordered list of layer names and answers ranks by linear search, so a
 * name's index is its drawing order. Replacing the list also records it as the configured
 * baseline, which later decides whether a layer added by a scene is erased when that scene goes.
 */
#include "gfx/SortingLayers.h"

#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/StaticResets.h"

#include <algorithm>
#include <set>

namespace platform {

namespace {

struct State {
    std::vector<std::string> names{"Default"};
    std::vector<std::string> configured{"Default"}; // the last list handed over by `set`
    std::set<std::string, std::less<>> warned;
};

State& state() {
    static State* s = [] {
        auto* made = new State;
        // Resets by assigning into the same object, so references from `state()` stay valid.
        StaticResets::add([made] { *made = State{}; });
        return made;
    }();
    return *s;
}

int indexOf(const std::vector<std::string>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

} // namespace

void SortingLayers::set(std::vector<std::string> names) {
    auto& s = state();
    s.names.clear();
    for (auto& n : names)
        if (indexOf(s.names, n) < 0) s.names.push_back(std::move(n));
    if (indexOf(s.names, "Default") < 0) {
        Console::logWarning("The sorting layers lack \"Default\"; it is added as the lowest layer");
        s.names.insert(s.names.begin(), "Default");
    }
    // Copied after duplicates are dropped and "Default" is ensured; since cleanup spares
    // configured names, "Default" can't be erased and `topmost` always has an element.
    s.configured = s.names;
    s.warned.clear();
}

void SortingLayers::add(const std::string& name) {
    auto& s = state();
    if (indexOf(s.names, name) >= 0) return;
    s.names.push_back(name);
    // A layer a scene adds is that scene's; a configured one of the same name stays.
    restoreWhenSceneGoes("sorting layer " + name, [name] {
        auto& st = state();
        // Erasing shifts later layers down: with Default, A, B, losing A moves B from rank 2 to 1.
        if (indexOf(st.configured, name) < 0) std::erase(st.names, name);
    });
}

const std::vector<std::string>& SortingLayers::names() { return state().names; }

bool SortingLayers::exists(std::string_view name) { return indexOf(state().names, name) >= 0; }

int SortingLayers::rank(std::string_view name) {
    auto& s = state();
    const int i = indexOf(s.names, name);
    if (i >= 0) return i;
    // `insert` reports true only for a new name, which limits the warning to once until `set`
    // clears the record.
    if (s.warned.insert(std::string(name)).second)
        Console::logWarning("Unknown sorting layer \"" + std::string(name) + "\": drawn on \"Default\"");
    return indexOf(s.names, "Default");
}

const std::string& SortingLayers::topmost() { return state().names.back(); }

} // namespace platform
