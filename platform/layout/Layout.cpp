/*
 * Loads a layout file into a read-only Layout and runs a Reader over it to build objects, to check
 * values or to collect asset names. The ReadSession selects the purpose: building goes with a live
 * root, while the other two pass a null root and a list to fill. A failed read is stored in the
 * Layout, so callers get an object even for a missing or broken file.
 */
#include "layout/Layout.h"

#include "core/SceneObject.h"
#include "io/Json.h"
#include "io/Resources.h"
#include "layout/Theme.h"
#include "layout/internal/Reader.h"

namespace platform {

using layout_internal::Reader;
using layout_internal::ReadSession;

namespace {

std::string fileOf(std::string_view name) {
    return "Layouts/" + std::string(name) + ".json";
}

// A read failure or bad JSON gives a null document and exactly one problem; success gives a
// document and none. The file name is worked out first because name is moved away below.
std::shared_ptr<const Layout> parsed(std::string name, Result<std::string> text) {
    const std::string file = fileOf(name);
    if (!text)
        return std::make_shared<Layout>(std::move(name), nullptr, ContentProblems{{file, "", text.error()}});
    auto doc = Json::parse(*text);
    if (!doc)
        return std::make_shared<Layout>(std::move(name), nullptr,
                                        ContentProblems{{file, "", "bad JSON: " + doc.error()}});
    return std::make_shared<Layout>(std::move(name), std::make_unique<Json>(std::move(doc).value()),
                                    ContentProblems{});
}

} // namespace

Layout::Layout(std::string name, std::unique_ptr<Json> document, ContentProblems readProblems)
    : _name(std::move(name)), _document(std::move(document)), _readProblems(std::move(readProblems)),
      _readable(_document != nullptr) {}

Layout::~Layout() = default;

std::shared_ptr<const Layout> Layout::load(std::string_view name) {
    const std::string file = fileOf(name);
    if (!Resources::resolveResource(file)) return parsed(std::string(name), Failure{"no such layout file"});
    return parsed(std::string(name), Resources::loadText(file));
}

std::shared_ptr<const Layout> Layout::fromText(std::string name, std::string_view json) {
    return parsed(std::move(name), std::string(json));
}

std::string Layout::file() const {
    return fileOf(_name);
}

std::string Layout::baseName() const {
    const auto slash = _name.rfind('/');
    return slash == std::string::npos ? _name : _name.substr(slash + 1);
}

SceneObject& Layout::instantiate(SceneObject* parent, const Wiring& wire) const {
    // The builder borrows this layout and the caller's wire by reference, which holds only while
    // it runs inside this call; asTemplate has to own both.
    Template t(baseName(), [this, &wire](SceneObject& root) {
        ReadSession session;
        session.building = true;
        session.theme = &Theme::current();
        Reader(session, *this).readRoot(&root);
        if (wire) wire(root);
    });
    return t.instantiate(parent);
}

Template Layout::asTemplate(Wiring wire) const {
    // The captured shared_ptr keeps the layout alive for later instantiations. The layout must
    // therefore already be owned by a shared_ptr, or shared_from_this throws.
    return Template(baseName(), [self = shared_from_this(), wire = std::move(wire)](SceneObject& root) {
        ReadSession session;
        session.building = true;
        session.theme = &Theme::current();
        Reader(session, *self).readRoot(&root);
        if (wire) wire(root);
    });
}

// Values are checked against the current theme, so the first call may load it and log the theme's
// own problems.
ContentProblems Layout::check() const {
    ContentProblems problems;
    ReadSession session;
    session.problems = &problems;
    session.theme = &Theme::current();
    Reader(session, *this).readRoot(nullptr);
    return problems;
}

LayoutAssets Layout::assets() const {
    // Collected only to be dropped, since check() is the place that reports them.
    ContentProblems ignored;
    LayoutAssets assets;
    ReadSession session;
    session.problems = &ignored;
    session.assets = &assets;
    session.theme = &Theme::current();
    Reader(session, *this).readRoot(nullptr);
    return assets;
}

} // namespace platform
