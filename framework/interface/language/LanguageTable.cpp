/*
 * Copies the listed pairs into a sorted map for lookup and a vector that keeps their order.
 */
#include "interface/language/LanguageTable.h"

#include "core/Log.h"

namespace KivUtils::Interface {

LanguageTable::LanguageTable(std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [key, text] : entries) {
        // emplace keeps the first text of a repeated key, but _keys receives both.
        texts.emplace(key, text);
        _keys.emplace_back(key);
    }
}

std::string LanguageTable::getText(std::string_view token) const {
    if (auto it = texts.find(token); it != texts.end()) return it->second;
    platform::Console::logWarning("Invalid language label!");
    return {};
}

} // namespace KivUtils::Interface
