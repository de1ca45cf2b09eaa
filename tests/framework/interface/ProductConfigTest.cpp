/*
 * Checks how ProductConfig reads its JSON resource, hands the values on and reports what is wrong
 * with them. ConfigFixture writes the text into a temporary Resources folder before the harness is
 * built on that folder; make() then adds the component, which has read the file by the time it
 * returns. The results are seen in its fields, in the systems it feeds (ActionList, SortingLayers
 * and SoundManager) and in the log. An object named CONFIG_DEBUG gives no warnings about undefined
 * fields, which some tests use to keep the log quiet.
 */
#include "core/SceneObject.h"
#include "gfx/SortingLayers.h"
#include "interface/ActionList.h"
#include "interface/ProductConfig.h"
#include "sound/SoundManager.h"
#include "testing/Harness.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace platform;
using KivUtils::Interface::CapitolList;
using KivUtils::Interface::ProductConfig;
using namespace KivUtils::Interface::InterfacePlayList;

namespace {

// A harness whose resources folder holds the given configuration file.
struct ConfigFixture {
    // Declared before the harness, so it is destroyed after it: the folder outlasts the harness
    // that uses it.
    testsupport::TempDir assets;
    std::unique_ptr<Harness> h;
    // The order matters: folders, then the file, then the harness that is pointed at them. The
    // harness sits behind a pointer because its options need the folder path first.
    explicit ConfigFixture(const std::string& json = {}) {
        std::filesystem::create_directories(assets.path() / "Resources");
        std::filesystem::create_directories(assets.path() / "StreamingAssets");
        // An empty text means no file at all, which is not the same as an empty JSON object. The
        // temporary stream is closed at the end of the statement, so the text is on disk before
        // anything reads it.
        if (!json.empty()) std::ofstream(assets.path() / "Resources" / "Config.json") << json;
        HarnessOptions o;
        o.assetsDir = assets.path();
        h = std::make_unique<Harness>(o);
        h->scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
        h->scenes().registerScene("B", [](Scene& s) { s.createObject("other"); });
        // The scenes fullConfig's chapters jump to: the start-up checks that they exist.
        for (const char* name : {"cap1game1", "Interface"})
            h->scenes().registerScene(name, [](Scene& s) { s.createObject("stand-in"); });
        h->loadScene("A");
    }
    // The object name matters, since CONFIG_DEBUG changes which warnings are given. The resource
    // is named without its extension.
    ProductConfig& make(const char* objectName = "ProductConfig") {
        return SceneObject::create(objectName).addComponent<ProductConfig>("Config");
    }
};

// Some values are chosen to differ from the defaults or to need work: showVersionText is false
// where the default is true, the suffix has spaces to trim, and the game has no subType. The blank
// URLs count as defined, since reading this file must give no warning.
const char* fullConfig = R"({
    "PRODUCT_NAME": "P", "PACKAGE_NAME": "ro.test", "PRODUCT_ID": "ID", "VERSION_STRING": "1.2.3",
    "SAVEFILE_FOLDER_NAME": "Saves", "SETTINGS_FILE_NAME": "settings", "STREAMING_URL_BASE": "",
    "DOWNLOAD_URL_BASE": "", "CRASH_REPORTING_UUID": "", "UPDATER_PACKAGE_SUFFIX": " -beta ",
    "SAVEFILE_KEY": "Abc12345", "_isDebugConfig": true, "showVersionText": false,
    "versionDisplayAlignment": "TopLeft", "defaultAudioMixer": "Master",
    "chapters": [
        {"elements": [{"type": "MOVIE", "subType": "PART", "target": "c1p1"}, {"type": "GAME", "target": "cap1game1"}]},
        {"elements": [{"type": "JUMPER", "subType": "NONE", "target": "Interface"}]}
    ]})";

} // namespace

// The text is trimmed first and then compared with "undefined" in any letter case. A missing,
// blank or undefined suffix gives no value, so callers need not tell these apart; " -beta " gives
// "-beta".
TEST(ProductConfig, UpdatePackageSuffix) {
    struct Case {
        std::optional<std::string_view> in;
        std::optional<std::string> out;
    };
    for (auto [in, out] : {Case{std::nullopt, std::nullopt}, Case{"", std::nullopt}, Case{"   ", std::nullopt},
                           Case{" Undefined ", std::nullopt}, Case{"UNDEFINED", std::nullopt},
                           Case{" -beta ", "-beta"}, Case{"x", "x"}}) {
        // The trace needs some text even for the row that has no input.
        SCOPED_TRACE(in ? std::string(*in) : "none");
        EXPECT_EQ(ProductConfig::GetUpdatePackageSuffix(in), out);
    }
}

TEST(ProductConfig, ReadsEveryValueAndHandsTheChaptersOn) {
    ConfigFixture f(fullConfig);
    auto& c = f.make();
    EXPECT_EQ(ProductConfig::getInstance(), &c);
    EXPECT_TRUE(f.h->hasLog(LogKind::Info, "VERSION:1.2.3"));
    // No warnings or errors also means that the start-up check found the scenes "cap1game1" and
    // "Interface", which the fixture registers.
    EXPECT_EQ(f.h->countLogs(LogKind::Warning), 0);
    EXPECT_EQ(f.h->countLogs(LogKind::Error), 0);
    EXPECT_EQ(c.PACKAGE_NAME, "ro.test");
    EXPECT_EQ(c.GetUpdatePackageSuffix(), "-beta");
    EXPECT_TRUE(c.isDebugConfig());
    EXPECT_FALSE(c.showVersionText);
    EXPECT_EQ(c.versionDisplayAlignment, KivUtils::Interface::UI::VersionDisplayAlignment::TopLeft);
    ASSERT_TRUE(c.defaultAudioMixer);
    // The sound manager must hold the very same mixer, not another one loaded by the same name.
    EXPECT_EQ(KivUtils::Sound::SoundManager::mixer(), c.defaultAudioMixer);

    auto& chapters = ActionList::chapters();
    // Asserted before indexing, so that a missing chapter fails the test instead of reading
    // outside the list.
    ASSERT_EQ(chapters.size(), 2u);
    ASSERT_EQ(chapters[0]->actions->size(), 2u);
    EXPECT_EQ((*chapters[0]->actions)[0].target, "c1p1");
    EXPECT_EQ((*chapters[0]->actions)[0].subType, ActionSubType::PART);
    EXPECT_EQ((*chapters[0]->actions)[1].type, ActionType::GAME);
    EXPECT_EQ((*chapters[1]->actions)[0].type, ActionType::JUMPER);

    // Kept across scene loads.
    f.h->loadScene("B");
    EXPECT_EQ(ProductConfig::getInstance(), &c);
}

TEST(ProductConfig, UndefinedFieldsWarnUnlessTheObjectIsTheDebugConfig) {
    {
        // There is no file here, which is logged as an error; the count covers only warnings. The
        // inner block ends this harness before the next one is made.
        ConfigFixture f;
        f.make("CONFIG_DEBUG");
        EXPECT_EQ(f.h->countLogs(LogKind::Warning), 0);
    }
    ConfigFixture f(R"({"PRODUCT_NAME": "P", "VERSION_STRING": "1", "SETTINGS_FILE_NAME": "s"})");
    f.make();
    // The missing fields share one warning that lists their names. The three fields given in the
    // file are left out of it.
    EXPECT_EQ(f.h->countLogs(LogKind::Warning), 1);
    EXPECT_TRUE(f.h->hasLog(LogKind::Warning,
                            "The following are/is UNDEFINED: PACKAGE_NAME,PRODUCT_ID,SAVEFILE_FOLDER_NAME,"
                            "STREAMING_URL_BASE,DOWNLOAD_URL_BASE,CRASH_REPORTING_UUID,UPDATER_PACKAGE_SUFFIX,chapters"));
    EXPECT_TRUE(ActionList::chapters().empty());
}

// The sorting layers come from the configuration; a bad list leaves the engine's own.
TEST(ProductConfig, HandsItsSortingLayersToTheEngine) {
    struct Case {
        const char* json;
        std::vector<std::string> layers;
        const char* log; // expected warning or error, or empty
    };
    // A list without "Default" is still used, with "Default" put in front and a message logged. A
    // value that is not a list, an empty list or a list with a number in it is refused as a whole:
    // "Back" is not kept from ["Back", 3]. Leaving the key out is normal and logs nothing.
    for (const auto& [json, layers, log] :
         {Case{R"({"SORTING_LAYERS": ["Back", "Default", "Front"]})", {"Back", "Default", "Front"}, ""},
          Case{R"({"SORTING_LAYERS": ["Back", "Front"]})", {"Default", "Back", "Front"}, "lack \"Default\""},
          Case{R"({"SORTING_LAYERS": ["Back", 3]})", {"Default"}, "\"SORTING_LAYERS\" must be a list"},
          Case{R"({"SORTING_LAYERS": []})", {"Default"}, "\"SORTING_LAYERS\" must be a list"},
          Case{R"({"SORTING_LAYERS": "Back"})", {"Default"}, "\"SORTING_LAYERS\" must be a list"},
          Case{R"({})", {"Default"}, ""}}) {
        SCOPED_TRACE(json);
        ConfigFixture f(json);
        // The debug name silences the warnings about undefined fields, which would otherwise spoil
        // the zero count below.
        f.make("CONFIG_DEBUG");
        EXPECT_EQ(platform::SortingLayers::names(), layers);
        // The row does not say whether its message is a warning or an error, so either one will
        // do.
        if (*log) EXPECT_TRUE(f.h->hasLog(LogKind::Warning, log) || f.h->hasLog(LogKind::Error, log));
        else EXPECT_EQ(f.h->countLogs(LogKind::Warning) + f.h->countLogs(LogKind::Error), 0);
    }
}

TEST(ProductConfig, BadFilesAreReportedAndLeaveTheDefaults) {
    struct Case {
        const char* json; // empty: no file
        const char* error;
    };
    // The rows fail at different depths: no file, broken JSON, the wrong top-level type, a wrong
    // field type, an unknown enum name and a bad action inside a chapter, which is reported by its
    // chapter and action index.
    for (auto [json, error] :
         {Case{"", "could not be read"}, Case{"{ not json", "is not valid JSON"}, Case{"[1, 2]", "not a JSON object"},
          Case{R"({"PACKAGE_NAME": 5})", "\"PACKAGE_NAME\" is not a text"},
          Case{R"({"showVersionText": "yes"})", "\"showVersionText\" is not true or false"},
          Case{R"({"versionDisplayAlignment": "Middle"})", "versionDisplayAlignment"},
          Case{R"({"chapters": [{"elements": [{"type": "FILM", "target": "x"}]}]})", "chapter 0, action 0"},
          Case{R"({"chapters": {}})", "\"chapters\" is not a list"}}) {
        SCOPED_TRACE(json);
        ConfigFixture f(json);
        // Even a bad file leaves a usable component behind, whose fields can be read below.
        auto& c = f.make();
        EXPECT_TRUE(f.h->hasLog(LogKind::Error, error));
        // The message also names the resource, so the faulty file can be found from the log.
        EXPECT_TRUE(f.h->hasLog(LogKind::Error, "Product configuration Config"));
        // A value of the wrong type is not converted: 5 leaves PACKAGE_NAME at "UNDEFINED", and
        // "yes" leaves showVersionText at true.
        EXPECT_EQ(c.PACKAGE_NAME, "UNDEFINED");
        EXPECT_TRUE(c.showVersionText);
    }
}

TEST(ProductConfig, SaveFileKeyFromFileOrEnvironmentNeverLogged) {
    ConfigFixture f(R"({"SAVEFILE_KEY": "Abc12345"})");
    auto& c = f.make();
    ::unsetenv(ProductConfig::SAVEFILE_KEY_ENV);
    // With the environment variable unset, the key from the file is used.
    EXPECT_EQ(c.saveFileKey(), "Abc12345");
    ::setenv(ProductConfig::SAVEFILE_KEY_ENV, "Zyx98765", 1);
    // The variable wins over the file. It was set after the component was made, so it is read when
    // the key is asked for and not once at start-up.
    EXPECT_EQ(c.saveFileKey(), "Zyx98765");
    ::setenv(ProductConfig::SAVEFILE_KEY_ENV, "short", 1);
    // A bad value in the variable gives no key at all; it does not fall back to the good key from
    // the file.
    EXPECT_EQ(c.saveFileKey(), std::nullopt);
    EXPECT_TRUE(f.h->hasLog(LogKind::Error, "KIV_SAVEFILE_KEY is not 8 printable ASCII characters"));
    ::unsetenv(ProductConfig::SAVEFILE_KEY_ENV);
    // Eight characters long, so the length is right; the tab is refused because it is not
    // printable.
    c.saveFileKeyFromFile("tab\there");
    EXPECT_EQ(c.saveFileKey(), std::nullopt);
    c.saveFileKeyFromFile("");
    EXPECT_EQ(c.saveFileKey(), std::nullopt);
    EXPECT_TRUE(f.h->hasLog(LogKind::Error, "No save-file key is set"));
    // The messages may name the variable but not a key, and that includes the rejected value
    // "short", which could be a mistyped real key.
    for (auto& line : f.h->logs()) {
        EXPECT_EQ(line.text.find("Abc12345"), std::string::npos);
        EXPECT_EQ(line.text.find("Zyx98765"), std::string::npos);
        EXPECT_EQ(line.text.find("short"), std::string::npos);
    }
}
