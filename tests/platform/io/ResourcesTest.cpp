/*
 * Exercises how Resources turns a content name into a file under the Resources or StreamingAssets
 * folder, and how it refuses names and links that lead outside. A name is checked for its form,
 * matched against files with or without an extension, and the target is checked for links that
 * leave the root. Found names are remembered between calls. Refusals are logged as errors, while a
 * resource that simply does not exist gives an error result and no log entry.
 */
#include "io/Resources.h"

#include "IoFixture.h"
#include "LogCapture.h"
#include "io/ConfinedPath.h"

#include <gtest/gtest.h>

using platform::Resources;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public iotest::IoFixture {};

TEST_F(ResourcesTest, ConfinementRefusesEscapingNames) {
    // The absolute-path case below names this existing file, so it must fail because of its form
    // and not because the file is missing.
    write(tmp() / "secret.txt", "outside");
    write(resources() / "ok.txt", "inside");
    struct Case {
        // A std::string rather than a C string, so that one case can carry a NUL inside. That case
        // passes its length, 7, because the text would otherwise end after "ok". Backslashes count
        // as separators on every platform, and ".." is refused even in "a/..", which would not
        // leave the root.
        std::string name;
        const char* reason;
    } cases[] = {
        {"", "the name is empty"},
        {"../secret.txt", "\"..\" is not allowed"},
        {"a/../../secret.txt", "\"..\" is not allowed"},
        {"a/..", "\"..\" is not allowed"},
        {"..\\secret.txt", "\"..\" is not allowed"},
        {(tmp() / "secret.txt").string(), "absolute paths are not allowed"},
        {"\\etc\\passwd", "absolute paths are not allowed"},
        {std::string("ok\0.txt", 7), "the name holds a NUL character"},
        {"./.", "the name names no file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        iotest::LogCapture log;
        EXPECT_FALSE(Resources::loadText(c.name));
        auto found = Resources::findResource(c.name);
        ASSERT_FALSE(found);
        EXPECT_NE(found.error().find(c.reason), std::string::npos) << found.error();
        EXPECT_TRUE(found.error().starts_with("Refused content path")) << found.error();
        // loadText and findResource log one error each. The count is taken before
        // streamingAssetPath is called.
        EXPECT_EQ(log.errors().size(), 2u); // each refusal is logged
        EXPECT_FALSE(Resources::streamingAssetPath(c.name));
    }
}

TEST_F(ResourcesTest, HarmlessSpellingsResolve) {
    write(resources() / "Songs/cap1.txt", "song");
    // Repeated slashes, "." parts and backslashes all reduce to the same file. The names without
    // an extension also need the .txt lookup.
    for (const char* name :
         {"Songs/cap1", "./Songs/cap1", "Songs//cap1", "Songs\\cap1", "Songs/./cap1.txt"}) {
        auto text = Resources::loadText(name);
        ASSERT_TRUE(text) << name << ": " << text.error();
        EXPECT_EQ(*text, "song");
    }
}

TEST_F(ResourcesTest, SymbolicLinksMayNotLeadOutside) {
    write(tmp() / "outside/secret.json", "{}");
    write(resources() / "real/inner.json", "[1]");
    // Covers a link to a folder and a link to a file. Both are tried with and without the
    // extension, so appending .json must not bypass the check.
    fs::create_directory_symlink(tmp() / "outside", resources() / "escape");
    fs::create_symlink(tmp() / "outside/secret.json", resources() / "link.json");
    // A link whose target stays below the root, used to show that links as such are not refused.
    fs::create_symlink(resources() / "real/inner.json", resources() / "alias.json");

    iotest::LogCapture log;
    for (const char* name : {"escape/secret.json", "escape/secret", "link.json", "link"}) {
        auto found = Resources::findResource(name, {".json"});
        ASSERT_FALSE(found) << name;
        EXPECT_NE(found.error().find("outside"), std::string::npos) << found.error();
    }
    EXPECT_EQ(log.errors().size(), 4u);
    // A link that stays inside the root is fine.
    EXPECT_EQ(*Resources::loadText("alias"), "[1]");
}

// Found names are remembered; a file that has gone since, or has become a link leading out,
// is looked up again.
TEST_F(ResourcesTest, ARememberedResourceThatChangedIsLookedUpAgain) {
    write(tmp() / "outside/secret.json", "{}");
    write(resources() / "gone.json", "[1]");
    write(resources() / "swapped.json", "[2]");
    // These loads make Resources remember both names. Without them the checks further down would
    // only test a first lookup.
    EXPECT_EQ(*Resources::loadText("gone"), "[1]");
    EXPECT_EQ(*Resources::loadText("swapped"), "[2]");
    fs::remove(resources() / "gone.json");
    fs::remove(resources() / "swapped.json");
    fs::create_symlink(tmp() / "outside/secret.json", resources() / "swapped.json");

    iotest::LogCapture log;
    EXPECT_EQ(Resources::loadText("gone").error(), "Resource not found: gone");
    auto swapped = Resources::findResource("swapped", {".json"});
    ASSERT_FALSE(swapped);
    EXPECT_NE(swapped.error().find("outside"), std::string::npos) << swapped.error();
    // The earlier miss is not kept either: the same name now resolves to a file with another
    // extension.
    write(resources() / "gone.txt", "back");
    EXPECT_EQ(*Resources::loadText("gone"), "back");
}

TEST_F(ResourcesTest, ExtensionRulesAreDeterministic) {
    write(resources() / "loadingScreenTextConfig.json", "{\"a\":1}");
    write(resources() / "Page12.png", "png");
    write(resources() / "Page12.json", "json");
    // Shares the "Page12." prefix with the other two files, so it takes part in the choice by
    // smallest name.
    write(resources() / "Page12.json.bak", "backup");
    write(resources() / "exact", "no extension");
    write(resources() / "exact.txt", "with extension");
    write(resources() / "folder/x.txt", "x");

    EXPECT_EQ(*Resources::loadText("loadingScreenTextConfig"), "{\"a\":1}");
    EXPECT_EQ(*Resources::loadText("exact"), "no extension"); // the exact name wins
    EXPECT_EQ(*Resources::loadText("Page12"), "json");        // text extensions only
    // Extensions are tried in the order given, with or without a leading dot, so "png" wins over
    // ".json" here.
    EXPECT_EQ(Resources::resolveResource("Page12", {"png", ".json"}),
              resources() / "Page12.png");                                        // list order
    // With no extension list the smallest file name is taken: Page12.json sorts before
    // Page12.json.bak, which is longer, and before Page12.png, because j comes before p.
    EXPECT_EQ(Resources::resolveResource("Page12"), resources() / "Page12.json"); // smallest name
    EXPECT_EQ(Resources::resolveResource("Page12", {".jpg"}), std::nullopt);
    EXPECT_EQ(Resources::resolveResource("folder"), std::nullopt); // folders are not resources
    EXPECT_EQ(Resources::resolveResource("Page12.json"), resources() / "Page12.json");
}

TEST_F(ResourcesTest, MissingResourceIsAQuietFailure) {
    iotest::LogCapture log;
    auto text = Resources::loadText("nothing/here");
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error(), "Resource not found: nothing/here");
    EXPECT_FALSE(Resources::loadBytes("nothing"));
    EXPECT_EQ(Resources::resolveResource("nothing"), std::nullopt);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(log.warnings().empty());
}

TEST_F(ResourcesTest, LoadsBytesExactly) {
    // The length is passed because the data holds a NUL byte. Loading must return all six bytes
    // and not stop at it.
    std::string data("\x89PNG\0\x01", 6);
    write(resources() / "Draw/rect.bytes", data);
    auto bytes = Resources::loadBytes("Draw/rect");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(platform::toText(*bytes), data);
}

TEST_F(ResourcesTest, StreamingAssetPathsStayInsideTheirFolder) {
    // The file has not been created, so the call gives a path without requiring that it exists.
    // The expected root is made canonical because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(*Resources::streamingAssetPath("logo.mp4"), fs::weakly_canonical(streaming()) / "logo.mp4");
    EXPECT_EQ(*Resources::streamingAssetPath("Movies/intro.mp4"),
              fs::weakly_canonical(streaming()) / "Movies/intro.mp4");
    iotest::LogCapture log;
    // The target would still be under the assets root, but StreamingAssets is the boundary here.
    EXPECT_FALSE(Resources::streamingAssetPath("../Resources/x"));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(ResourcesTest, ConfinedPathWorksForAnyRoot) {
    // The root does not exist yet. weakly_canonical resolves the part that does and appends the
    // rest, so confinement works before the folder is made.
    auto inside = platform::confinedPath(tmp() / "not-yet-created", "a/b.txt");
    ASSERT_TRUE(inside) << inside.error();
    EXPECT_EQ(*inside, fs::weakly_canonical(tmp()) / "not-yet-created/a/b.txt");
}

} // namespace
