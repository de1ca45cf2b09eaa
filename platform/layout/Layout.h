#pragma once
// A layout file (assets/Resources/Layouts/<name>.json): a tree of named objects of the kinds
// documented in Layouts/README.md. Reading never throws and never stops on a bad value: each
// problem is logged with the file and JSON path, the bad object or field is skipped and
// everything else keeps its default.
//
// The tree is built as a template is: under an inactive holder, so that code can wire the
// objects (bind by path) before any component wakes; then it is moved to its place and wakes.

#include "core/Template.h"
#include "layout/ContentProblem.h"
#include "layout/LayoutAssets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Json;
class SceneObject;

class Layout : public std::enable_shared_from_this<Layout> {
public:
    using Wiring = std::function<void(SceneObject& root)>;

    // Reads "Layouts/<name>.json" from the resources. A missing file or bad JSON is logged
    // and gives a layout that builds an empty root object named after the layout.
    static std::shared_ptr<const Layout> load(std::string_view name);
    // A layout from text (tests, tools); `name` is used in messages and paths as for a file.
    static std::shared_ptr<const Layout> fromText(std::string name, std::string_view json);

    ~Layout();
    const std::string& name() const { return _name; }
    // "Layouts/<name>.json", as messages name it.
    std::string file() const;
    // Whether the file was read and parsed (its values may still have problems).
    bool readable() const { return _readable; }

    // Builds the tree under `parent` (keeping its authored placement), or as a root of the
    // active scene, calls `wire` on its root while still inactive, then wakes it.
    SceneObject& instantiate(SceneObject* parent = nullptr, const Wiring& wire = {}) const;
    // This layout as a template (a prefab): each instantiation builds, wires and wakes. The
    // template keeps the layout (one made by load or fromText) alive.
    Template asTemplate(Wiring wire = {}) const;
    // The last part of the name ("MessageBox" for "Prefabs/MessageBox"): the root's default name.
    std::string baseName() const;

    // Every problem of the file and the prefabs it uses, without building anything (no
    // engine or window needed).
    ContentProblems check() const;
    // Pictures, sounds and fonts the layout names, through the prefabs it uses.
    LayoutAssets assets() const;

    // The parsed document (null when unreadable).
    const Json* document() const { return _document.get(); }
    // The problem of reading the file (empty when readable).
    const ContentProblems& readProblems() const { return _readProblems; }

    Layout(std::string name, std::unique_ptr<Json> document, ContentProblems readProblems);

private:
    std::string _name;
    std::unique_ptr<Json> _document;
    ContentProblems _readProblems;
    bool _readable = false;
};

using LayoutPtr = std::shared_ptr<const Layout>;

} // namespace platform
