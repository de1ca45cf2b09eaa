#pragma once
// Reading one field's value from its JSON node, by the field's type: theme names resolved,
// resources checked to exist. A bad value gives the text of what was expected.

#include "io/Result.h"
#include "layout/internal/Kinds.h"

namespace platform {

class Json;
class Theme;

namespace layout_internal {

// `theme` may be null (the theme itself is being read: no names yet, or only its own).
Result<FieldValue> readValue(const Json& node, const FieldInfo& field, const Theme* theme);

// "#RRGGBB" / "#RRGGBBAA" / an array of 3 or 4 numbers 0..1, without theme names.
Result<Color> readColorLiteral(const Json& node);

// JSON pointer text of a member name or index ("~" and "/" escaped).
std::string pointerPart(std::string_view name);
std::string pointerPart(std::size_t index);

// Whether a resource of that kind exists (with the extensions its loader tries).
bool pictureExists(std::string_view path);
bool fontExists(std::string_view path);
bool soundExists(std::string_view path);

} // namespace layout_internal
} // namespace platform
