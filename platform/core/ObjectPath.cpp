/*
 * Turns an object into a path and a path back into an object. Writing climbs the parents and adds
 * an index to each name that siblings share; reading walks down from the loaded roots one segment
 * at a time. Both count namesakes from 0 in sibling order, and they must keep agreeing on it for a
 * written path to lead back to its object.
 */
#include "core/ObjectPath.h"

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace platform {

namespace {

std::vector<SceneObject*> loadedRoots() {
    std::vector<SceneObject*> out;
    // Without an engine the list stays empty, so a search finds nothing.
    if (auto* engine = Engine::currentOrNull())
        for (Scene* s : engine->scenes().loadedScenes())
            for (SceneObject* r : s->roots())
                out.push_back(r);
    return out;
}

std::vector<SceneObject*> siblings(const SceneObject& o) {
    std::vector<SceneObject*> out;
    if (SceneObject* p = o.parent()) {
        for (std::size_t i = 0; i < p->childCount(); ++i)
            out.push_back(&p->child(i));
        return out;
    }
    out = loadedRoots();
    // A root outside the loaded scenes is counted among the roots of its own scene instead.
    if (std::find(out.begin(), out.end(), &o) == out.end() && o.scene()) out = o.scene()->roots();
    return out;
}

// Among children Button, Label, Button the last sees one earlier namesake and becomes "Button[1]",
// while Label stays plain.
std::string segment(const SceneObject& o) {
    int index = 0, namesakes = 0;
    for (SceneObject* s : siblings(o)) {
        if (s->name() != o.name()) continue;
        if (s == &o) index = namesakes;
        ++namesakes;
    }
    if (namesakes < 2) return o.name();
    return o.name() + "[" + std::to_string(index) + "]";
}

struct Segment {
    std::string_view name;
    std::optional<int> index;
};

// "Item[1]" -> ("Item", 1); anything else is a plain name.
std::optional<Segment> indexed(std::string_view s) {
    // The shortest indexed form has four characters, such as "a[0]".
    if (s.size() < 4 || s.back() != ']') return std::nullopt;
    auto open = s.rfind('[');
    if (open == std::string_view::npos || open == 0 || open + 2 > s.size() - 1) return std::nullopt;
    int n = 0;
    const char* first = s.data() + open + 1;
    const char* last = s.data() + s.size() - 1;
    auto [end, ec] = std::from_chars(first, last, n);
    // The digits must fill the brackets, so "Item[1x]" stays a plain name; from_chars accepts a
    // minus sign, hence the test for negatives.
    if (ec != std::errc() || end != last || n < 0) return std::nullopt;
    return Segment{s.substr(0, open), n};
}

SceneObject* resolve(const std::vector<SceneObject*>& level, std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    auto descend = [&](SceneObject* o) -> SceneObject* {
        if (slash == std::string_view::npos) return o;
        std::vector<SceneObject*> children;
        for (std::size_t i = 0; i < o->childCount(); ++i)
            children.push_back(&o->child(i));
        return resolve(children, rest);
    };
    // Tries each namesake in turn, going on to the next when the rest of the path is not found
    // below one.
    for (SceneObject* o : level)
        if (o->name() == head)
            if (auto* found = descend(o)) return found;
    if (auto seg = indexed(head)) {
        int seen = 0;
        // The name test comes first, so seen counts namesakes only. For "Item[1]" the first Item
        // compares 0 and the second compares 1 and is taken.
        for (SceneObject* o : level)
            if (o->name() == seg->name && seen++ == *seg->index) return descend(o);
    }
    return nullptr;
}

} // namespace

std::string objectPath(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent())
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += segment(**it);
    }
    return path;
}

SceneObject* findByObjectPath(std::string_view path) {
    if (path.empty()) return nullptr;
    SceneObject* o = resolve(loadedRoots(), path);
    // Activity is tested only on the object found, so inactive namesakes still count towards an
    // index.
    return o && o->activeInHierarchy() && !o->isDestroying() ? o : nullptr;
}

} // namespace platform
