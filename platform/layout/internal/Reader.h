#pragma once
// Walks a layout document: building its objects (build mode) or only checking it (check
// mode, no engine needed), with the same rules and the same problems either way. Prefabs are
// read by a reader of their own in the same session.

#include "layout/ContentProblem.h"
#include "layout/Layout.h"
#include "layout/internal/Kinds.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Json;
class Theme;

namespace layout_internal {

// What a layout and the prefabs it uses share while one of them is read.
struct ReadSession {
    bool building = false;
    ContentProblems* problems = nullptr; // null: each problem goes to the console as an error
    LayoutAssets* assets = nullptr;      // collects the resources named
    int hidden = 0;                      // depth of objects being read that start inactive
    const Theme* theme = nullptr;
    std::vector<std::string> stack; // layouts being read, outermost first
    std::map<std::string, LayoutPtr, std::less<>> prefabs;

    void report(ContentProblem problem);
    LayoutPtr prefab(const std::string& name);
};

class Reader {
public:
    Reader(ReadSession& session, const Layout& layout);

    // Build: makes `root` the layout's root object (its kind, fields and subtree); check:
    // walks the document (`root` null).
    void readRoot(SceneObject* root);

    bool building() const { return _session.building; }
    void problem(const std::string& pointer, const std::string& what);
    // Runs once the whole layout is built.
    void defer(std::function<void()> step);
    // Once the layout is whole, `bind` gets the object at `path`; a missing object, or `bind`
    // returning false (it lacks `kind`), is a problem at `pointer`.
    void bindLater(std::string pointer, std::string path, std::string kind,
                   std::function<bool(SceneObject&)> bind);

    struct Known {
        const KindInfo* kind = nullptr; // null: an inner part of a widget
        std::vector<std::string> kinds; // the kind and its add-ons
    };
    const std::map<std::string, Known>& known() const { return _known; }
    const KindInfo* rootKind() const;

private:
    struct Expectation {
        std::string path, kind, pointer;
    };

    void readObject(const Json& node, const std::string& ptr, SceneObject* parent, SceneObject* self,
                    const std::string& parentPath, bool isRoot);
    void readPrefab(const Json& node, const std::string& ptr, SceneObject* parent, SceneObject* self,
                    const std::string& parentPath, bool isRoot);
    const KindInfo* kindOf(const Json& node, const std::string& ptr, bool addOn);
    const Json* styleOf(const Json& node, const std::string& ptr, const KindInfo& info);
    void checkMembers(const Json& node, const std::string& ptr, const KindInfo& info, Placement placement,
                      bool isRoot, bool objectFields);
    void applyPlacement(const Json& node, const std::string& ptr, Placement placement, SceneObject* object);
    void applyFields(const KindInfo& info, const Json& node, const std::string& ptr, const Json* style,
                     SceneObject* object, Component* main);
    void apply(const FieldInfo& field, const Json& value, const std::string& fieldPtr, SceneObject* object,
               NodeScratch& scratch, Component* main, bool report);
    void readComponents(const Json& node, const std::string& ptr, SceneObject* object, Placement placement,
                        const std::string& path);
    void readChildren(const Json& node, const std::string& ptr, SceneObject* under, const std::string& path);
    void readTagAndActive(const Json& node, const std::string& ptr, SceneObject* object);
    void readSortingLayers(const Json& node);
    std::string readName(const Json& node, const std::string& ptr, std::string fallback);
    void record(const std::string& path, const KindInfo* kind);
    void collect(FieldType type, const std::string& value);
    void finishFile();

    ReadSession& _session;
    const Layout& _layout;
    std::string _file;
    SceneObject* _root = nullptr;
    std::map<std::string, Known> _known;
    std::vector<std::function<void()>> _deferred;
    std::vector<Expectation> _expected;
};

} // namespace layout_internal
} // namespace platform
