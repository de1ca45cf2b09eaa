#pragma once
// Keys a character listens to, minus those already held when it started: a key held through
// the scene change that brought the character in moves nothing until it has been let go once.

#include "core/KeyCode.h"

#include <initializer_list>
#include <vector>

namespace KivUtils::Characters {

class FreshKeys {
public:
    // Remembers which of `keys` are held now.
    void arm(std::initializer_list<platform::KeyCode> keys);
    // Whether `key` is held and was pressed after arm().
    bool held(platform::KeyCode key);
    bool anyHeld(std::initializer_list<platform::KeyCode> keys);

private:
    std::vector<platform::KeyCode> _stale;
};

} // namespace KivUtils::Characters
