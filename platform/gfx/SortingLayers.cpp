#include "gfx/SortingLayers.h"

#include "core/Log.h"
#include "core/StaticResets.h"
#include "io/Json.h"
#include "io/Resources.h"

#include <algorithm>
#include <set>

namespace platform {

namespace {

struct State {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> warned;
};

State& state() {
    static State* s = [] {
        auto* made = new State;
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
    if (indexOf(s.names, "Default") < 0) s.names.insert(s.names.begin(), "Default");
    s.warned.clear();
}

bool SortingLayers::load(std::string_view resource) {
    auto text = Resources::loadText(resource);
    if (!text) return false;
    auto parsed = Json::parse(*text);
    std::vector<std::string> names;
    bool valid = parsed && parsed->isArray();
    if (valid)
        for (const Json& item : parsed->items()) {
            auto name = item.getString();
            if (!name || name->empty()) {
                valid = false;
                break;
            }
            names.push_back(*name);
        }
    if (!valid) {
        Console::logWarning("Sorting layers in \"" + std::string(resource) +
                            "\" are not a list of names; the layers stay as they were");
        return false;
    }
    set(std::move(names));
    return true;
}

void SortingLayers::add(const std::string& name) {
    auto& s = state();
    if (indexOf(s.names, name) < 0) s.names.push_back(name);
}

const std::vector<std::string>& SortingLayers::names() { return state().names; }

bool SortingLayers::exists(std::string_view name) { return indexOf(state().names, name) >= 0; }

int SortingLayers::rank(std::string_view name) {
    auto& s = state();
    const int i = indexOf(s.names, name);
    if (i >= 0) return i;
    if (s.warned.insert(std::string(name)).second)
        Console::logWarning("Unknown sorting layer \"" + std::string(name) + "\": drawn on \"Default\"");
    return indexOf(s.names, "Default");
}

const std::string& SortingLayers::topmost() { return state().names.back(); }

} // namespace platform
