/*
 * Checks the Romanian and English providers as tables from key to text, then the static current
 * language kept by LanguageProvider. The table tests create both providers directly and compare
 * exact strings, so the encoding of the literals here is part of what is tested. A Harness is
 * present where a test counts log entries or depends on the current language being reset.
 */
#include "interface/language/EnglishLanguageProvider.h"
#include "interface/language/LanguageProvider.h"
#include "interface/language/RomanianLanguageProvider.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace platform;
using namespace KivUtils::Interface;

namespace {

// Plain pointers to literals let the table below be constexpr.
struct TextCase {
    const char* key;
    const char* romanian;
    const char* english;
};

// The texts other parts look up, and those whose spacing, quotes, placeholder or line
// break are easy to get wrong.
constexpr TextCase kTexts[] = {
    {"MOBILE_VIDEO_PLAYBACK_MODE_FILE", "din fișier", "from file"},
    {"MOBILE_VIDEO_PLAYBACK_MODE_STREAMING_ASSETS", "din memorie", "from memory"},
    {"VIDEO_CEHCK_NOT_RUN", "Vă rugăm să reporniți aplicația pentru a descărca animațiile.",
     "Please restart the app to start downloading the videos."},
    {"ANDROID_VIDEO_ERROR_ACKNOWLEDGE", "Am înțeles!", "I understand"},
    {"DONT_ASK_AGAIN", "Nu mai afișa acest mesaj!", "Do not show this message again!"},
    {"UPDATE_ETA", "Timp ramas: ", "Time remaining: "},
    {"UPDATE_ERROR", "Eroarea primita: ", "Received error: "},
    {"UPDATE_NO_DISK_SPACE_ERROR",
     "Nu aveti suficient spatiu pe disc-ul \"{0}\" pentru a descarca actualizarea. Va rugam sa eliberati spatiu si "
     "sa incercati din nou!",
     "There is not enough space on drive \"{0}\" to download the update. Please free up space and try again."},
    {"UPDATE_QUESTION_IGNORE_FOR_7_DAYS", "Ignora actualizarea pentru 7 zile.", "Ignore this update for 7 days"},
    {"VIDEO_DOWNLOADING", "Se descarcă animațiile...", "Downloading files..."},
};

TEST(LanguageTables, TextsByKeyInBothLanguages) {
    Harness h;
    RomanianLanguageProvider ro;
    EnglishLanguageProvider en;
    for (const TextCase& c : kTexts) {
        // The same two checks run for each row, so the trace is what tells which key failed.
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ro.getText(c.key), c.romanian);
        EXPECT_EQ(en.getText(c.key), c.english);
    }
    // Covers all twenty lookups above. An unknown key would have logged a warning, as
    // UnknownKeyWarnsAndGivesNothing shows.
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
}

TEST(LanguageTables, LineBreakAndDiacriticsAreKept) {
    RomanianLanguageProvider ro;
    EnglishLanguageProvider en;
    const std::string complete = ro.getText("UPDATE_DOWNLOAD_COMPLETE");
    // The fragment runs across the break and includes the space before it, so losing either one
    // fails the check.
    EXPECT_NE(complete.find("(directorul Descarcari). \nVA RUGAM SA NU REPORNITI"), std::string::npos);
    EXPECT_NE(en.getText("UPDATE_DOWNLOAD_COMPLETE").find("Downloads folder. \nPLEASE DO NOT"), std::string::npos);
    const std::string error = ro.getText("ANDROID_VIDEO_ERROR_TEXT");
    // Searching backwards from position 0 can match only at 0, which makes this a "starts with"
    // test.
    EXPECT_EQ(error.rfind("Am detectat o EROARE persistentă la redarea filmulețelor", 0), 0u);
    EXPECT_NE(error.find("setarea \"API Video\" din setările aplicației la \"ExoPlayer\" sau \"MediaPlayer\""),
              std::string::npos);
    // Comma-below ș and ț (U+0219, U+021B), not the cedilla forms.
    EXPECT_NE(ro.getText("NO_SPACE").find("spa\xC8\x9Biu"), std::string::npos);
    // C5 A3 is U+0163 in UTF-8. Written as escapes, the bytes cannot be confused with the letter
    // that looks almost the same.
    EXPECT_EQ(ro.getText("NO_SPACE").find("\xC5\xA3"), std::string::npos);
}

TEST(LanguageTables, BothHoldTheSameThirtyKeysInOrder) {
    RomanianLanguageProvider ro;
    EnglishLanguageProvider en;
    // Stops the test on a wrong count, because keys()[3] below needs at least four entries.
    ASSERT_EQ(ro.keys().size(), 30u);
    // Compares order as well as content, so the positions checked on `ro` below hold for `en` too.
    EXPECT_EQ(ro.keys(), en.keys());
    EXPECT_EQ(ro.keys().front(), "NO_SPACE");
    EXPECT_EQ(ro.keys()[3], "VIDEO_CEHCK_NOT_RUN");
    EXPECT_EQ(ro.keys().back(), "DONT_ASK_AGAIN");
    for (const std::string& key : ro.keys()) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(ro.getText(key).empty());
        EXPECT_FALSE(en.getText(key).empty());
        EXPECT_NE(ro.getText(key), en.getText(key)); // every entry is translated
    }
}

TEST(LanguageTables, UnknownKeyWarnsAndGivesNothing) {
    Harness h;
    RomanianLanguageProvider ro;
    // The first two differ from real keys only in case or in two swapped letters (the table spells
    // it VIDEO_CEHCK_NOT_RUN), so the lookup has to be exact.
    for (const char* key : {"video_downloading", "VIDEO_CHECK_NOT_RUN", ""}) {
        SCOPED_TRACE(key);
        // Without this the warning for the first key would satisfy the check for the later ones.
        h.clearLogs();
        EXPECT_EQ(ro.getText(key), "");
        EXPECT_TRUE(h.hasLog(LogKind::Warning, "Invalid language label!"));
    }
}

TEST(LanguageTables, CurrentLanguageIsRomanianUntilReplaced) {
    Harness h; // fresh statics
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("MOBILE_VIDEO_PLAYBACK_MODE_FILE"), "din fișier");
    LanguageProvider::currentLanguage(std::make_shared<EnglishLanguageProvider>());
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("MOBILE_VIDEO_PLAYBACK_MODE_FILE"), "from file");
    // Null is refused without disturbing the stored provider: the lookup that follows still
    // answers in English.
    EXPECT_THROW(LanguageProvider::currentLanguage(nullptr), std::invalid_argument);
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("MOBILE_VIDEO_PLAYBACK_MODE_FILE"), "from file");
}

TEST(LanguageTables, ResetBetweenRunsGoesBackToRomanian) {
    {
        // The block ends this harness while English is still current, so the one created after it
        // has something to reset.
        Harness h;
        LanguageProvider::currentLanguage(std::make_shared<EnglishLanguageProvider>());
    }
    Harness h;
    EXPECT_EQ(LanguageProvider::currentLanguage().getText("DONT_ASK_AGAIN"), "Nu mai afișa acest mesaj!");
}

} // namespace
