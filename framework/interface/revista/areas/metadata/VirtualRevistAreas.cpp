/*
 * Converts between a spread's JSON text and its area records, keeping the order of the areas in
 * both directions. Reading fails as a whole only when the text is no JSON object; a missing list,
 * rectangle, name or number falls back to an empty or zero value instead. The reading helpers all
 * look members up through one function, which is what makes the letter case irrelevant. Writing
 * builds a fresh tree from the records, so members that the records don't hold are not carried
 * over.
 */
#include "interface/revista/areas/metadata/VirtualRevistAreas.h"

#include "io/Json.h"

#include <cctype>

namespace KivUtils::Interface::VirtualRevista::Areas::Metadata {

using platform::Json;

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes of accented letters.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The member of that name, an exact match first, else in any letter case; none when missing.
const Json* member(const Json& object, std::string_view name) {
    if (!object.isObject()) return nullptr;
    if (const Json* exact = object.find(name)) return exact;
    for (const auto& m : object.members())
        if (sameLetters(m.key, name)) return &m.value;
    return nullptr;
}

// A missing member reads as 0, so a rectangle without "width" still counts as a rectangle, with no
// width.
float number(const Json& object, std::string_view name) {
    const Json* value = member(object, name);
    return value ? value->asFloat(0) : 0.0f;
}

std::optional<AreaRect> readRect(const Json* node) {
    // No rectangle is kept distinct from one made of zeros, since an area manager skips only the
    // former.
    if (!node || !node->isObject()) return std::nullopt;
    AreaRect rect;
    rect.x = number(*node, "x");
    rect.y = number(*node, "y");
    rect.width = number(*node, "width");
    rect.height = number(*node, "height");
    if (const Json* p = member(*node, "position"); p && p->isObject())
        rect.position = {number(*p, "x"), number(*p, "y"), number(*p, "z")};
    return rect;
}

} // namespace

std::optional<VirtualRevistAreas> VirtualRevistAreas::fromJson(std::string_view text) {
    auto parsed = Json::parse(text);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    std::vector<VirtualRevistArea> areas;
    if (const Json* list = member(*parsed, "Areas"); list && list->isArray()) {
        for (const Json& item : list->items()) {
            // An entry that is no object is dropped, but an object without "Rect" still becomes a
            // record and keeps its name.
            if (!item.isObject()) continue;
            const Json* name = member(item, "Metadata");
            areas.emplace_back(readRect(member(item, "Rect")),
                               name && !name->isNull() ? name->asString() : std::string());
        }
    }
    return VirtualRevistAreas(std::move(areas));
}

std::string VirtualRevistAreas::toJson() const {
    Json list = Json::array();
    for (const auto& area : _areas) {
        Json item = Json::object();
        // An area without a rectangle is written without the "Rect" member, so it reads back as
        // having none.
        if (const auto& r = area.Rect()) {
            Json rect = Json::object();
            rect.set("x", r->x);
            rect.set("y", r->y);
            rect.set("width", r->width);
            rect.set("height", r->height);
            Json position = Json::object();
            position.set("x", r->position.x);
            position.set("y", r->position.y);
            position.set("z", r->position.z);
            rect.set("position", std::move(position));
            item.set("Rect", std::move(rect));
        }
        item.set("Metadata", area.Metadata);
        list.push(std::move(item));
    }
    Json root = Json::object();
    root.set("Areas", std::move(list));
    return root.dumpPretty(2) + "\n";
}

} // namespace KivUtils::Interface::VirtualRevista::Areas::Metadata
