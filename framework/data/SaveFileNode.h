#pragma once
// A member of a save file read by key: the stored member, or a placeholder bound to the
// document and the key. Every scalar is held as a JSON string. Reading a placeholder's text
// gives "" and changes nothing; reading it as a number or boolean gives 0 / false and stores
// that value; assigning to it stores the value.

#include "io/Json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace KivUtils::Data {

class SaveFile;

class SaveFileNode {
public:
    SaveFileNode(SaveFile& file, std::string key) : _file(&file), _key(std::move(key)) {}

    const std::string& key() const { return _key; }
    // False for a placeholder.
    bool exists() const;

    std::string Value() const;
    std::int64_t AsLong();
    int AsInt();
    float AsFloat();
    double AsDouble();
    bool AsBool();

    SaveFileNode& operator=(std::string_view text);
    SaveFileNode& operator=(const std::string& text) { return *this = std::string_view(text); }
    SaveFileNode& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }
    SaveFileNode& operator=(int value);
    SaveFileNode& operator=(std::int64_t value);
    SaveFileNode& operator=(float value);
    SaveFileNode& operator=(double value);
    SaveFileNode& operator=(bool value);
    SaveFileNode& operator=(const platform::Json& node);

    // Number texts as stored: the shortest decimal that reads back to the same value.
    static std::string floatText(float value);
    static std::string doubleText(double value);
    // The text conversions of a stored text.
    static std::int64_t parseLong(std::string_view text);
    static double parseDouble(std::string_view text);
    static bool parseBool(std::string_view text);

private:
    const platform::Json* node() const;
    void store(platform::Json value);

    SaveFile* _file;
    std::string _key;
};

} // namespace KivUtils::Data
