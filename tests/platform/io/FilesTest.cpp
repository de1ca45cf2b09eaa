/*
 * Tests whole-file reading, atomic writing, numbered copies and the recognition of leftover
 * temporary names, using real files in a temporary folder made for each test that needs one. A
 * test writes through one function, reads back through another, and then looks at permissions and
 * at the number of folder entries to catch stray files. Failures are expected as error texts that
 * name the path.
 */
#include "io/Files.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The mask drops the file type and keeps the permission, set-id and sticky bits: a regular file's
// 0100600 becomes 0600.
mode_t modeOf(const fs::path& p) {
    struct stat s {};
    ::stat(p.c_str(), &s);
    return s.st_mode & 07777;
}

TEST(Files, AtomicWriteCreatesAndReplacesLeavingNoTemporaryFile) {
    testsupport::TempDir dir;
    auto file = dir.path() / "store.json";
    ASSERT_TRUE(writeFileAtomically(file, "first"));
    EXPECT_EQ(modeOf(file), 0600u);
    ::chmod(file.c_str(), 0640);
    // The mode was changed to 0640 in between, so that keeping the old permissions can be told
    // apart from applying the 0600 of a new file.
    ASSERT_TRUE(writeFileAtomically(file, "second, longer"));
    EXPECT_EQ(*readTextFile(file), "second, longer");
    EXPECT_EQ(modeOf(file), 0640u); // a replaced file keeps its permissions
    // One entry means that just the store itself is left, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Files, FailuresNameTheFile) {
    testsupport::TempDir dir;
    auto missing = dir.path() / "missing" / "file";
    auto written = writeFileAtomically(missing, "x");
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find((dir.path() / "missing").string()), std::string::npos) << written.error();
    auto read = readTextFile(missing);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "Could not open " + missing.string() + ": No such file or directory");
    // POSIX lets a folder be opened for reading and fails at the read, so this case has its own
    // message.
    EXPECT_EQ(readBinaryFile(dir.path()).error(),
              "Could not read " + dir.path().string() + ": it is a folder");
}

TEST(Files, ReadsBinaryContentWhole) {
    testsupport::TempDir dir;
    // The explicit length of 4 keeps the null byte and what follows it; without it the string
    // would end after "a".
    std::string content("a\0b\xff", 4);
    content += std::string(200000, 'z');
    std::ofstream(dir.path() / "bin", std::ios::binary) << content;
    auto bytes = readBinaryFile(dir.path() / "bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(toText(*bytes), content);
}

// The steps build on each other, so their order matters. Content equal to a copy already kept
// returns that copy's path, as the second "first" does; other content takes the next free number.
// Empty content is kept like any other.
TEST(Files, NumberedCopiesNeverReplaceAnEarlierOne) {
    testsupport::TempDir dir;
    auto base = dir.path() / "doc.unreadable";
    struct Step {
        const char* content;
        const char* keptAs;
    } steps[] = {
        {"first", "doc.unreadable"},
        {"second", "doc.unreadable.1"},
        {"first", "doc.unreadable"},    // already kept: nothing new
        {"third", "doc.unreadable.2"},
        {"", "doc.unreadable.3"},
    };
    for (auto& step : steps) {
        auto kept = writeNumberedCopy(base, step.content);
        ASSERT_TRUE(kept) << kept.error();
        EXPECT_EQ(kept.value().filename(), step.keptAs) << step.content;
        EXPECT_EQ(modeOf(kept.value()), 0600u);
    }
    EXPECT_EQ(*readTextFile(base), "first");
    EXPECT_EQ(*readTextFile(dir.path() / "doc.unreadable.1"), "second");
    EXPECT_EQ(*readTextFile(dir.path() / "doc.unreadable.2"), "third");
    // Five steps leave four files, because the repeated one added none.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);

    auto missing = writeNumberedCopy(dir.path() / "missing" / "doc", "x");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("missing"), std::string::npos) << missing.error();
}

// Only the paths are compared, so none of these files needs to exist. The temporary name must
// belong to the same folder and the same file; a yes for the file itself would let a clean-up
// delete the real data.
TEST(Files, LeftoverNamesAreRecognised) {
    fs::path file = "/data/preferences.json";
    EXPECT_TRUE(isAtomicWriteLeftover("/data/preferences.json.tmp-12-0-99", file));
    EXPECT_FALSE(isAtomicWriteLeftover("/data/preferences.json", file));
    EXPECT_FALSE(isAtomicWriteLeftover("/other/preferences.json.tmp-12-0-99", file));
    EXPECT_FALSE(isAtomicWriteLeftover("/data/preferences.json.corrupt", file));
}

} // namespace
