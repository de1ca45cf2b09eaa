/*
 * Covers the Preferences store from typed values in memory to the JSON file on disk, including
 * damaged files and interrupted saves. Several tests save through one object and open a second on
 * the same path, so the values they check come from the file and not from memory. IoFixture
 * supplies the data folder, LogCapture shows what was reported, and a hook before the rename stops
 * a save between writing its temporary file and replacing the store.
 */
#include "io/Preferences.h"

#include "IoFixture.h"
#include "LogCapture.h"
#include "io/Files.h"
#include "io/Json.h"
#include "io/internal/AtomicWriteHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

using platform::Preferences;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public iotest::IoFixture {
protected:
    fs::path file() const { return tmp() / "data" / Preferences::fileName; }
    // Names are sorted because directory iteration has no defined order. The iterator throws if
    // the folder does not exist, so call this once something has been written there.
    std::vector<fs::path> folderEntries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(file().parent_path()))
            out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PreferencesTest, ValuesAreTypedAndReadBackBeforeAndAfterSaving) {
    {
        Preferences prefs(file());
        prefs.setInt("LOGO_RETRY_COUNT", 2);
        prefs.setFloat("volume", 0.75f);
        prefs.setString("OnlineLogger", "x,0f8fad5b-d9cb-469f-a165-70867728950e");
        prefs.setString("ro", "ăîșțâ \"quoted\"");
        // Unsaved values are visible in the session.
        EXPECT_EQ(prefs.getInt("LOGO_RETRY_COUNT"), 2);
        ASSERT_TRUE(prefs.save());
    }
    // A new object on the same path has to load the file, which proves the values were stored.
    Preferences again(file());
    EXPECT_EQ(again.getInt("LOGO_RETRY_COUNT"), 2);
    EXPECT_FLOAT_EQ(again.getFloat("volume"), 0.75f);
    EXPECT_EQ(again.getString("OnlineLogger"), "x,0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(again.getString("ro"), "ăîșțâ \"quoted\"");
    // The file is the documented typed JSON.
    auto json = platform::Json::parse(iotest::IoFixture::read(file()));
    ASSERT_TRUE(json);
    // A value is stored as an object whose member name is its type, for example {"int": 2}, below
    // "values".
    EXPECT_EQ((*json)["version"].asInt(), 1);
    EXPECT_EQ((*json)["values"]["LOGO_RETRY_COUNT"]["int"].asInt(), 2);
    EXPECT_EQ((*json)["values"]["ro"]["string"].asString(), "ăîșțâ \"quoted\"");
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Preferences prefs(file());
    prefs.setString("text", "5");
    prefs.setInt("number", 5);
    EXPECT_EQ(prefs.getInt("missing", 7), 7);
    // The store does not convert between types: the text "5" read as an int gives the default,
    // unlike Json::asInt, which would parse it.
    EXPECT_EQ(prefs.getInt("text", -1), -1);
    EXPECT_FLOAT_EQ(prefs.getFloat("number", 1.5f), 1.5f);
    EXPECT_EQ(prefs.getString("number", "none"), "none");
    prefs.setString("number", "now text"); // a key may change its type
    EXPECT_EQ(prefs.getString("number"), "now text");
    // Setting the key as a string replaced the integer 5, so the int read falls back to its
    // default of 0.
    EXPECT_EQ(prefs.getInt("number"), 0);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFileOnSave) {
    Preferences prefs(file());
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    ASSERT_TRUE(prefs.save());
    prefs.deleteKey("a");
    // Deleting a key that does not exist does nothing and does not fail.
    prefs.deleteKey("never there");
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_TRUE(prefs.hasKey("b"));
    ASSERT_TRUE(prefs.save());
    // prefs is still alive, so these temporary objects show what the file holds rather than what
    // prefs remembers.
    EXPECT_FALSE(Preferences(file()).hasKey("a"));
    EXPECT_TRUE(Preferences(file()).hasKey("b"));
    prefs.deleteAll();
    EXPECT_FALSE(prefs.hasKey("b"));
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(Preferences(file()).hasKey("b"));
}

TEST_F(PreferencesTest, NonFiniteFloatsAndIntegerLimitsSurvive) {
    {
        Preferences prefs(file());
        // Json dumps non-finite floats as null, so these values survive only if the store writes
        // them in some other form.
        prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.setFloat("inf", -std::numeric_limits<float>::infinity());
        // This is the smallest normal float. It is compared exactly after loading, so the written
        // text must keep enough digits.
        prefs.setFloat("tiny", 1.17549435e-38f);
        prefs.setInt("min", INT32_MIN);
        prefs.setInt("max", INT32_MAX);
        ASSERT_TRUE(prefs.save());
    }
    Preferences again(file());
    EXPECT_TRUE(std::isnan(again.getFloat("nan")));
    EXPECT_EQ(again.getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.getFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(again.getInt("min"), INT32_MIN);
    EXPECT_EQ(again.getInt("max"), INT32_MAX);
}

TEST_F(PreferencesTest, CorruptFileIsReportedMovedAsideAndReplaced) {
    // Some entries are not valid JSON and the others parse but break the expected layout.
    // 4294967296 is 2^32, too large for a 32-bit int, and a value with two types or an unknown
    // type is refused. A single bad entry rejects the whole file, so no part of it is loaded.
    const char* corrupt[] = {
        "",
        "{\"version\": 1, \"values\": {\"a\": {\"int\": 1}}", // cut off
        "\x01\x02garbage",
        "[1, 2]",
        R"({"version": 2, "values": {}})",
        R"({"version": 1, "values": {"a": {"int": "1"}}})",
        R"({"version": 1, "values": {"a": {"int": 4294967296}}})",
        R"({"version": 1, "values": {"a": {"int": 1, "string": "x"}}})",
        R"({"version": 1, "values": {"a": {"bool": true}}})",
        R"({"version": 1, "values": []})",
    };
    for (const char* content : corrupt) {
        SCOPED_TRACE(content);
        write(file(), content);
        // Loading happens in the Preferences constructor, so the capture must exist before the
        // object is built.
        iotest::LogCapture log;
        Preferences prefs(file());
        auto warnings = log.warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(file().string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(".corrupt"), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.errors().empty());
        EXPECT_FALSE(prefs.hasKey("a"));
        // The same .corrupt name is used in every round, so this also shows that a later damaged
        // file replaces the one set aside earlier.
        EXPECT_EQ(read(file().string() + ".corrupt"), content); // kept for inspection
        // The replacement is a valid empty store.
        iotest::LogCapture reload;
        // Reopening gives no warning, so the damaged content is no longer at the store's path.
        Preferences again(file());
        EXPECT_TRUE(reload.warnings().empty());
    }
}

TEST_F(PreferencesTest, LeftoverOfAnInterruptedSaveNeitherReplacesNorBreaksTheStore) {
    {
        Preferences prefs(file());
        prefs.setInt("kept", 41);
        ASSERT_TRUE(prefs.save());
    }
    // A crash while writing the temporary file leaves a partial file beside the store.
    write(file().parent_path() / (std::string(Preferences::fileName) + ".tmp-999-0-1"),
          "{\"version\": 1, \"val");
    iotest::LogCapture log;
    // Opening the store removes the stray temporary file and reads the intact one. An interrupted
    // save is not treated as damage, so nothing is warned about.
    Preferences prefs(file());
    EXPECT_EQ(prefs.getInt("kept"), 41);
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{Preferences::fileName}); // leftover cleaned away
}

// The statement in EXPECT_EXIT runs in a child process, so its hook and its unsaved values do not
// reach this one; only the files do. std::_Exit skips destructors and exit handlers, much as a
// crash would, which leaves the temporary file behind. Exit code 3 also proves that save reached
// the hook.
TEST_F(PreferencesTest, CrashBetweenWriteAndRenameKeepsTheEarlierSave) {
    {
        Preferences prefs(file());
        prefs.setInt("kept", 1);
        ASSERT_TRUE(prefs.save());
    }
    // The child process dies right before the rename, after its new file is complete.
    EXPECT_EXIT(
        {
            platform::internal::setBeforeRenameHook([](const fs::path&) { std::_Exit(3); });
            Preferences prefs(file());
            prefs.setInt("kept", 2);
            prefs.setInt("new", 5);
            prefs.save();
        },
        ::testing::ExitedWithCode(3), "");
    // Counted before the store is opened again, because opening it cleans up the orphan.
    EXPECT_EQ(folderEntries().size(), 2u); // the store and the orphaned temporary file
    Preferences prefs(file());
    EXPECT_EQ(prefs.getInt("kept"), 1);
    EXPECT_FALSE(prefs.hasKey("new"));
    EXPECT_EQ(folderEntries(), std::vector<fs::path>{Preferences::fileName});
}

TEST_F(PreferencesTest, SaveFailureIsLoggedAndValuesStay) {
    // The store is opened while its folder is still absent. A regular file then takes the place of
    // "sub", so save cannot create the folder it needs.
    Preferences prefs(tmp() / "no-such-folder" / "sub" / Preferences::fileName);
    fs::create_directories(tmp() / "no-such-folder");
    write(tmp() / "no-such-folder" / "sub", "a file where the folder should be");
    prefs.setInt("a", 1);
    iotest::LogCapture log;
    EXPECT_FALSE(prefs.save());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Could not save the preferences"), std::string::npos);
    // A failed save leaves the values in memory, so a later save could still write them.
    EXPECT_EQ(prefs.getInt("a"), 1);
}

TEST_F(PreferencesTest, ConcurrentSettersAndSavesLoseNothing) {
    {
        Preferences prefs(file());
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&prefs, t] {
                for (int i = 0; i < 50; ++i) {
                    // Thread number and index make 200 distinct keys, so no setter overwrites
                    // another's value.
                    prefs.setInt("t" + std::to_string(t) + "-" + std::to_string(i), i);
                    // Saves at i = 9, 19, 29, 39 and 49, the last one directly after the thread's
                    // final change.
                    if (i % 10 == 9) prefs.save();
                }
            });
        // The threads hold a reference to prefs, so they must finish before it leaves this scope.
        for (auto& th : threads)
            th.join();
    }
    // Each thread saved after its last change, so the last save holds every value.
    Preferences again(file());
    // The default -1 is not a stored value, so a lost key cannot pass for the legitimate 0 at i =
    // 0.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(again.getInt("t" + std::to_string(t) + "-" + std::to_string(i), -1), i);
}

TEST_F(PreferencesTest, ProcessWideInstanceLivesInTheDataFolder) {
    auto& prefs = Preferences::instance();
    EXPECT_EQ(&prefs, &Preferences::instance());
    EXPECT_EQ(prefs.file(), file());
    prefs.setInt("BookInterfaceOpen", 3);
    ASSERT_TRUE(prefs.save());
    // Destroys the shared object, so prefs must not be used from here on. The lines below call
    // instance() again, which loads from the file.
    Preferences::resetInstance();
    EXPECT_EQ(Preferences::instance().getInt("BookInterfaceOpen"), 3);
    Preferences::instance().setInt("unsaved", 1);
    Preferences::resetInstance(); // drops what was not saved
    EXPECT_FALSE(Preferences::instance().hasKey("unsaved"));
}

} // namespace
