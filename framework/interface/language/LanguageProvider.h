#pragma once
// The language every caller takes framework texts from:
//   LanguageProvider::currentLanguage().getText("DONT_ASK_AGAIN")
// Romanian unless another table is assigned.

#include "interface/language/ILanguageTable.h"

#include <memory>

namespace KivUtils::Interface {

class LanguageProvider {
public:
    // Made a Romanian table on first use.
    static ILanguageTable& currentLanguage();
    // A null table is caller misuse (std::invalid_argument naming "language").
    static void currentLanguage(std::shared_ptr<ILanguageTable> language);
};

} // namespace KivUtils::Interface
