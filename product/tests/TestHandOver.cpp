/*
 * Splits "2026/Cap3Test2" at the first slash into edition and identifier, checks both, and only
 * then writes to InterfaceDataHelper, so a refused text leaves the previous hand-over untouched.
 */
#include "tests/TestHandOver.h"

#include "tests/InterfaceDataHelper.h"
#include "tests/TestDataSet.h"
#include "tests/TestID.h"

bool handOverTest(std::string_view text, std::string& error) {
    const auto slash = text.find('/');
    const std::string_view edition = text.substr(0, slash);
    // Without a slash, substr has returned the whole text, so a bare "2026" must be caught by the
    // npos test.
    if (slash == std::string_view::npos || (edition != LEGACY_BOOK_NAME && edition != NEW_BOOK_NAME)) {
        error = "expected <edition>/<test>, the edition 2025 or 2026 (2026/Cap3Test2)";
        return false;
    }
    const std::string_view id = text.substr(slash + 1);
    const auto parts = parseTestID(id);
    if (!parts) {
        error = "'" + std::string(id) + "' is not a test identifier Cap<chapter>Test<1-3> (Cap3Test2)";
        return false;
    }
    InterfaceDataHelper::type(parts->type);
    InterfaceDataHelper::testID(std::string(id));
    InterfaceDataHelper::setIndex(parts->chapter);
    InterfaceDataHelper::isNewBook(edition == NEW_BOOK_NAME);
    InterfaceDataHelper::questionIndex(0);
    return true;
}
