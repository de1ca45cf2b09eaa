// The book's content check on a copy of its layouts and the tests' question files, each broken
// in one way a person editing them could break it.

#include "book/BookCheck.h"
#include "TempDir.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// A file that can't be opened yields an empty string, which replaceIn then reports as text not
// found.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Changes the first occurrence only. A failed ASSERT leaves just this helper, so the calling test
// carries on with the file unedited.
void replaceIn(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = readFile(p);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << p;
    text.replace(at, from.size(), to);
    // The temporary stream truncates the file and closes at the end of the statement, so the new
    // text is on disk before a check reads it.
    std::ofstream(p) << text;
}

class BookCheck : public ::testing::Test {
protected:
    // Declared first because book is built from its path, and because members are destroyed in
    // reverse order: the harness goes before the directory object it was pointed at.
    testsupport::TempDir assets;
    std::unique_ptr<Harness> h;
    fs::path book = assets.path() / "Resources/Layouts/Prefabs/Book";

    BookCheck() {
        const fs::path source = fs::path(KIV_SOURCE_DIR) / "assets/Resources";
        fs::create_directories(book);
        for (const auto& entry : fs::directory_iterator(source / "Layouts/Prefabs/Book"))
            fs::copy_file(entry.path(), book / entry.path().filename());
        // Two editions with three types each give six question files, copied under the same
        // relative paths as in the source tree.
        for (const char* edition : {"2025", "2026"})
            for (const char* type : {"ROMANA", "MATE", "SCRIS"}) {
                const fs::path folder = fs::path("Tests") / edition / type;
                fs::create_directories(assets.path() / "Resources" / folder);
                fs::copy_file(source / folder / "Tests.json",
                              assets.path() / "Resources" / folder / "Tests.json");
            }
        // Created last, once the copied tree is complete, with that copy as its assets directory.
        // Tests can therefore break files without touching the repository's own.
        h = std::make_unique<Harness>(HarnessOptions{.assetsDir = assets.path()});
    }
    // Runs the check afresh on each call, so edits made beforehand are seen. Problems are joined
    // in the order reported, one per line, which makes that order part of what the tests compare.
    std::string problems() {
        std::string out;
        for (const auto& p : checkBook().problems)
            out += p.text() + "\n";
        return out;
    }
};

} // namespace

TEST_F(BookCheck, TheBookAsShippedHasNoProblem) {
    const ContentCheck c = checkBook();
    EXPECT_EQ(c.files, 5u);
    EXPECT_EQ(problems(), "");
}

TEST_F(BookCheck, ABadlyNamedChapterButtonAndAMissingMarkAreReported) {
    // One renamed button causes two problems: its own name is malformed, and the contents row
    // Set_3 is left without a button. With the missing mark below, that makes three lines.
    replaceIn(book / "OpenBook.json", "\"name\": \"Set_3\"", "\"name\": \"Set_x\"");
    replaceIn(book / "Chapter.json", "\"name\": \"mate\"", "\"name\": \"math\"");
    EXPECT_EQ(
        problems(),
        "Layouts/Prefabs/Book/OpenBook.json: /children/7: chapter button 'Set_x' is not named Set_N with N "
        "the chapter's number\n"
        "Layouts/Prefabs/Book/Chapter.json: /children/0: the first child holds 0 marks for MATE (one is "
        "needed: ro, scris or mate by name)\n"
        "Layouts/Prefabs/Book/Contents.json: /children/1/children/4: row Set_3 has no chapter button in the "
        "book\n");
}

TEST_F(BookCheck, AChapterWithoutItsContentsRowOrItsTestIsReported) {
    replaceIn(book / "Contents.json", "\"name\": \"Set_6\"", "\"name\": \"Extra\"");
    // Only the 2026 MATE copy loses the ID, so the expected message names that one folder and not
    // the 2025 edition.
    replaceIn(assets.path() / "Resources/Tests/2026/MATE/Tests.json", "\"ID\": \"Cap2Test2\"",
              "\"ID\": \"Cap2Test9\"");
    EXPECT_EQ(problems(), "Layouts/Prefabs/Book/Contents.json: /children: no row Set_6 for its chapter\n"
                          "Layouts/Prefabs/Book/OpenBook.json: /children/6: Set_2 offers Cap2Test2, which "
                          "Tests/2026/MATE does not have\n");
}
