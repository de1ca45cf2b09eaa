/*
 * Answers held-key queries against a list that arm() fills with the keys already down; a key
 * leaves that list in the first held() call that finds it up.
 */
#include "games/FreshKeys.h"

#include "core/Input.h"

#include <algorithm>

namespace KivUtils::Characters {

using platform::Input;
using platform::KeyCode;

void FreshKeys::arm(std::initializer_list<KeyCode> keys) {
    _stale.clear();
    for (KeyCode k : keys)
        if (Input::getKey(k)) _stale.push_back(k);
}

bool FreshKeys::held(KeyCode key) {
    const bool down = Input::getKey(key);
    auto stale = std::find(_stale.begin(), _stale.end(), key);
    if (stale == _stale.end()) return down;
    // The release has to be seen by a query: a key let go and pressed again between two calls
    // still counts as stale.
    if (!down) _stale.erase(stale);
    return false;
}

bool FreshKeys::anyHeld(std::initializer_list<KeyCode> keys) {
    bool any = false;
    for (KeyCode k : keys)
        any = held(k) || any; // every key is looked at, so each can turn fresh
    return any;
}

} // namespace KivUtils::Characters
