/*
 * Finds a test by a linear search over its identifier and reads a question or the number of
 * questions from it. The returned pointers belong to the asset and must not outlive its entries.
 */
#include "tests/TestsScriptableObject.h"

#include "core/Log.h"

const VisualTest* TestsScriptableObject::find(const std::string& testID) const {
    for (const auto& test : tests)
        if (test && test->ID == testID) return test.get();
    return nullptr;
}

const VisualTestDefinition* TestsScriptableObject::GetTest(const std::string& testID, std::int32_t testIndex) const {
    // The sign is tested before the cast, because -1 as a size_t would be a huge index.
    if (const VisualTest* test = find(testID); test && testIndex >= 0 && test->testsDefinitions &&
                                               std::size_t(testIndex) < test->testsDefinitions->size())
        if (const auto& definition = (*test->testsDefinitions)[std::size_t(testIndex)]) return definition.get();
    platform::Console::logError("Test data is missing or invalid. ID: '" + testID + "', index: " +
                                    std::to_string(testIndex) + ".",
                                this);
    return nullptr;
}

std::int32_t TestsScriptableObject::CurrentCapTestsCount(const std::string& testID) const {
    // A list that is present but empty gives 0 without an error.
    if (const VisualTest* test = find(testID); test && test->testsDefinitions)
        return static_cast<std::int32_t>(test->testsDefinitions->size());
    platform::Console::logError("Test data is missing for ID '" + testID + "'.", this);
    return 0;
}
