#pragma once
// The values of KeyCode and their names, for code that lists keys or names them in messages.
// Keep KeyCodeNames.cpp in step with KeyCode.h.

#include "core/KeyCode.h"

#include <string>
#include <vector>

namespace platform {

// Every value of the enumeration, in ascending order.
const std::vector<KeyCode>& allKeyCodes();
// The enumerator's name ("UpArrow", "A"); the number for a value without a name.
std::string keyCodeName(KeyCode key);

} // namespace platform
