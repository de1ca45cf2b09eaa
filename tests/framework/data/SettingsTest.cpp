/*
 * Runs SaveDataManager against an encrypted settings file in the harness's data folder. The
 * fixture puts the key and the product configuration in place before a test first calls
 * getInstance, which loads or creates the file; reset drops the manager so that the next call
 * loads again. A setter's effect is followed to its ends: the decrypted file text, the recorded
 * SettingsChanged events and, for volumes, the sound layer. A test that needs a particular file
 * must write it before the manager exists.
 */
#include "common/StringUtils.h"
#include "core/SceneObject.h"
#include "data/Crypto.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "interface/ProductConfig.h"
#include "io/Files.h"
#include "io/Preferences.h"
#include "sound/SoundManager.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace KivUtils::Data;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::Data::SaveDataManager;
using KivUtils::Sound::SoundManager;
using platform::LogKind;

namespace {

constexpr const char* KEY = "TestKey1";

// The harness is a member, so it already exists when SetUp adds the configuration object and is
// still there in TearDown.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the manager touches the file. The helpers below use the same key,
        // otherwise they could not exchange text with the manager.
        setenv("KIV_SAVEFILE_KEY", KEY, 1);
        config = &platform::SceneObject::create("ProductConfig").addComponent<ProductConfig>("ProductConfig");
        // The helpers spell out "settings.sav", so a different configured name would make them
        // look at the wrong file.
        ASSERT_EQ(config->SETTINGS_FILE_NAME, "settings");
    }
    void TearDown() override { unsetenv("KIV_SAVEFILE_KEY"); }

    std::string storedText() {
        return Crypto(KEY).Decrypt(platform::readTextFile(h.dataDir() / "settings.sav").valueOr(""));
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // content is written out before a manager opens it.
    void store(const std::string& json) {
        std::ofstream(h.dataDir() / "settings.sav", std::ios::trunc) << Crypto(KEY).Encrypt(json);
    }
    std::vector<SettingsType> changes;
    // The handler writes to the fixture through its captured pointer and keeps the order of the
    // announcements, repeats included.
    void listen(SaveDataManager& s) {
        s.SettingsChanged().subscribe([this](SettingsType t) { changes.push_back(t); });
    }

    platform::Harness h;
    ProductConfig* config = nullptr;
};

} // namespace

TEST_F(SettingsTest, FirstStartWritesTheTableInOrder) {
    auto& s = SaveDataManager::getInstance();
    auto res = platform::Application::currentResolution();
    // The comparison is exact, so member order, separators and the quoting of numbers and booleans
    // as strings are all checked. Resolution and quality level depend on the platform and are
    // therefore asked for at run time.
    std::string expected = "{\"RESOLUTION\":\"" + std::to_string(res.width) + "x" + std::to_string(res.height) +
                           "\", \"BACKGROUND_VOLUME\":\"0.126\", \"SFX_VOLUME\":\"0.7\", \"VOICE_VOLUME\":\"1\", "
                           "\"MOVIE_VOLUME\":\"1\", \"QUALITY\":\"" +
                           std::to_string(platform::Application::qualityLevel()) +
                           "\", \"PLAYED_INTRO\":\"false\", \"GGS_ASK_STATE\":\"true\", \"GGS_AUTO_LOGIN\":\"true\", "
                           "\"VERSION\":\"11\", \"PROMPT_FOR_UPDATE\":\"true\", \"ACCEPTED_PRIVACY_POLICY\":\"false\", "
                           "\"OFFLINE_VIDEO\":\"false\", \"MOBILE_VIDEO_LOAD_MODE\":\"0\", \"ANDROID_VIDEO_API\":\"0\", "
                           "\"WINDOWS_VIDEO_API\":\"FORCE_MF_HW\"}";
    EXPECT_EQ(storedText(), expected);
    // A new file already carries version 11, so creating one must not count as an update.
    EXPECT_FALSE(h.hasLog("Performed SaveFileUpdate"));
    EXPECT_FLOAT_EQ(s.backgroundVolume(), 0.126f);
    EXPECT_EQ(s.WindowsVideoAPI(), WindowsVideoAPI::FORCE_MF_HW);
    EXPECT_EQ(s.resolution().width, res.width);
    EXPECT_TRUE(s.isFullScreen());
    EXPECT_EQ(s.QualityLevelName(), platform::Application::qualityNames()[std::size_t(s.QualityLevel())]);
    EXPECT_EQ(&SaveDataManager::getInstance(), &s);
}

TEST_F(SettingsTest, OlderFilesAreUpdated) {
    // Each row gives a file and the three settings expected after loading. Without a version, or
    // at version 0, the old values are discarded. At version 8 privacy and offline stay true, but
    // load mode 1 becomes 0. At version 10 the load mode is taken from MOBILE_VIDEO_PLAYBACK_MODE
    // if that is present (0 becomes 1), and otherwise stays as it was.
    struct Case {
        const char* file;
        int loadMode;
        bool privacy;
        bool offline;
    } cases[] = {
        {R"({"OFFLINE_VIDEO":"true","ACCEPTED_PRIVACY_POLICY":"true","MOBILE_VIDEO_LOAD_MODE":"1"})", 0, false, false},
        {R"({"VERSION":"0","OFFLINE_VIDEO":"true"})", 0, false, false},
        {R"({"VERSION":"8","OFFLINE_VIDEO":"true","ACCEPTED_PRIVACY_POLICY":"true","MOBILE_VIDEO_LOAD_MODE":"1"})", 0,
         true, true},
        {R"({"VERSION":"10","MOBILE_VIDEO_LOAD_MODE":"0","MOBILE_VIDEO_PLAYBACK_MODE":"1"})", 1, false, false},
        {R"({"VERSION":"10","MOBILE_VIDEO_LOAD_MODE":"1"})", 1, false, false},
    };
    for (auto& c : cases) {
        // The manager of the previous case must go before the file is replaced, or getInstance
        // would return it without loading. Preferences and logs are cleared so that the earlier
        // case cannot affect this one or its update count.
        SaveDataManager::reset();
        platform::Preferences::instance().deleteAll();
        store(c.file);
        h.clearLogs();
        auto& s = SaveDataManager::getInstance();
        int updates = 0;
        // The comparison adds 0 or 1, so a second update in the same load would be noticed too.
        for (auto& m : h.logs()) updates += m.text == "Performed SaveFileUpdate";
        EXPECT_EQ(updates, 1) << c.file;
        EXPECT_EQ(int(s.MobileVideoLoadMode()), c.loadMode) << c.file;
        EXPECT_EQ(s.AcceptedPrivacyPolicy(), c.privacy) << c.file;
        EXPECT_EQ(s.OfflineVideoStorage(), c.offline) << c.file;
        EXPECT_EQ(s.saveFile()["VERSION"].AsInt(), 11);
        // No setter has been called, so the update itself must have written the file.
        EXPECT_NE(storedText().find("\"VERSION\":\"11\""), std::string::npos);
        // The old member stays in the file.
        EXPECT_EQ(s.saveFile().HasFlag("MOBILE_VIDEO_PLAYBACK_MODE"),
                  std::string(c.file).find("MOBILE_VIDEO_PLAYBACK_MODE") != std::string::npos);
    }
    // Current files are left alone.
    SaveDataManager::reset();
    // The file left by the last case is at version 11 by now, so loading it again must log no
    // update.
    h.clearLogs();
    SaveDataManager::getInstance();
    EXPECT_FALSE(h.hasLog("Performed SaveFileUpdate"));
}

TEST_F(SettingsTest, VolumesAreCheckedStoredAnnouncedAndApplied) {
    auto& s = SaveDataManager::getInstance();
    listen(s);
    auto layer = SoundManager::getInstance().getLayerByName(SoundManager::BACKGROUND);
    try {
        s.backgroundVolume(1.5f);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid value, must be between 0f and 1f!");
    }
    EXPECT_THROW(s.sfxVolume(-0.1f), std::invalid_argument);
    // NaN compares false with everything, so a check of the form "below 0 or above 1" would let it
    // pass. It must be refused like the other two.
    EXPECT_THROW(s.MovieVolume(std::nanf("")), std::invalid_argument);
    // A refused value leaves no trace: nothing is announced and the default volume stays.
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(s.backgroundVolume(), 0.126f);

    // Moves the layer away from its current volume, so that the zero seen below must come from the
    // setter. Zero itself is inside the allowed range.
    layer->Volume(0.5f);
    s.backgroundVolume(0);
    EXPECT_NE(storedText().find("\"BACKGROUND_VOLUME\":\"0\""), std::string::npos);
    EXPECT_EQ(changes, std::vector<SettingsType>{SettingsType::BACKGROUND_VOLUME});
    EXPECT_FLOAT_EQ(layer->Volume(), 0.0f);

    struct Case {
        // Getter and setter share one name. The type of this member pointer selects the overload
        // that takes a float.
        void (SaveDataManager::*set)(float);
        const char* layer;
        SettingsType type;
    } cases[] = {{&SaveDataManager::sfxVolume, SoundManager::SFX, SettingsType::SFX_VOLUME},
                 {&SaveDataManager::voiceVolume, SoundManager::VOICE, SettingsType::VOICE_VOLUME}};
    for (auto& c : cases) {
        (s.*c.set)(0.25f);
        EXPECT_FLOAT_EQ(SoundManager::getInstance().getLayerByName(c.layer)->Volume(), 0.25f);
        EXPECT_EQ(changes.back(), c.type);
    }
    s.MovieVolume(0.3f);
    EXPECT_EQ(changes.back(), SettingsType::MOVIE_VOLUME);
    SaveDataManager::reset();
    EXPECT_FLOAT_EQ(SaveDataManager::getInstance().MovieVolume(), 0.3f); // flushed at once
}

TEST_F(SettingsTest, OtherSetters) {
    auto& s = SaveDataManager::getInstance();
    listen(s);
    s.AndroidVideoAPI(AndroidVideoAPI::EXO_PLAYER); // unchanged: nothing
    EXPECT_TRUE(changes.empty());
    s.AndroidVideoAPI(AndroidVideoAPI::MEDIA_PLAYER);
    s.WindowsVideoAPI(WindowsVideoAPI::FORCE_MF_HW); // unchanged, announced all the same
    s.playedIntro(true);
    s.resolution({1024, 768});
    s.MobileVideoLoadMode(MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
    s.GGSAskState(false);
    // Seven calls give six entries: the repeated Android value is missing, the repeated Windows
    // value is there.
    EXPECT_EQ(changes, (std::vector<SettingsType>{SettingsType::ANDROID_VIDEO_API, SettingsType::WINDOWS_VIDEO_API,
                                                  SettingsType::PLAYED_INTRO, SettingsType::RESOLUTION,
                                                  SettingsType::MOBILE_VIDEO_LOAD_MODE, SettingsType::GGS_ASK_STATE}));
    EXPECT_NE(storedText().find("\"RESOLUTION\":\"1024x768\""), std::string::npos);

    // Valid levels run from 0 to the count minus one. With three names, 2 would be accepted and 3
    // refused.
    int levels = int(platform::Application::qualityNames().size());
    try {
        s.QualityLevel(levels);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid value, must be between 0 and " + std::to_string(levels) + "!");
    }
    EXPECT_THROW(s.QualityLevel(-1), std::invalid_argument);
    s.QualityLevel(levels - 1);
    EXPECT_EQ(s.QualityLevel(), levels - 1);

    // Writes raw text past the setters, so nothing is announced. The text is interpreted on
    // reading, which is why the getter throws.
    s.saveFile()["RESOLUTION"] = "wide";
    EXPECT_THROW(s.resolution(), std::invalid_argument);
    s.saveFile()["WINDOWS_VIDEO_API"] = "VLC";
    EXPECT_THROW(s.WindowsVideoAPI(), std::invalid_argument);

    s.resetSettingsChangedEvent();
    // This changes a value that was set to true above, so only the dropped subscription can
    // explain the missing entry.
    s.playedIntro(false);
    EXPECT_EQ(changes.size(), 7u); // the six above and QUALITY, nothing after the reset
}

TEST_F(SettingsTest, MissingVideoMembersReadAsTheirDefaults) {
    // The version is current, so no update runs that could fill in the missing members.
    store(R"({"VERSION":"11"})");
    auto& s = SaveDataManager::getInstance();
    EXPECT_EQ(s.AndroidVideoAPI(), AndroidVideoAPI::EXO_PLAYER);
    EXPECT_EQ(s.WindowsVideoAPI(), WindowsVideoAPI::FORCE_MF_HW);
    // Reading the Android default does not add the member to the file, unlike playedIntro below.
    EXPECT_FALSE(s.saveFile().HasFlag("ANDROID_VIDEO_API"));
    EXPECT_FALSE(s.playedIntro());
    EXPECT_TRUE(s.saveFile().HasFlag("PLAYED_INTRO")); // a missing member read is stored
}

TEST_F(SettingsTest, CustomFlags) {
    auto& s = SaveDataManager::getInstance();
    listen(s);
    // The type is given explicitly because a string literal would not be deduced as std::string.
    s.SetCustom<std::string>("name", "Ana");
    s.SetCustom("count", 3);
    s.SetCustom("shown", true);
    s.SetCustom("ratio", 0.1f);
    // Custom flags are stored without raising SettingsChanged.
    EXPECT_TRUE(changes.empty());
    // The flags appear in the order they were set, as quoted text, and 0.1f is written in its
    // short form "0.1".
    EXPECT_NE(storedText().find("\"name\":\"Ana\", \"count\":\"3\", \"shown\":\"true\", \"ratio\":\"0.1\""),
              std::string::npos);

    std::string name;
    int count = 0;
    bool shown = false;
    float ratio = 0;
    EXPECT_TRUE(s.GetCustom("name", name));
    EXPECT_TRUE(s.GetCustom("count", count));
    EXPECT_TRUE(s.GetCustom("shown", shown));
    EXPECT_TRUE(s.GetCustom("ratio", ratio));
    EXPECT_EQ(name, "Ana");
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(ratio, 0.1f);

    // Starts from 9 to show that a failed lookup overwrites the caller's variable with zero
    // instead of leaving it alone.
    count = 9;
    EXPECT_FALSE(s.GetCustom("absent", count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Custom flag was not defined, returning null/0/false"));

    // A custom name may not collide with a built-in setting or read as a number. Leading blanks
    // and a sign do not hide a number, as " -7" shows.
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {
        {"VERSION", "Invalid custom flag name, cannot be the same as a flag name defined in SettingsType!"},
        {"42", "Custom flag name cannot be number."},
        {" -7", "Custom flag name cannot be number."},
    };
    for (auto& c : cases) {
        try {
            s.SetCustom(c.name, 1);
            FAIL() << c.name;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // double is not a supported type, although float is. Reading throws as well, rather than
    // reporting the flag as absent.
    double wrong = 0;
    EXPECT_THROW(s.SetCustom("d", 1.0), std::invalid_argument);
    EXPECT_THROW(s.GetCustom("d", wrong), std::invalid_argument);
}

TEST_F(SettingsTest, FactoryHoldsOneReference) {
    EXPECT_EQ(SettingsFactory::Settings(), nullptr);
    SettingsFactory::SetSettingsReference(&SaveDataManager::getInstance());
    EXPECT_EQ(SettingsFactory::Settings(), &SaveDataManager::getInstance());
    try {
        // The second call is refused even though it passes the same pointer.
        SettingsFactory::SetSettingsReference(&SaveDataManager::getInstance());
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Settings reference already set!");
    }
}

TEST_F(SettingsTest, UnreadableSettingsAreReplacedByANewFile) {
    // This was not produced by Crypto, so loading fails and the manager starts over with the
    // default table, where SFX_VOLUME is 0.7.
    std::ofstream(h.dataDir() / "settings.sav") << "garbage";
    auto& s = SaveDataManager::getInstance();
    EXPECT_TRUE(s.saveFile().IsNewSaveFile());
    EXPECT_FLOAT_EQ(s.sfxVolume(), 0.7f);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Failed to read SaveFile settings using AndroidSaveFileIO."));
}

// Uses a plain TEST because the fixture would add the ProductConfig whose absence is checked here.
TEST(SettingsWithoutConfig, NeedTheProductConfiguration) {
    platform::Harness h;
    EXPECT_THROW(SaveDataManager::getInstance(), std::logic_error);
}
