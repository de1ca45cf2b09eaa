/*
 * Looks up objects of a built layout by path and turns a miss into one console error naming the
 * layout, the path and the cause. A missing object is reported by the lookup itself; a missing
 * component is reported by the bind template in the header, through the function at the end, so
 * the caller gets a single message and a null.
 */
#include "layout/Bind.h"

#include "core/Log.h"
#include "layout/internal/LayoutRoot.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace platform {

namespace {

std::string typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc memory, hence the free deleter; if it fails, the raw type name
    // is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    std::string out = status == 0 && name ? name.get() : type.name();
    if (out.rfind("platform::", 0) == 0) out.erase(0, 10);
    return out;
}

std::string where(const SceneObject& root, std::string_view path) {
    const std::string layout = layoutNameOf(root);
    return (layout.front() == '(' ? layout : "Layouts/" + layout + ".json") + ": binding '" +
           std::string(path) + "': ";
}

} // namespace

std::string layoutNameOf(const SceneObject& object) {
    // Starts at the object itself and climbs, so the nearest enclosing LayoutRoot wins.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (auto* root = o->getComponent<layout_internal::LayoutRoot>()) return root->layoutName;
    return "(no layout)";
}

SceneObject* bindObject(SceneObject& root, std::string_view path) {
    SceneObject* object = path.empty() ? &root : root.findChild(path);
    if (!object) Console::logError(where(root, path) + "no such object");
    return object;
}

namespace layout_detail {
void reportMissingComponent(SceneObject& root, std::string_view path, const std::type_info& type) {
    Console::logError(where(root, path) + "the object has no " + typeName(type));
}
} // namespace layout_detail

} // namespace platform
