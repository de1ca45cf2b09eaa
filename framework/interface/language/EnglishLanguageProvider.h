#pragma once
// The framework texts in English.

#include "interface/language/LanguageTable.h"

namespace KivUtils::Interface {

class EnglishLanguageProvider : public LanguageTable {
public:
    EnglishLanguageProvider();
};

} // namespace KivUtils::Interface
