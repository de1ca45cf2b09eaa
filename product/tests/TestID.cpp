/*
 * Builds test identifiers from their parts and takes them apart again, the test number standing
 * for the subject.
 */
#include "tests/TestID.h"

#include <charconv>

std::string makeTestID(std::string_view chapter, TestType type, std::string_view prefix, std::string_view sufix) {
    std::string id(prefix);
    id += chapter;
    id += sufix;
    id += std::to_string(TestTypeUtility::GetTestNumber(type));
    return id;
}

std::string makeTestID(std::int32_t chapter, TestType type, std::string_view prefix, std::string_view sufix) {
    return makeTestID(std::to_string(chapter), type, prefix, sufix);
}

std::optional<TestIDParts> parseTestID(std::string_view id) {
    const std::string_view prefix = TEST_PREFIX, sufix = TEST_SUFIX;
    if (!id.starts_with(prefix)) return std::nullopt;
    id.remove_prefix(prefix.size());
    const auto at = id.find(sufix);
    if (at == 0 || at == std::string_view::npos) return std::nullopt;
    const std::string_view chapter = id.substr(0, at), number = id.substr(at + sufix.size());
    TestIDParts parts;
    auto [end, ec] = std::from_chars(chapter.data(), chapter.data() + chapter.size(), parts.chapter);
    // The whole chapter text must be digits of a number from 1: "3a" stops early, "0" is too small
    // and an overflowing number sets ec.
    if (ec != std::errc{} || end != chapter.data() + chapter.size() || parts.chapter < 1) return std::nullopt;
    if (number.size() != 1 || number[0] < '1' || number[0] > '3') return std::nullopt;
    // For "Cap3Test2" the chapter is 3 and '2' - '1' gives the TestType of value 1, so the enum
    // must keep the values 0 to 2.
    parts.type = static_cast<TestType>(number[0] - '1');
    return parts;
}
