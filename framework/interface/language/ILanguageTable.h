#pragma once
// Framework texts by key in one language.

#include <string>
#include <string_view>

namespace KivUtils::Interface {

class ILanguageTable {
public:
    virtual ~ILanguageTable() = default;
    // The text of `token` (exact, case-sensitive key); an unknown key warns
    // "Invalid language label!" and gives the empty text.
    virtual std::string getText(std::string_view token) const = 0;
};

} // namespace KivUtils::Interface
