#pragma once
// The questions and text answers of many tests (one subject of one book edition): the data
// asset Tests/<edition>/<TYPE>/Tests.json. Read-only content, shared by whoever shows it.

#include "core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One question.
struct VisualTestDefinition {
    std::int32_t testID = 0; // authoring number; no lookup uses it
    std::string question;    // rich text
    // Element 0 is the correct answer, the others are wrong; the screen shuffles them.
    std::vector<std::string> answers;
};

// One test: its questions in the order they are asked.
struct VisualTest {
    std::string ID;
    // None when the test has no question list; a missing question is a null entry, so the
    // questions after it keep their numbers.
    std::optional<std::vector<std::shared_ptr<const VisualTestDefinition>>> testsDefinitions;
};

class TestsScriptableObject : public platform::Object {
public:
    // `name` names the asset in messages (its file, "Tests/2025/MATE/Tests.json").
    explicit TestsScriptableObject(std::string name = "TestsScriptableObject") : _name(std::move(name)) {}
    const std::string& name() const { return _name; }

    // Null entries are missing tests and are skipped.
    std::vector<std::shared_ptr<const VisualTest>> tests;

    // Question `testIndex` (from 0) of the test, or none with the error
    // "Test data is missing or invalid. ID: '<id>', index: <n>." naming this asset.
    const VisualTestDefinition* GetTest(const std::string& testID, std::int32_t testIndex) const;
    // The number of questions of the test; 0 with the error "Test data is missing for ID '<id>'.".
    std::int32_t CurrentCapTestsCount(const std::string& testID) const;
    // The test, or none (nothing logged).
    const VisualTest* find(const std::string& testID) const;

private:
    std::string _name;
};
