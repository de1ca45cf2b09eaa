#pragma once
// The subject of a grade-2 test: Romanian language, maths or writing. A value is written into
// messages by its name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TestType : std::int32_t { ROMANA = 0, MATE = 1, SCRIS = 2 };

// "ROMANA", "MATE", "SCRIS"; a value outside the enumeration as its number.
std::string testTypeName(TestType type);
// The type of that exact name, or none.
std::optional<TestType> testTypeFromName(std::string_view name);

class TestTypeUtility {
public:
    // The number that ends a test identifier: the value plus one (Cap3Test2 is maths).
    static int GetTestNumber(TestType type) { return static_cast<int>(type) + 1; }
    // ROMANA and SCRIS share the Romanian look; MATE has its own.
    static bool UsesRomanianTheme(TestType type) { return type != TestType::MATE; }
};
