/*
 * Reads a layout's JSON document and, along the same path, either only checks it or also builds
 * scene objects from it. The walk starts in readRoot and recurses through readObject, which hands
 * a prefab node to a nested Reader on the same session; finishFile then settles what needed the
 * whole tree. The session holds what nested readers share: the problem list, the loaded prefabs,
 * the stack of open layouts, the hidden count and the collected assets. Each Reader keeps its own
 * map from object path to kinds, which path checks and prefab overrides are looked up in. Bad
 * input is reported with its file and JSON pointer, and reading goes on with what is left.
 */
#include "layout/internal/Reader.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "gfx/SortingLayers.h"
#include "io/Json.h"
#include "layout/Theme.h"
#include "layout/internal/LayoutRoot.h"
#include "layout/internal/Values.h"

#include <algorithm>

namespace platform::layout_internal {

namespace {

// The root's path is empty, so its child "box" is known as "box", not "/box", and a label in that
// as "box/label".
std::string join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

bool isComment(std::string_view key) {
    return key.rfind("//", 0) == 0;
}

bool contains(const std::vector<std::string>& list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

const char* placementText(Placement p) {
    return p == Placement::Ui ? "UI objects" : p == Placement::World ? "world objects" : "objects";
}

void addOnce(std::vector<std::string>& list, const std::string& s) {
    if (!contains(list, s)) list.push_back(s);
}

// While an object that starts inactive is read, with all that is under it.
class HiddenScope {
public:
    // Only an explicit false counts; a missing or non-boolean "active" leaves the count alone. The
    // count nests: with an inactive object inside another it is 2, and it returns to 0 only when
    // both have been read.
    HiddenScope(ReadSession& session, const Json& node) : _session(session) {
        const Json* active = node.find("active");
        _counts = active && active->isBool() && !active->asBool();
        if (_counts) ++_session.hidden;
    }
    ~HiddenScope() {
        if (_counts) --_session.hidden;
    }
    // A copy would lower the count a second time.
    HiddenScope(const HiddenScope&) = delete;
    HiddenScope& operator=(const HiddenScope&) = delete;

private:
    ReadSession& _session;
    bool _counts = false;
};

} // namespace

// With a problem list set, a problem equal to one already there is dropped: a prefab used twice is
// read twice and finds the same faults at the same pointers. Without a list, each report goes
// straight to the log.
void ReadSession::report(ContentProblem problem) {
    if (problems) {
        if (std::find(problems->begin(), problems->end(), problem) == problems->end())
            problems->push_back(std::move(problem));
        return;
    }
    Console::logError(problem.text());
}

// Whatever load returns is kept, readable or not, so a name is loaded once per session and callers
// must check readable() themselves.
LayoutPtr ReadSession::prefab(const std::string& name) {
    if (auto it = prefabs.find(name); it != prefabs.end()) return it->second;
    LayoutPtr layout = Layout::load(name);
    prefabs.emplace(name, layout);
    return layout;
}

Reader::Reader(ReadSession& session, const Layout& layout)
    : _session(session), _layout(layout), _file(layout.file()) {}

void Reader::problem(const std::string& pointer, const std::string& what) {
    _session.report(ContentProblem{_file, pointer, what});
}

// Steps are kept only while building; a check has no objects for them to work on.
void Reader::defer(std::function<void()> step) {
    if (building()) _deferred.push_back(std::move(step));
}

// The path is looked up in finishFile, not now, so a field may name an object that comes later in
// the document. An empty path means the root. The strings are moved into the step because it
// outlives the field being read.
void Reader::bindLater(std::string pointer, std::string path, std::string kind,
                       std::function<bool(SceneObject&)> bind) {
    defer([this, pointer = std::move(pointer), path = std::move(path), kind = std::move(kind),
           bind = std::move(bind)] {
        SceneObject* target = path.empty() ? _root : _root->findChild(path);
        if (!target)
            problem(pointer, "no object at path '" + path + "' in this layout");
        else if (!bind(*target))
            problem(pointer, "the object at '" + path + "' has no " + kind);
    });
}

// Null until the root object has been recorded, and still null after readRoot if the document or
// the root's kind could not be read.
const KindInfo* Reader::rootKind() const {
    auto it = _known.find("");
    return it == _known.end() ? nullptr : it->second.kind;
}

// A null root means there is nothing to build on, so the document is only checked. An unreadable
// document passes its own problems on and stops here, before the stack is touched.
void Reader::readRoot(SceneObject* root) {
    const Json* doc = _layout.document();
    if (!doc) {
        for (const ContentProblem& p : _layout.readProblems())
            _session.report(p);
        return;
    }
    _root = root;
    // The name stays on the stack while this layout and the prefabs inside it are read; readPrefab
    // looks there to stop a layout from containing itself.
    _session.stack.push_back(_layout.name());
    if (root) root->addComponent<LayoutRoot>(_layout.name());
    if (doc->isObject()) readSortingLayers(*doc);
    readObject(*doc, "", nullptr, root, "", true);
    finishFile();
    _session.stack.pop_back();
}

// Runs once the whole tree has been read. Deferred steps must not defer further ones: adding to
// the list during the loop could invalidate its iterators.
void Reader::finishFile() {
    for (auto& step : _deferred)
        step();
    _deferred.clear();
    // Expectations are queued only when checking, where the map of known paths stands in for real
    // objects. A path passes if the kind is the object's own or one of its add-ons.
    for (const Expectation& e : _expected) {
        auto it = _known.find(e.path);
        if (it == _known.end())
            problem(e.pointer, "no object at path '" + e.path + "' in this layout");
        else if (!contains(it->second.kinds, e.kind))
            problem(e.pointer, "the object at '" + e.path + "' has no " + e.kind);
    }
    _expected.clear();
}

void Reader::readSortingLayers(const Json& node) {
    const Json* list = node.find("sortingLayers");
    if (!list) return;
    if (!list->isArray()) {
        problem("/sortingLayers", "expected an array of sorting-layer names");
        return;
    }
    // A bad entry is reported and skipped, and the others are still used. Layers are added only
    // while building, so a check leaves the global list unchanged.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (!item.isString() || item.asString().empty())
            problem("/sortingLayers" + pointerPart(i), "expected a sorting-layer name");
        else if (building())
            SortingLayers::add(item.asString());
    }
}

const KindInfo* Reader::kindOf(const Json& node, const std::string& ptr, bool addOn) {
    const Json* k = node.find("kind");
    if (!k) {
        // An object without a kind is a plain "object"; an add-on has no such default and must
        // name its kind.
        if (!addOn) return findKind("object");
        problem(ptr + "/kind", "missing: expected one of " + kindList(true));
        return nullptr;
    }
    if (!k->isString()) {
        problem(ptr + "/kind", "expected a text: one of " + kindList(addOn));
        return nullptr;
    }
    const std::string name = k->asString();
    const KindInfo* info = findKind(name);
    if (!info) {
        problem(ptr + "/kind", "unknown kind '" + name + "'; expected one of " + kindList(addOn));
        return nullptr;
    }
    if (info->addOn && !addOn) {
        problem(ptr + "/kind", "'" + name + "' is an add-on: it goes in the \"components\" of an object");
        return nullptr;
    }
    if (!info->addOn && addOn) {
        problem(ptr + "/kind", "'" + name + "' is an object kind: it goes in \"children\"; expected one of " +
                                   kindList(true));
        return nullptr;
    }
    return info;
}

// Returns null both for no style and for an unusable one, so the object is then read with its own
// fields alone. A style fits only the kind it names, since its values are applied through that
// kind's fields.
const Json* Reader::styleOf(const Json& node, const std::string& ptr, const KindInfo& info) {
    const Json* s = node.find("style");
    if (!s) return nullptr;
    if (!s->isString()) {
        problem(ptr + "/style", "expected the name of a theme style");
        return nullptr;
    }
    const std::string name = s->asString();
    const Json* style = _session.theme ? _session.theme->style(name) : nullptr;
    if (!style) {
        problem(ptr + "/style", "unknown style '" + name + "': not a style of " + Theme::File);
        return nullptr;
    }
    const std::string kind = (*style)["kind"].asString();
    if (kind != info.name) {
        problem(ptr + "/style", "style '" + name + "' is for " + kind + " objects, not " + info.name);
        return nullptr;
    }
    return style;
}

// Only finds unknown keys; values are checked when they are applied. Add-ons and prefab overrides
// pass objectFields as false, so the common object fields are not let through for them, while
// "kind" is.
void Reader::checkMembers(const Json& node, const std::string& ptr, const KindInfo& info, Placement placement,
                          bool isRoot, bool objectFields) {
    for (const JsonMember& m : node.members()) {
        if (isComment(m.key)) continue;
        if (objectFields && contains(commonFields(), m.key)) continue;
        if (!objectFields && m.key == "kind") continue;
        if (isRoot && m.key == "sortingLayers") continue;
        if (info.field(m.key)) continue;
        const auto& place = placementFields(placement);
        if (std::any_of(place.begin(), place.end(), [&](const FieldInfo& f) { return f.name == m.key; }))
            continue;
        problem(ptr + pointerPart(m.key), "unknown field '" + m.key + "' for kind '" + info.name + "'");
    }
}

std::string Reader::readName(const Json& node, const std::string& ptr, std::string fallback) {
    const Json* n = node.find("name");
    if (!n) return fallback;
    // A slash would make the name look like two steps of a path, since paths are joined with it.
    if (!n->isString() || n->asString().empty() || n->asString().find('/') != std::string::npos) {
        problem(ptr + "/name", "expected a name: a text without '/'");
        return fallback;
    }
    return n->asString();
}

// A null kind marks a widget's inner part: the path exists, but overrides refuse it. If siblings
// share a name they share the entry; the last kind stays as the main one and the list holds the
// kinds of both.
void Reader::record(const std::string& path, const KindInfo* kind) {
    Known& k = _known[path];
    if (kind) {
        k.kind = kind;
        addOnce(k.kinds, kind->name);
    }
}

void Reader::collect(FieldType type, const std::string& value) {
    LayoutAssets* a = _session.assets;
    if (!a) return;
    if (type == FieldType::Picture) {
        const bool shown = std::find(a->pictures.begin(), a->pictures.end(), value) != a->pictures.end();
        // A picture is in at most one of the two lists, and being shown wins. If "a" is first met
        // under an inactive object it goes to hiddenPictures; met later on a visible one it moves
        // to pictures, and further hidden uses change nothing.
        if (_session.hidden > 0 && !shown) {
            addOnce(a->hiddenPictures, value);
        } else if (!shown) {
            std::erase(a->hiddenPictures, value);
            a->pictures.push_back(value);
        }
    }
    else if (type == FieldType::Sound)
        addOnce(a->sounds, value);
    else if (type == FieldType::Font)
        addOnce(a->fonts, value);
}

// Reads the value, then sets it if there is an object. With report false only a value that can't
// be read is passed over in silence; an exception from the setter is still reported.
void Reader::apply(const FieldInfo& field, const Json& value, const std::string& fieldPtr,
                   SceneObject* object, NodeScratch& scratch, Component* main, bool report) {
    Result<FieldValue> v = readValue(value, field, _session.theme);
    if (!v) {
        if (report) problem(fieldPtr, v.error());
        return;
    }
    collect(field.type, v->s);
    // While building, the path isn't queued here; a setter can use bindLater, which tests the real
    // object.
    if (field.type == FieldType::Path && !building()) _expected.push_back({v->s, field.pathKind, fieldPtr});
    if (!object || !field.apply) return;
    Target t{*object, scratch, *this, fieldPtr, main};
    try {
        field.apply(t, *v);
    } catch (const std::exception& e) {
        problem(fieldPtr, std::string("could not be applied: ") + e.what());
    }
}

// Placement setters get no main component, and what they leave in the scratch is dropped, as no
// finish step follows.
void Reader::applyPlacement(const Json& node, const std::string& ptr, Placement placement,
                            SceneObject* object) {
    NodeScratch scratch;
    for (const FieldInfo& field : placementFields(placement))
        if (const Json* v = node.find(field.name))
            apply(field, *v, ptr + pointerPart(field.name), object, scratch, nullptr, true);
}

// Fields are applied in the order of the kind's table, not of the document. For each one the
// style's value goes first and the node's own second, so the node wins where both set it. The
// scratch gathers values across the fields, and finish uses them after the last one.
void Reader::applyFields(const KindInfo& info, const Json& node, const std::string& ptr, const Json* style,
                         SceneObject* object, Component* main) {
    NodeScratch scratch;
    for (const FieldInfo& field : info.fields) {
        // The style's problems are the theme's; here its good values are used silently.
        if (style)
            if (const Json* v = style->find(field.name))
                apply(field, *v, ptr + "/style", object, scratch, main, false);
        if (const Json* v = node.find(field.name))
            apply(field, *v, ptr + pointerPart(field.name), object, scratch, main, true);
    }
    if (object && info.finish) {
        Target t{*object, scratch, *this, ptr, main};
        try {
            info.finish(t);
        } catch (const std::exception& e) {
            problem(ptr, std::string("could not be finished: ") + e.what());
        }
    }
}

void Reader::readTagAndActive(const Json& node, const std::string& ptr, SceneObject* object) {
    if (const Json* t = node.find("tag")) {
        if (!t->isString() || t->asString().empty())
            problem(ptr + "/tag", "expected a text");
        else if (object)
            object->tag(t->asString());
    }
    if (const Json* a = node.find("active")) {
        // Only false acts; true leaves the object as it is.
        if (!a->isBool())
            problem(ptr + "/active", "expected true or false");
        else if (object && !a->asBool())
            object->setActive(false);
    }
}

void Reader::readComponents(const Json& node, const std::string& ptr, SceneObject* object,
                            Placement placement, const std::string& path) {
    const Json* list = node.find("components");
    if (!list) return;
    const std::string listPtr = ptr + "/components";
    if (!list->isArray()) {
        problem(listPtr, "expected an array of add-ons");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string itemPtr = listPtr + pointerPart(i);
        if (!item.isObject()) {
            problem(itemPtr, "expected an object with a \"kind\"");
            continue;
        }
        const KindInfo* info = kindOf(item, itemPtr, true);
        if (!info) continue;
        // For a prefab instance the placement is that of the prefab's root, so a UI add-on fits an
        // instance whose root is a UI object.
        if (info->addOnOn != Placement::None && info->addOnOn != placement) {
            problem(itemPtr + "/kind", "'" + info->name + "' goes on " + placementText(info->addOnOn));
            continue;
        }
        checkMembers(item, itemPtr, *info, Placement::None, false, false);
        // Recorded in a check too, so that a path field elsewhere can ask for this add-on's kind.
        _known[path].kinds.push_back(info->name);
        Component* main = nullptr;
        if (object) {
            try {
                main = info->make(*object, {}, *this);
            } catch (const std::exception& e) {
                problem(itemPtr, std::string("could not be made: ") + e.what());
                // An add-on that could not be made gets no fields; the next entries are still
                // read.
                continue;
            }
        }
        applyFields(*info, item, itemPtr, nullptr, object, main);
    }
}

void Reader::readChildren(const Json& node, const std::string& ptr, SceneObject* under,
                          const std::string& path) {
    const Json* list = node.find("children");
    if (!list) return;
    if (!list->isArray()) {
        problem(ptr + "/children", "expected an array of objects");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
        readObject((*list)[i], ptr + "/children" + pointerPart(i), under, nullptr, path, false);
}

// Builds into self if given, as for a root, or else creates an object under parent. Without
// building, object stays null and the same steps run as checks.
void Reader::readObject(const Json& node, const std::string& ptr, SceneObject* parent, SceneObject* self,
                        const std::string& parentPath, bool isRoot) {
    if (!node.isObject()) {
        problem(ptr, "expected an object");
        return;
    }
    const KindInfo* info = kindOf(node, ptr, false);
    if (!info) return;
    // Must live until this call returns, so that pictures of the fields, add-ons, children and
    // prefabs below count as hidden too.
    const HiddenScope hiddenScope(_session, node);
    if (info->name == "prefab") {
        readPrefab(node, ptr, parent, self, parentPath, isRoot);
        return;
    }
    checkMembers(node, ptr, *info, info->placement, isRoot, true);
    const Json* style = styleOf(node, ptr, *info);
    const std::string name = readName(node, ptr, isRoot ? _layout.baseName() : info->defaultName);
    const std::string path = isRoot ? "" : join(parentPath, name);

    Vec2 size = info->defaultSize;
    // The size is needed before the other placement fields because make takes it. A value that
    // can't be read leaves the default here without a report.
    if (info->placement == Placement::Ui)
        if (const Json* s = node.find("size")) {
            FieldInfo sizeField{"size", FieldType::Vec2, {}};
            if (auto v = readValue(*s, sizeField, nullptr)) size = {v->v.x, v->v.y};
        }

    SceneObject* object = nullptr;
    Component* main = nullptr;
    if (building()) {
        object = self ? self : &SceneObject::create(name, parent);
        object->name(name);
        if (info->defaultPosition != Vec3{}) object->transform().localPosition(info->defaultPosition);
        if (!info->defaultTag.empty()) object->tag(info->defaultTag);
        if (info->make) {
            try {
                main = info->make(*object, size, *this);
            } catch (const std::exception& e) {
                problem(ptr, std::string("could not be made: ") + e.what());
            }
        }
    }
    record(path, info);
    // Inner parts are recorded so that an override aimed at one is told it belongs to a widget,
    // rather than that the path does not exist.
    for (const std::string& inner : info->innerObjects)
        record(join(path, inner), nullptr);

    applyPlacement(node, ptr, info->placement, object);
    applyFields(*info, node, ptr, style, object, main);
    readComponents(node, ptr, object, info->placement, path);
    SceneObject* under = object;
    if (object && !info->childrenUnder.empty()) under = object->findChild(info->childrenUnder);
    // Children's paths include the inner object they go under: with childrenUnder "content", child
    // "a" of "list" is "list/content/a".
    readChildren(node, ptr, under, info->childrenUnder.empty() ? path : join(path, info->childrenUnder));
    // Comes last, so an inactive object has its fields, add-ons and children in place before it is
    // switched off.
    readTagAndActive(node, ptr, object);
}

void Reader::readPrefab(const Json& node, const std::string& ptr, SceneObject* parent, SceneObject* self,
                        const std::string& parentPath, bool isRoot) {
    const Json* l = node.find("layout");
    if (!l || !l->isString() || l->asString().empty()) {
        problem(ptr + "/layout", "expected the name of the prefab's layout (\"Prefabs/MessageBox\")");
        return;
    }
    const std::string layoutName = l->asString();
    // If A holds B and B holds A, the stack is A, B when A comes up again, and the recursion ends
    // here. Two uses side by side are fine, as the first is popped before the second is read.
    if (contains(_session.stack, layoutName)) {
        problem(ptr + "/layout", "prefab '" + layoutName + "' contains itself; it is left out");
        return;
    }
    LayoutPtr sub = _session.prefab(layoutName);
    if (!sub->readable()) {
        const std::string why = sub->readProblems().empty() ? "unreadable" : sub->readProblems().front().what;
        problem(ptr + "/layout", "prefab '" + layoutName + "' (" + sub->file() + "): " + why);
        return;
    }
    if (node.find("style")) problem(ptr + "/style", "a prefab takes no style (its objects have theirs)");

    SceneObject* object = nullptr;
    if (building()) object = self ? self : &SceneObject::create(layoutName, parent);
    Reader inner(_session, *sub);
    // The prefab is read to its end first, including its deferred steps, so its own paths resolve
    // from its own root and before the instance's changes. Its problems carry the prefab's file.
    inner.readRoot(object);
    const KindInfo* rootInfo = inner.rootKind();
    // The instance is placed like the prefab's root, which is known only after the inner read;
    // that is why the members are checked after it.
    const Placement placement = rootInfo ? rootInfo->placement : Placement::World;

    checkMembers(node, ptr, *findKind("prefab"), placement, false, true);
    const std::string innerName = object ? object->name() : sub->baseName();
    const std::string name = readName(node, ptr, innerName);
    // Replaces the name the inner read gave the root; without a valid "name" on the instance, that
    // name stays.
    if (object) object->name(name);
    const std::string path = isRoot ? "" : join(parentPath, name);
    // Copies the prefab's paths into this layout's map under the instance: "label" in an instance
    // at "hud/box" becomes "hud/box/label". Path fields of this layout can then reach into the
    // prefab.
    for (const auto& [innerPath, known] : inner.known()) {
        // The prefab's own root is known by the instance's path (an override can name it).
        Known& k = _known[innerPath.empty() ? path : join(path, innerPath)];
        if (known.kind) k.kind = known.kind;
        for (const std::string& kind : known.kinds)
            addOnce(k.kinds, kind);
    }

    applyPlacement(node, ptr, placement, object);
    if (const Json* overrides = node.find("overrides")) {
        const std::string oPtr = ptr + "/overrides";
        if (!overrides->isObject())
            problem(oPtr, "expected an object: object path in the prefab -> its fields");
        else
            for (const JsonMember& m : overrides->members()) {
                if (isComment(m.key)) continue;
                const std::string mPtr = oPtr + pointerPart(m.key);
                // Keys are paths within the prefab, so they are looked up in the inner reader's
                // map; an empty key is the prefab's root.
                auto it = inner.known().find(m.key);
                if (it == inner.known().end()) {
                    problem(mPtr, "no object at path '" + m.key + "' in prefab '" + layoutName + "'");
                    continue;
                }
                if (!it->second.kind) {
                    problem(mPtr,
                            "'" + m.key + "' is a part of a widget: set it through the widget's fields");
                    continue;
                }
                if (!m.value.isObject()) {
                    problem(mPtr, "expected an object of fields");
                    continue;
                }
                const KindInfo& kind = *it->second.kind;
                checkMembers(m.value, mPtr, kind, kind.placement, false, false);
                SceneObject* target = object ? (m.key.empty() ? object : object->findChild(m.key)) : nullptr;
                applyPlacement(m.value, mPtr, kind.placement, target);
                // Goes through this reader, not the inner one, so a path given in an override
                // starts at the outer layout's root. There is no main component to pass, and
                // finish sees only what the override itself collected.
                applyFields(kind, m.value, mPtr, nullptr, target, nullptr);
            }
    }
    readComponents(node, ptr, object, placement, path);
    SceneObject* under = object;
    const std::string childrenUnder = rootInfo ? rootInfo->childrenUnder : "";
    if (object && !childrenUnder.empty()) under = object->findChild(childrenUnder);
    // Children of the instance go where the prefab root's kind puts its children, after those the
    // prefab brought.
    readChildren(node, ptr, under, childrenUnder.empty() ? path : join(path, childrenUnder));
    readTagAndActive(node, ptr, object);
}

} // namespace platform::layout_internal
