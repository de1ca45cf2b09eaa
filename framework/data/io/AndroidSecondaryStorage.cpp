/*
 * Stores small values as one Base64 file per key. SetKey, GetKey and Exists all pass the name
 * through checkedKey before a path is built, so a key has no dots or separators and its file stays
 * directly in the persistent data folder. A bad name throws, whereas file and decoding errors are
 * logged and GetKey falls back to the default.
 */
#include "data/io/AndroidSecondaryStorage.h"

#include "core/Log.h"
#include "io/Base64.h"
#include "io/Files.h"
#include "io/Paths.h"

#include <filesystem>
#include <regex>
#include <stdexcept>

namespace KivUtils::Data::IO {
namespace fs = std::filesystem;

namespace {

// Trims the ends and turns inner blanks into "_", so " my key " and "my_key" share one file. An
// inner tab is left as it is, and a name of white space alone becomes empty; checkedKey refuses
// both.
std::string normalised(const std::string& name) {
    auto begin = name.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    auto end = name.find_last_not_of(" \t\r\n");
    std::string key = name.substr(begin, end - begin + 1);
    for (auto& c : key)
        if (c == ' ') c = '_';
    return key;
}

// `quoted` is only the spelling shown in the error: SetKey and GetKey pass the normalised name,
// Exists the name as given.
std::string checkedKey(const std::string& name, const std::string& quoted) {
    std::string key = normalised(name);
    if (!AndroidSecondaryStorage::IsAlphanumeric(key))
        throw std::invalid_argument("The key name '" + quoted +
                                    "' contains non-alphanumeric characters. It must only contain A-Z, a-z, 0-9.");
    return key;
}

fs::path keyFile(const std::string& key) { return platform::Paths::persistentDataFolder() / key; }

} // namespace

bool AndroidSecondaryStorage::IsAlphanumeric(const std::string& input) {
    static const std::regex pattern("^[a-zA-Z0-9_-]+$");
    return std::regex_match(input, pattern);
}

void AndroidSecondaryStorage::SetKey(const std::string& name, const std::string& value) {
    std::string key = checkedKey(name, normalised(name));
    fs::path file = keyFile(key);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Base64 lets a value with line breaks or arbitrary bytes pass through a text file unchanged.
    auto written = platform::writeFileAtomically(file, platform::base64Encode(platform::asBytes(value)));
    if (!written) platform::Console::logError("Failed to write file " + file.string() + ": " + written.error());
}

std::string AndroidSecondaryStorage::GetKey(const std::string& name, const std::string& defaultValue) {
    std::string key = checkedKey(name, normalised(name));
    fs::path file = keyFile(key);
    std::error_code ec;
    if (!fs::exists(file, ec)) return defaultValue;
    auto text = platform::readTextFile(file);
    if (!text) {
        platform::Console::logError("Failed to read file " + file.string() + ": " + text.error());
        return defaultValue;
    }
    // A damaged file gives the default, like a missing one, but leaves a line in the log.
    auto bytes = platform::base64Decode(text.value());
    if (!bytes) {
        platform::Console::logError("Failed to decode Base64 content from " + file.string() + ": " + bytes.error());
        return defaultValue;
    }
    return platform::toText(bytes.value());
}

bool AndroidSecondaryStorage::Exists(const std::string& name) {
    std::string key = checkedKey(name, name);
    std::error_code ec;
    // Looks only for the file, so this can be true for a key whose content GetKey cannot decode.
    return fs::exists(keyFile(key), ec);
}

} // namespace KivUtils::Data::IO
