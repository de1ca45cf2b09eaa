#pragma once
// The content of one subject in one book edition, and the per-subject configuration of the
// test scene: which question screen it uses and the data set of each edition.

#include "core/Template.h"
#include "tests/TestType.h"
#include "tests/TestsScriptableObject.h"
#include "tests/TestsSpritesLoadHelper.h"
#include "tests/TextsLoadHelper.h"

#include <memory>
#include <optional>

struct TestDataSet {
    std::shared_ptr<const TestsScriptableObject> testsData;
    std::shared_ptr<const TestsSpritesLoadHelper> spritesData;
    std::shared_ptr<const TextsLoadHelper> textsData;

    // All three assets are there (for every subject, also those without reading texts).
    bool IsValid() const { return testsData && spritesData && textsData; }
};

// The names of the two editions in messages and folders.
inline constexpr const char* LEGACY_BOOK_NAME = "2025";
inline constexpr const char* NEW_BOOK_NAME = "2026";
inline const char* bookEditionName(bool isNewBook) { return isNewBook ? NEW_BOOK_NAME : LEGACY_BOOK_NAME; }

struct TestTypeConfiguration {
    TestType type = TestType::ROMANA;
    // Makes the question screen (a UITestScreen on its root) for this subject.
    platform::Template panelTemplate;
    std::optional<TestDataSet> legacyData; // the "2025" edition
    std::optional<TestDataSet> newData;    // the "2026" edition

    // newData for the new book, legacyData otherwise; none when that one is not set.
    const TestDataSet* GetData(bool isNewBook) const {
        const auto& data = isNewBook ? newData : legacyData;
        return data ? &*data : nullptr;
    }
};
