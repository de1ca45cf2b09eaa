/*
 * Holds the one language table shared by all callers, starting with the Romanian one.
 */
#include "interface/language/LanguageProvider.h"

#include "common/StaticSlot.h"
#include "interface/language/RomanianLanguageProvider.h"

#include <stdexcept>
#include <utility>

namespace KivUtils::Interface {

namespace {
struct Current {
    std::shared_ptr<ILanguageTable> language = std::make_shared<RomanianLanguageProvider>();
};
Current& current() { return Common::staticSlot<Current>(); }
} // namespace

// The reference can dangle once another table is assigned, so fetch it anew for each use.
ILanguageTable& LanguageProvider::currentLanguage() { return *current().language; }

void LanguageProvider::currentLanguage(std::shared_ptr<ILanguageTable> language) {
    // Refusing null here lets the getter dereference without a check.
    if (!language) throw std::invalid_argument("Value cannot be null. (Parameter 'language')");
    current().language = std::move(language);
}

} // namespace KivUtils::Interface
