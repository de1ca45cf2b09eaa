#pragma once
// Test identifiers: "Cap" + chapter + "Test" + test number (Cap3Test2 is chapter 3, maths).
// They are compared exactly (letter case counts).

#include "tests/TestType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* TEST_PREFIX = "Cap";
inline constexpr const char* TEST_SUFIX = "Test";

// prefix + chapter + sufix + test number of the type.
std::string makeTestID(std::string_view chapter, TestType type, std::string_view prefix = TEST_PREFIX,
                       std::string_view sufix = TEST_SUFIX);
std::string makeTestID(std::int32_t chapter, TestType type, std::string_view prefix = TEST_PREFIX,
                       std::string_view sufix = TEST_SUFIX);

struct TestIDParts {
    std::int32_t chapter = 0; // the chapter's digits read as a number (Cap03Test1: 3)
    TestType type = TestType::ROMANA;
};
// The chapter and subject of an identifier of the default grammar; none for anything else.
std::optional<TestIDParts> parseTestID(std::string_view id);
