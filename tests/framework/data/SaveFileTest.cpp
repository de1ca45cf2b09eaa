/*
 * Tests a save document that is encrypted and stored twice, in a .sav file and in the preferences,
 * together with the cipher it relies on. Most tests write a document, damage or block one of its
 * stores or change the key, then open it again and look at the result, the warnings and the raw
 * stored text. The key comes from an environment variable that the fixture sets before each test,
 * and it is looked up when a cipher or document is used, so a test can change it halfway. The
 * central rule is that stored data which cannot be read is never silently lost: it is read from
 * the other store, kept aside under a new name, or left untouched.
 */
#include "data/Crypto.h"
#include "data/SaveFile.h"
#include "data/io/AndroidSaveFileIO.h"
#include "io/Files.h"
#include "io/Preferences.h"
#include "io/internal/AtomicWriteHooks.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace KivUtils::Data;
using platform::LogKind;
namespace fs = std::filesystem;

namespace {

// Eight characters long, as is the second key used below; the cipher test shows that keys of five
// and nine characters are refused.
constexpr const char* KEY = "TestKey1";

class SaveFileTest : public ::testing::Test {
protected:
    // The harness member already exists when SetUp runs and still exists during TearDown, so the
    // key is present for the whole test body. Unsetting it again after a test has done so itself
    // does no harm.
    void SetUp() override { setenv("KIV_SAVEFILE_KEY", KEY, 1); }
    void TearDown() override { unsetenv("KIV_SAVEFILE_KEY"); }

    fs::path file(const std::string& name) { return h.dataDir() / (name + ".sav"); }
    // A file that cannot be read gives an empty text, so a missing file shows up as a failed
    // comparison and not as a crash.
    std::string fileText(const std::string& name) { return platform::readTextFile(file(name)).valueOr(""); }
    std::string prefText(const std::string& name) { return platform::Preferences::instance().getString(name); }
    // Both helpers pass the key explicitly, so they keep working after a test has changed or
    // removed the environment variable.
    static std::string plain(const std::string& stored) { return Crypto(KEY).Decrypt(stored); }
    static std::string sealed(const std::string& text) { return Crypto(KEY).Encrypt(text); }

    platform::Harness h;
};

} // namespace

TEST_F(SaveFileTest, CipherRoundTripAndMisuse) {
    Crypto c(KEY);
    std::string text = "{\"a\":\"ăîșț\"}";
    EXPECT_EQ(c.Decrypt(c.Encrypt(text)), text);
    // Equal results mean that encryption is repeatable: the same key and text give the same
    // output. Later tests rely on this when they compare stored text with freshly encrypted text.
    EXPECT_EQ(c.Encrypt("x"), Crypto().Encrypt("x")); // the configured key
    try {
        c.Encrypt("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be encrypted can not be null.");
    }
    try {
        c.Decrypt("");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The string which needs to be decrypted can not be null.");
    }
    // A wrong key must give an exception and not scrambled text, because the reader needs a clear
    // failure to know that a copy is unreadable.
    EXPECT_THROW(Crypto("OtherKey").Decrypt(c.Encrypt(text)), std::runtime_error);
    EXPECT_THROW(c.Decrypt("not base64!"), std::runtime_error);
    // The third key has the right length of eight but contains a tab, so length alone does not
    // make a key valid.
    for (const char* bad : {"short", "ninechars", "tab\tkey1", "ăkey12"}) EXPECT_THROW(Crypto{bad}, std::invalid_argument);
    unsetenv("KIV_SAVEFILE_KEY");
    // Building a cipher without a key is allowed; only its use throws. Callers can therefore ask
    // hasKey() first.
    Crypto none;
    EXPECT_FALSE(none.hasKey());
    EXPECT_THROW(none.Encrypt("x"), std::runtime_error);
}

TEST_F(SaveFileTest, NewDocumentIsWrittenThroughBothLayersAtOnce) {
    auto defaults = std::make_shared<platform::Json>(platform::Json::object());
    defaults->set("a", "1");
    SaveFile save("folder", "doc", true, false, defaults);
    EXPECT_TRUE(save.IsNewSaveFile());
    EXPECT_TRUE(save.Encrypted());
    // No Flush() was called here: building a new document has already written it to both stores.
    EXPECT_TRUE(save.FileWriteDone());
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    EXPECT_EQ(plain(fileText("doc")), "{\"a\":\"1\"}");
    EXPECT_EQ(fileText("doc"), prefText("doc"));
    // This compares pointers, so the document is the caller's object and not a copy. Do not share
    // one defaults object between documents that should differ.
    EXPECT_EQ(save.CurSaveFile(), defaults); // the defaults object itself
    EXPECT_TRUE(h.hasLog(LogKind::Info, "Flushing save file doc"));
}

TEST_F(SaveFileTest, TextIsInsertionOrderedWithShortestNumbers) {
    SaveFile save("f", "doc");
    save["b"] = 0.126f;
    save["a"] = 7;
    save["c"] = true;
    save["d"] = "q\"uote";
    save["e"] = 0.1;
    // A second assignment keeps the member's first position, so "b" still leads the text. The
    // float is written as 0.7, without the extra digits that widening it to double would show.
    save["b"] = 0.7f; // replaced in place
    save.Flush();
    // Numbers and booleans are stored as quoted texts, and members are separated by a comma and a
    // space. Stored files contain exactly this form, so a change to it shows up here.
    std::string expected = "{\"b\":\"0.7\", \"a\":\"7\", \"c\":\"true\", \"d\":\"q\\\"uote\", \"e\":\"0.1\"}";
    EXPECT_EQ(plain(fileText("doc")), expected);
    EXPECT_EQ(save.ToString(), "doc - " + expected);
    EXPECT_EQ(save.Flags(), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
    EXPECT_TRUE(platform::Json::parse(plain(fileText("doc"))).ok());

    SaveFile again("f", "doc");
    EXPECT_FALSE(again.IsNewSaveFile());
    EXPECT_FLOAT_EQ(again["b"].AsFloat(), 0.7f);
    EXPECT_EQ(again["a"].AsInt(), 7);
    EXPECT_TRUE(again["c"].AsBool());
    EXPECT_EQ(again["d"].Value(), "q\"uote");
}

TEST_F(SaveFileTest, MemberConversions) {
    SaveFile save("f", "doc");
    // AsInt cuts "1.5" to 1, and text that is no number gives 0. For AsBool only the empty text
    // and "false" in any case are false, so "abc" is true although its number is 0.
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
        bool asBool;
    } cases[] = {
        {"12", 12, 12.0, true}, {"1.5", 1, 1.5, true}, {"abc", 0, 0.0, true},
        {"", 0, 0.0, false},    {"TRUE", 0, 0.0, true}, {"False", 0, 0.0, false},
    };
    for (auto& c : cases) {
        save["k"] = c.text;
        EXPECT_EQ(save["k"].AsInt(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(save["k"].AsDouble(), c.asDouble) << c.text;
        EXPECT_EQ(save["k"].AsBool(), c.asBool) << c.text;
    }
}

TEST_F(SaveFileTest, MissingMembersAndPlaceholders) {
    auto defaults = std::make_shared<platform::Json>(platform::Json::object());
    defaults->set("withDefault", "5");
    // Stores an empty document first, so that the next one opens as existing. Its defaults then
    // serve only to fill in missing members and do not become the document.
    SaveFile seed("f", "doc");
    seed.Flush();
    SaveFile save("f", "doc", true, false, defaults);
    ASSERT_FALSE(save.IsNewSaveFile());

    // Reading a missing member as text leaves the document unchanged, but reading it as a number
    // or boolean adds it with "0" or "false", or with the value from the defaults. A plain typed
    // read can thus change what the next Flush() writes.
    EXPECT_EQ(save["text"].Value(), "");
    EXPECT_FALSE(save.HasFlag("text"));
    EXPECT_EQ(save["number"].AsInt(), 0);
    EXPECT_TRUE(save.HasFlag("number"));
    EXPECT_FALSE(save["flag"].AsBool());
    EXPECT_EQ(save["flag"].Value(), "false");
    EXPECT_EQ(save["withDefault"].AsInt(), 5);
    EXPECT_TRUE(save.HasFlag("withDefault"));
    save["assigned"] = 3;
    EXPECT_EQ(save["assigned"].Value(), "3");
}

TEST_F(SaveFileTest, GarbageFileIsReadFromThePreferencesAndRepaired) {
    {
        SaveFile save("f", "doc");
        save["v"] = "kept";
        save.Flush();
    }
    // Only the file is damaged; the preferences still hold the good copy. One warning is expected,
    // since the second store succeeds, and the next Flush() writes the file anew.
    std::ofstream(file("doc"), std::ios::trunc) << "garbage";
    h.clearLogs();
    SaveFile save("f", "doc");
    EXPECT_FALSE(save.IsNewSaveFile());
    EXPECT_EQ(save["v"].Value(), "kept");
    EXPECT_EQ(h.countLogs(LogKind::Warning), 1);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to read SaveFile doc using AndroidSaveFileIO."));
    save.Flush();
    EXPECT_EQ(plain(fileText("doc")), "{\"v\":\"kept\"}");
}

TEST_F(SaveFileTest, DoublyEncryptedTextIsRead) {
    // The preferences are empty here, so the value can only come from the file, whose text must be
    // decrypted twice before it is JSON.
    std::ofstream(file("doc")) << sealed(sealed("{\"v\":\"twice\"}"));
    SaveFile save("f", "doc");
    EXPECT_FALSE(save.IsNewSaveFile());
    EXPECT_EQ(save["v"].Value(), "twice");
}

TEST_F(SaveFileTest, UnreadableCopiesAreKeptBeforeANewDocumentReplacesThem) {
    // The second case decrypts and parses without error, but an array or a bare text is not a
    // usable document, so it counts as unreadable like the others.
    struct Case {
        const char* what;
        std::string fileContent;
        std::string prefContent;
    } cases[] = {
        {"garbage", "garbage", "also garbage"},
        {"not an object", sealed("[1,2]"), sealed("\"text\"")},
        {"wrong key", Crypto("OtherKey").Encrypt("{\"v\":\"old\"}"), Crypto("OtherKey").Encrypt("{\"v\":\"old\"}")},
    };
    // One folder for all cases: each keeps its copies under the next number.
    for (int i = 0; i < 3; ++i) {
        auto& c = cases[i];
        // Gives "", ".1" and ".2" for the three rounds, matching the numbers under which the
        // copies are kept.
        const std::string suffix = i ? "." + std::to_string(i) : "";
        std::ofstream(file("doc"), std::ios::trunc) << c.fileContent;
        platform::Preferences::instance().setString("doc", c.prefContent);
        h.clearLogs();
        // Both stores fail, so the constructor keeps the two raw texts and only then writes an
        // empty document over them. In the other order the old data would be gone.
        SaveFile save("f", "doc");
        EXPECT_TRUE(save.IsNewSaveFile()) << c.what;
        EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to read SaveFile doc using FallbackSaveFileIO.")) << c.what;
        EXPECT_TRUE(h.hasLog(LogKind::Warning,
                             "Failed to read SaveFile doc using any available method. Will create new file!"))
            << c.what;
        EXPECT_EQ(plain(fileText("doc")), "{}");
        auto kept = [&](const char* name) {
            return platform::readTextFile(h.dataDir() / (name + suffix)).valueOr("");
        };
        EXPECT_EQ(kept("doc.sav.unreadable"), c.fileContent) << c.what;
        EXPECT_EQ(kept("doc.pref.unreadable"), c.prefContent) << c.what;
    }
    // Checked again after all rounds, to show that the later copies did not replace the first one.
    EXPECT_EQ(platform::readTextFile(h.dataDir() / "doc.sav.unreadable").valueOr(""), "garbage");
    // The kept copy still opens with the key it was written with.
    auto third = platform::readTextFile(h.dataDir() / "doc.sav.unreadable.2").value();
    EXPECT_EQ(Crypto("OtherKey").Decrypt(third), "{\"v\":\"old\"}");
}

// Starts that alternate between two keys: each mismatch sets the stored copies aside under a
// new number, so the data written with the first key is never overwritten by the defaults
// that a start with the other key wrote; a copy already kept is not kept twice.
TEST_F(SaveFileTest, StartsWithAlternatingKeysKeepEveryCopyAside) {
    const std::string other = "OtherKey";
    {
        SaveFile save("f", "doc");
        save["v"] = "precious";
        save.Flush();
    }
    const std::string fileA = fileText("doc"), prefA = prefText("doc");
    // Start 1 cannot read the first key's data, keeps it without a number and writes its own
    // defaults. Start 2 keeps those as .1, and start 3 keeps the defaults of start 2 as .2. Start
    // 4 finds the same text as in .1 and keeps nothing, so there are three copies after four
    // starts.
    for (const std::string& key : {other, std::string(KEY), other, std::string(KEY)}) {
        setenv("KIV_SAVEFILE_KEY", key.c_str(), 1);
        SaveFile save("f", "doc");
        EXPECT_TRUE(save.IsNewSaveFile()) << key;
    }
    auto copies = [&](const std::string& base) {
        // Follows base, base.1, base.2 and stops at the first missing number, so the position in
        // the list equals the number of the copy.
        std::vector<std::string> texts;
        for (auto name = base; fs::exists(h.dataDir() / name);
             name = base + "." + std::to_string(texts.size()))
            texts.push_back(platform::readTextFile(h.dataDir() / name).value());
        return texts;
    };
    // The data of the first key, then the defaults of each key; the last start found its
    // file in a state already kept.
    const std::string defaultsOther = Crypto(other).Encrypt("{}"), defaultsA = sealed("{}");
    EXPECT_EQ(copies("doc.sav.unreadable"), (std::vector<std::string>{fileA, defaultsOther, defaultsA}));
    EXPECT_EQ(copies("doc.pref.unreadable"), (std::vector<std::string>{prefA, defaultsOther, defaultsA}));
    EXPECT_FALSE(fs::exists(h.dataDir() / "doc.sav.unreadable.3"));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Kept the unreadable copy of SaveFile doc as " +
                                               (h.dataDir() / "doc.sav.unreadable.1").string()));
    EXPECT_EQ(plain(copies("doc.sav.unreadable")[0]), "{\"v\":\"precious\"}");
}

TEST_F(SaveFileTest, WithoutAKeyNothingStoredIsOverwritten) {
    {
        SaveFile save("f", "doc");
        save["v"] = "precious";
        save.Flush();
    }
    std::string before = fileText("doc");
    // Without a key the stored text can be neither read nor replaced, since a new document cannot
    // be encrypted. The failed write is what protects the old data, so a fallback to plain text
    // would destroy it.
    unsetenv("KIV_SAVEFILE_KEY");
    h.clearLogs();
    SaveFile save("f", "doc");
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to write SaveFile doc using AndroidSaveFileIO."));
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to write SaveFile doc using FallbackSaveFileIO.") ||
                h.hasLog(LogKind::Warning, "Failed to write data: "));
    EXPECT_EQ(fileText("doc"), before);
    EXPECT_EQ(plain(prefText("doc")), "{\"v\":\"precious\"}");
    // The key must not appear in the log, not even in messages about failed encryption.
    for (auto& m : h.logs()) EXPECT_EQ(m.text.find(KEY), std::string::npos) << m.text;
}

TEST_F(SaveFileTest, UnwritableStorageKeepsTheDocumentInMemoryAndWarns) {
    SaveFile save("f", "doc");
    save["v"] = "memory";
    // Puts a non-empty folder in the place of the .sav file, and below of the preferences file, so
    // that neither store can be written.
    fs::remove(file("doc"));
    fs::create_directories(file("doc") / "blocker"); // the file's place is taken by a folder
    fs::remove(platform::Preferences::instance().file());
    fs::create_directories(platform::Preferences::instance().file() / "blocker");
    h.clearLogs();
    save.Flush();
    EXPECT_EQ(h.countLogs(LogKind::Warning), 2);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to write data: doc - {\"v\":\"memory\"}"));
    // True although neither store took the document: it tells that the attempt has ended, not that
    // the data is on disk. The warning is the sign of the failure.
    EXPECT_TRUE(save.FileWriteDone());
    EXPECT_EQ(save["v"].Value(), "memory");
}

namespace {
// Throws when the new content is already in a temporary file but has not yet taken the target's
// name, which is the point where a power cut would leave two files.
void crashBeforeRename(const fs::path&) { throw std::runtime_error("power cut"); }
} // namespace

TEST_F(SaveFileTest, ACrashDuringAFlushLeavesTheEarlierCopy) {
    {
        SaveFile save("f", "doc");
        save["v"] = "old";
        save.Flush();
    }
    {
        SaveFile save("f", "doc");
        save["v"] = "new";
        platform::internal::setBeforeRenameHook(&crashBeforeRename);
        save.Flush();
        // The hook is not tied to this document, so it must be removed or later writes would fail
        // as well. Getting here also shows that Flush() does not let the exception out.
        platform::internal::setBeforeRenameHook(nullptr);
    }
    bool leftover = false;
    // The unfinished temporary file stays beside the target. It must be recognised as a leftover,
    // while reopening uses the intact old file.
    for (auto& e : fs::directory_iterator(h.dataDir()))
        leftover = leftover || platform::isAtomicWriteLeftover(e.path(), file("doc"));
    EXPECT_TRUE(leftover);
    EXPECT_EQ(plain(fileText("doc")), "{\"v\":\"old\"}");
    SaveFile reopened("f", "doc");
    EXPECT_FALSE(reopened.IsNewSaveFile());
    EXPECT_EQ(reopened["v"].Value(), "old");
}

TEST_F(SaveFileTest, NamesEndingInSavAndForcedNewDocuments) {
    {
        SaveFile score("f", "player.sav");
        // The extension is added even when the name already ends in it, while the preferences use
        // the name unchanged.
        EXPECT_TRUE(fs::exists(h.dataDir() / "player.sav.sav"));
        EXPECT_TRUE(platform::Preferences::instance().hasKey("player.sav"));
    }
    {
        SaveFile save("f", "doc");
        save["v"] = "stored";
        save.Flush();
    }
    auto defaults = std::make_shared<platform::Json>(platform::Json::object());
    defaults->set("fresh", "1");
    // The fourth argument asks for a new document even though a readable one exists, so the stored
    // member is dropped and the defaults overwrite the file at once.
    SaveFile forced("f", "doc", true, true, defaults);
    EXPECT_TRUE(forced.IsNewSaveFile());
    EXPECT_FALSE(forced.HasFlag("v"));
    EXPECT_EQ(plain(fileText("doc")), "{\"fresh\":\"1\"}");
}

TEST_F(SaveFileTest, DebugDocumentsLogThroughTheLoggerWithTheFileTag) {
    // The last argument turns on the tagged log lines. The message appears without a Flush() call
    // because a new document is written on construction.
    SaveFile save("f", "doc", true, false, nullptr, true);
    EXPECT_TRUE(h.hasLog(LogKind::Info, "[SAVE_FILE] Flushing save file doc"));
}
