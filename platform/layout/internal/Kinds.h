#pragma once
// The closed table of layout kinds: for each kind its default name and size, how it is made
// on an object, and its fields with their types. Layouts/README.md documents the same table;
// a test holds the two together.

#include "core/Math.h"
#include "ui/TextAnchor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class SceneObject;

namespace layout_internal {

class Reader;

enum class FieldType {
    Bool,
    Int,
    Number,
    Text,
    Vec2,
    Vec23, // 2 or 3 numbers
    Scale, // a number or 2 numbers
    Color,
    Sides,
    Stretch, // true or sides
    Font,
    TextSize,
    Picture,
    Sound,
    Alignment,
    Path,
    Points,
    Choice,
};

enum class Constraint { None, Positive, NonNegative };

// A field's value once read; only the members of its type are set.
struct FieldValue {
    bool b = false;
    std::int64_t i = 0;
    float f = 0;
    std::string s; // text, path, shader; resources: the resource path (theme names resolved)
    Vec3 v{};
    Color c{};
    RectOffset sides{};
    std::vector<Vec3> points;
    int choice = 0; // index in the field's choices; alignments: the TextAnchor
};

// Values a kind collects from several fields before it makes its sprite.
struct NodeScratch {
    std::optional<std::string> picture;
    std::optional<float> pixelsPerUnit;
    std::optional<Vec2> pivot;
    std::optional<RectOffset> border;
};

// What a field's setter works on: the object being built.
struct Target {
    SceneObject& object;
    NodeScratch& scratch;
    Reader& reader;
    std::string pointer;       // JSON path of the field (of the object in finish), for problems
    Component* main = nullptr; // add-ons: the component the entry made
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<void(Target&, const FieldValue&)> apply;
    std::vector<std::string> choices = {};
    Constraint constraint = Constraint::None;
    std::string pathKind = {}; // paths: the kind the object there must carry
};

enum class Placement { None, World, Ui };

struct KindInfo {
    std::string name;
    std::string defaultName;
    Placement placement = Placement::None; // objects: how they are placed
    bool addOn = false;                    // goes in "components"
    Placement addOnOn = Placement::None;   // add-ons: the objects they go on (None: any)
    Vec2 defaultSize{100, 100};
    Vec3 defaultPosition{};
    std::string defaultTag;                // empty: leave the object's
    std::string childrenUnder;             // children go into this inner object
    std::vector<std::string> innerObjects; // the widget's own parts, by path
    // Makes the kind on `object` (UI kinds get `size`, the resolved size).
    // Returns the kind's main component.
    std::function<Component*(SceneObject& object, Vec2 size, Reader& reader)> make;
    // Runs after the fields, with what they collected.
    std::function<void(Target&)> finish;
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const;
};

const std::vector<KindInfo>& kinds();
const KindInfo* findKind(std::string_view name);
// "object, camera, canvas, ..." (object kinds, or add-on kinds).
std::string kindList(bool addOns);

// Fields every object has, and the placement fields (the reader handles them itself).
const std::vector<std::string>& commonFields();
const std::vector<FieldInfo>& placementFields(Placement placement);

} // namespace layout_internal
} // namespace platform
