/*
 * Keeps each save as one file, with the cipher, the read rule and the write report coming from the
 * base class. A file that cannot be read throws, while a failed file write is only told to the
 * listeners.
 */
#include "data/io/AndroidSaveFileIO.h"

#include "io/Files.h"
#include "io/Paths.h"

namespace KivUtils::Data::IO {
namespace fs = std::filesystem;

fs::path AndroidSaveFileIO::filePath(const std::string& fileName) {
    return platform::Paths::persistentDataFolder() / (fileName + ".sav");
}

std::string AndroidSaveFileIO::ReadFile(const std::string&, const std::string& fileName, bool encrypted) {
    auto text = platform::readTextFile(filePath(fileName));
    if (!text) throw std::runtime_error(text.error());
    // Only encrypted text is checked to be JSON; plain text is returned as stored.
    return plainText(text.value(), encrypted, "Could not parse data");
}

void AndroidSaveFileIO::WriteFile(const std::string&, const std::string& fileName, const std::string& data,
                                  bool encrypted) {
    std::string stored = encrypted ? crypto.Encrypt(data) : data;
    // Atomic: a crash in the middle leaves the previous copy whole.
    report(platform::writeFileAtomically(filePath(fileName), stored).ok());
}

bool AndroidSaveFileIO::SaveFileExists(const std::string&, const std::string& fileName) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing,
    // and so does a directory of that name.
    return fs::is_regular_file(filePath(fileName), ec);
}

std::optional<fs::path> AndroidSaveFileIO::KeepUnreadableCopy(const std::string&, const std::string& fileName) {
    // The copy holds the stored form, so an encrypted save stays encrypted in it.
    return copyAside(filePath(fileName));
}

} // namespace KivUtils::Data::IO
