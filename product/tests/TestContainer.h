#pragma once
// An older plain layout of test records, kept with the data model; nothing reads or writes it
// at run time.

#include <cstdint>
#include <string>
#include <vector>

struct TestItem {
    std::int32_t testID = 0;
    std::string question;
    std::vector<std::string> answers;
};

struct TestDefinition {
    std::string testName;
    std::vector<TestItem> testsItems;
};

struct TestContainer {
    std::vector<TestDefinition> _array;
};
