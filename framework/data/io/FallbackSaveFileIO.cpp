/*
 * Keeps each save as a preferences entry instead of a file, using the base class for the cipher,
 * the read rule and the write report. Reading throws when the entry is missing or cannot be
 * parsed, while writing turns its exceptions into a reported failure.
 */
#include "data/io/FallbackSaveFileIO.h"

#include "io/Files.h"
#include "io/Paths.h"
#include "io/Preferences.h"

namespace KivUtils::Data::IO {
namespace fs = std::filesystem;

std::string FallbackSaveFileIO::ReadFile(const std::string&, const std::string& fileName, bool encrypted) {
    auto& prefs = platform::Preferences::instance();
    if (!prefs.hasKey(fileName)) throw std::runtime_error("Could not read SaveFile!");
    return plainText(prefs.getString(fileName), encrypted, "Could not parse data");
}

void FallbackSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                   bool encrypted) {
    bool ok = false;
    // Covers encryption as well as the preferences, so listeners hear of a failure in either. The
    // report comes after the block, so an exception from a listener is not mistaken for a failed
    // write.
    try {
        std::string stored = encrypted ? crypto.Encrypt(data) : data;
        auto& prefs = platform::Preferences::instance();
        prefs.setString(fileName, stored);
        // Setting the entry is not yet success; the outcome of save is what gets reported.
        ok = prefs.save();
    } catch (const std::exception&) {
        ok = false;
    }
    report(ok);
}

bool FallbackSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    try {
        // Preferences that throw count as holding no save.
        return platform::Preferences::instance().hasKey(fileName);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<fs::path> FallbackSaveFileIO::KeepUnreadableCopy(const std::string&, const std::string& fileName) {
    auto& prefs = platform::Preferences::instance();
    if (!prefs.hasKey(fileName)) return std::nullopt;
    // The copy goes to a file, not to another entry, and keeps the text as stored, still encrypted
    // if it was.
    return keepAside(platform::Paths::persistentDataFolder() / (fileName + ".pref.unreadable"),
                     prefs.getString(fileName));
}

} // namespace KivUtils::Data::IO
