#pragma once
// A fixed key -> text table, the common part of the language providers.

#include "interface/language/ILanguageTable.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KivUtils::Interface {

class LanguageTable : public ILanguageTable {
public:
    std::string getText(std::string_view token) const override;
    // The keys in the order the table lists them.
    const std::vector<std::string>& keys() const { return _keys; }

protected:
    explicit LanguageTable(std::initializer_list<std::pair<const char*, const char*>> entries);

private:
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> _keys;
};

} // namespace KivUtils::Interface
