#pragma once
// A tiny key/value store: one file per key in the persistent data folder, holding the
// value's UTF-8 bytes as Base64 text.

#include <string>

namespace KivUtils::Data::IO {

class AndroidSecondaryStorage {
public:
    // A key that is not made of A-Z, a-z, 0-9, "_" and "-" (after trimming and turning
    // blanks into "_") throws std::invalid_argument.
    static void SetKey(const std::string& name, const std::string& value);
    static std::string GetKey(const std::string& name, const std::string& defaultValue);
    static bool Exists(const std::string& name);
    static bool IsAlphanumeric(const std::string& input);
};

} // namespace KivUtils::Data::IO
