#pragma once
// Tags that several parts of the framework agree on.

namespace KivUtils::Common::Logging {

struct CommonTags {
    // Entries about save files; the online logger takes exactly these.
    static constexpr const char* FILE_TAG = "SAVE_FILE";
    // Raises the level of an online entry.
    static constexpr const char* CRITICAL = "CRITICAL";
};

} // namespace KivUtils::Common::Logging
