#pragma once
// The framework texts in Romanian.

#include "interface/language/LanguageTable.h"

namespace KivUtils::Interface {

class RomanianLanguageProvider : public LanguageTable {
public:
    RomanianLanguageProvider();
};

} // namespace KivUtils::Interface
