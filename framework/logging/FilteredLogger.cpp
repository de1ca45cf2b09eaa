/*
 * Accepts an entry when one of its tags equals one of the handled tags; captured and direct
 * entries are treated alike.
 */
#include "logging/FilteredLogger.h"

#include "core/Log.h"

#include <algorithm>

namespace KivUtils::Common::Logging {

FilteredLogger::FilteredLogger(Tags handledTags) : _handledTags(std::move(handledTags)) {
    // Reported but not refused: the object is still built, and CanHandle turns down every entry
    // while the list stays empty.
    if (_handledTags.empty()) platform::Console::logError("You created a FilteredLogger that can handle no tags!");
}

bool FilteredLogger::CanHandle(const Tags& tags, bool) {
    if (_handledTags.empty() || tags.empty()) return false;
    return std::any_of(tags.begin(), tags.end(), [this](const std::string& t) {
        return std::find(_handledTags.begin(), _handledTags.end(), t) != _handledTags.end();
    });
}

} // namespace KivUtils::Common::Logging
