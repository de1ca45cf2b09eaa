#pragma once
// The test to run, handed from the book (or a debug start) to the test scene. One per
// process: the values stay across scene loads, so reloading the test scene runs the same
// test again. They start at 0, false and empty. A book button that writes no value leaves
// the previous test's value in place.

#include "tests/TestType.h"

#include <cstdint>
#include <string>

class InterfaceDataHelper {
public:
    static TestType type();
    static void type(TestType value);
    // "Cap" + chapter + "Test" + test number (Cap3Test2).
    static const std::string& testID();
    static void testID(std::string value);
    // The chapter, from 1: "Setul {0}" and the reading text.
    static std::int32_t setIndex();
    static void setIndex(std::int32_t value);
    // The newer edition ("2026") rather than the older one ("2025").
    static bool isNewBook();
    static void isNewBook(bool value);
    // The first question asked, from 0 (debug start).
    static std::int32_t questionIndex();
    static void questionIndex(std::int32_t value);
    // Written by the debug start; not used further.
    static std::int32_t capIndex();
    static void capIndex(std::int32_t value);
};
