#pragma once
// Reads the test content of one subject in one book edition from the files a person edits:
// Tests/<edition>/<TYPE>/Tests.json, Sprites.json and Texts.json (see Tests/README.md in the
// resources). A file that is missing or not JSON leaves its asset out (the data set is then
// invalid); a bad record or field is a problem with the file and its JSON path and is left
// out, everything else loads. A picture must be a file of the resources; its pixels are
// decoded when a question shows it.

#include "layout/ContentProblem.h"
#include "tests/TestDataSet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* TESTS_FILE = "Tests.json";
inline constexpr const char* SPRITES_FILE = "Sprites.json";
inline constexpr const char* TEXTS_FILE = "Texts.json";
// The answer slots of the question screen.
inline constexpr std::size_t MAX_TEST_ANSWERS = 4;

// "Tests/2025/MATE": the folder of a data set, relative to the resources.
std::string testDataFolder(std::string_view edition, TestType type);

struct TestDataLoad {
    TestDataSet data;
    platform::ContentProblems problems;
    std::size_t files = 0;     // files read and parsed
    std::size_t tests = 0;     // tests with a question list
    std::size_t questions = 0; // questions, over all tests
    std::vector<std::string> pictures; // every picture named, each once, in file order
};

// Reads the data set; nothing is logged.
TestDataLoad readTestData(std::string_view edition, TestType type);

// The data set as the test scene uses it: every problem is written to the console as an error.
TestDataSet loadTestDataSet(std::string_view edition, TestType type);

// What only an author needs besides the form (--validate-content): every picture definition
// belongs to a test and question of Tests.json, with as many answer pictures as text answers;
// every Romanian test of chapter N has its reading page N.
platform::ContentProblems crossCheckTestData(const TestDataLoad& load, std::string_view edition, TestType type);
