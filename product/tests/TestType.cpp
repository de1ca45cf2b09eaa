/*
 * Turns a test subject into its name and back; a new subject needs both a case in the switch and a
 * place in the list searched.
 */
#include "tests/TestType.h"

std::string testTypeName(TestType type) {
    switch (type) {
    case TestType::ROMANA: return "ROMANA";
    case TestType::MATE: return "MATE";
    case TestType::SCRIS: return "SCRIS";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<TestType> testTypeFromName(std::string_view name) {
    for (TestType t : {TestType::ROMANA, TestType::MATE, TestType::SCRIS})
        if (name == testTypeName(t)) return t;
    return std::nullopt;
}
