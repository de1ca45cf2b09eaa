/*
 * Builds an entry's line by adding its tags in list order, doubles included, then one space and
 * the text.
 */
#include "logging/AbstractLogger.h"

namespace KivUtils::Common::Logging {

std::string AbstractLogger::WriteTag(const Tags& tags, const LogText& message) const {
    if (tags.empty()) return message.str();
    std::string line;
    for (auto& tag : tags) line += "[" + tag + "]";
    return line + " " + message.str();
}

} // namespace KivUtils::Common::Logging
