/*
 * Checks how the loading text's settings are read and how LoadingScreen turns them into a text
 * mesh. Each Fixture writes a JSON file, or none, into a temporary assets folder and starts a
 * Harness over it. GetConfig() then merges the file with the defaults and logs what it could not
 * use, Check() returns such problems as a list, and ShowLoadingText() builds the mesh from the
 * configuration. The last test runs on a Harness with default options, so it reads the product's
 * own file.
 */
#include "ScreensSupport.h"
#include "TempDir.h"
#include "core/Engine.h"
#include "gfx/SortingLayers.h"
#include "interface/LoadingScreenTextConfig.h"
#include "testing/Harness.h"
#include "ui/TextMesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace platform;
using namespace screens_test;
using KivUtils::Interface::LoadingScreen;
using KivUtils::Interface::LoadingScreenTextConfig;

namespace {

const std::string DefaultText =
    "V\u0103 rug\u0103m s\u0103 a\u0219tepta\u021bi!\nSe verific\u0103 fi\u0219ierele...";

// A harness over an assets folder of its own, holding the given text configuration (none: no file).
struct Fixture {
    // Declared before the harness so that the folder is removed only after the harness is gone.
    testsupport::TempDir assets;
    // A pointer because the harness can be created only once the file is written and the options
    // name the folder.
    std::unique_ptr<Harness> h;
    explicit Fixture(const char* configJson) {
        std::filesystem::create_directories(assets.path() / "Resources");
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // harness starts.
        if (configJson)
            std::ofstream(assets.path() / "Resources" / "loadingScreenTextConfig.json") << configJson;
        HarnessOptions options;
        options.assetsDir = assets.path();
        h = std::make_unique<Harness>(options);
        h->scenes().registerScene("S", [](Scene&) {});
        h->loadScene("S");
        addLayers();
    }
    // Instantiated directly from the template, without the navigator, so no fade runs until a test
    // starts one.
    LoadingScreen& screen(ScreenParts parts = {}) {
        return *screenTemplate(parts).instantiate().getComponent<LoadingScreen>();
    }
};

} // namespace

TEST(LoadingScreenText, WithoutTheResourceShowsTheDefaultsAndLogsThem) {
    Fixture f(nullptr);
    auto& s = f.screen();
    s.ShowLoadingText();
    TextMesh* text = s.loadingText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->sceneObject().name(), "LoadingText");
    EXPECT_EQ(text->sceneObject().parent(), &s.sceneObject());
    EXPECT_EQ(text->text(), DefaultText);
    EXPECT_EQ(text->sceneObject().transform().position(), (Vec3{0, -3.5f, 0}));
    EXPECT_EQ(text->fontSize(), 11.0f);
    EXPECT_EQ(text->size(), (Vec2{16, 2.5f}));
    EXPECT_EQ(text->color(), Color(1, 1, 1, 0)); // white, brought in by the next fade
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->sortingOrder(), 5);
    EXPECT_EQ(text->sortingLayerName(), "BackLayer");
    // A missing file is normal for GetConfig(): the defaults go to the log as information and not
    // as a warning. Check() does report it, as a later test shows.
    EXPECT_TRUE(f.h->hasLog(LogKind::Info, "\"FontSize\":11"));
    EXPECT_EQ(f.h->countLogs(LogKind::Warning), 0);

    // The fade brings it in with the sprites, keeping its own colour.
    s.startFadeIn();
    f.h->advanceSeconds(0.6);
    EXPECT_EQ(text->color(), Color(1, 1, 1, 1));
}

TEST(LoadingScreenText, TakesItsLayerFromTheFirstSpriteThereIs) {
    // The parts are the background, the number of characters and the animated object. The cases
    // drop them one at a time and so pin the order of search: background, then animated object,
    // then characters.
    struct Case {
        ScreenParts parts;
        const char* layer;
    };
    for (auto c : {Case{{true, 2, true}, "BackLayer"}, Case{{false, 2, true}, "StarLayer"},
                   Case{{false, 2, false}, "CharacterLayer"}}) {
        SCOPED_TRACE(c.layer);
        Fixture f(nullptr);
        auto& s = f.screen(c.parts);
        s.ShowLoadingText();
        EXPECT_EQ(s.loadingText()->sortingLayerName(), c.layer);
    }
    Fixture f(nullptr);
    auto& bare = f.screen({false, 0, false});
    // Caught by hand and not with EXPECT_THROW, since the message is checked as well.
    try {
        bare.ShowLoadingText();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No sprite renderer to copy sorting layer from");
    }
    // The error must come before anything is created, so no half-built text stays under the
    // screen.
    EXPECT_EQ(bare.loadingText(), nullptr);
    EXPECT_EQ(bare.sceneObject().findChild("LoadingText"), nullptr);
}

TEST(LoadingScreenText, ReadsTheResourceAndKeepsDefaultsForWhatItLacks) {
    Fixture f(R"({"Text": "Încărcăm pagina…", "Position": {"x": 1, "y": 2}, "FontSize": 8,
                 "TextColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1}, "SortingOrder": 9, "TextAlignment": "TopLeft"})");
    auto config = LoadingScreenTextConfig::GetConfig();
    EXPECT_EQ(config.Text, "Încărcăm pagina…");
    // z is not in the file and keeps its default of 0.
    EXPECT_EQ(config.Position, (Vec3{1, 2, 0}));
    EXPECT_EQ(config.FontSize, 8);
    EXPECT_EQ(config.Width, 16.0f);
    EXPECT_EQ(config.Height, 2.5f);
    EXPECT_EQ(config.TextColor, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(config.SortingOrder, 9);
    // The file's "TopLeft" corresponds to the platform's UpperLeft.
    EXPECT_EQ(config.GetAlignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(f.h->countLogs(LogKind::Warning), 0);
    auto& s = f.screen();
    s.ShowLoadingText();
    // Alpha 1 in the file still starts at 0 here, since the text waits for the fade like the
    // default one.
    EXPECT_EQ(s.loadingText()->color(), Color(0.1f, 0.2f, 0.3f, 0));
}

TEST(LoadingScreenText, AnAlignmentNameThatNamesNoneIsCentred) {
    Fixture f(R"({"TextAlignment": "Sideways"})");
    auto config = LoadingScreenTextConfig::GetConfig();
    EXPECT_EQ(config.GetAlignment(), TextAnchor::MiddleCenter);
    // The stored name is corrected too, not just the value derived from it.
    EXPECT_EQ(config.TextAlignment, "Center");
    EXPECT_TRUE(f.h->hasLog(LogKind::Warning, "Invalid TextAlignment value, defaulting to Center"));
}

TEST(LoadingScreenText, AMalformedResourceGivesTheDefaultsAndAWarningNamingIt) {
    // The first is broken syntax; the other two are valid JSON whose top level is not an object.
    // All three count as malformed and give the defaults.
    for (const char* json : {"{\"Text\": \"unterminated", "[1, 2]", "42"}) {
        SCOPED_TRACE(json);
        Fixture f(json);
        auto config = LoadingScreenTextConfig::GetConfig();
        EXPECT_EQ(config.Text, DefaultText);
        EXPECT_EQ(config.FontSize, 11);
        EXPECT_TRUE(f.h->hasLog(LogKind::Warning, "loadingScreenTextConfig.json is malformed"));
    }
    // A member of the wrong kind keeps its default; the rest is read.
    Fixture f(R"({"FontSize": "big", "Position": {"x": "left", "y": -2}, "Text": "Gata"})");
    auto config = LoadingScreenTextConfig::GetConfig();
    EXPECT_EQ(config.FontSize, 11);
    // Members are judged one by one even inside Position: the bad x keeps its default 0, while y
    // takes -2 in place of the default -3.5.
    EXPECT_EQ(config.Position, (Vec3{0, -2, 0}));
    EXPECT_EQ(config.Text, "Gata");
    EXPECT_TRUE(f.h->hasLog(LogKind::Warning, "loadingScreenTextConfig.json: /FontSize: expected a number"));
    EXPECT_TRUE(
        f.h->hasLog(LogKind::Warning, "loadingScreenTextConfig.json: /Position/x: expected a number"));
    // Content validation lists the same problems with their JSON pointers.
    auto problems = LoadingScreenTextConfig::Check();
    ASSERT_EQ(problems.size(), 2u);
    // Problems do not come in the file's order: FontSize stands first in the JSON but second in
    // this list.
    EXPECT_EQ(problems[0].text(), "loadingScreenTextConfig.json: /Position/x: expected a number");
    EXPECT_EQ(problems[1].text(), "loadingScreenTextConfig.json: /FontSize: expected a number");
}

TEST(LoadingScreenText, ContentValidationNamesAMissingOrBrokenFile) {
    Fixture missing(nullptr);
    auto problems = LoadingScreenTextConfig::Check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "loadingScreenTextConfig.json");
    // Each new Fixture brings its own assets folder into use, so Check() reads the file of the
    // latest one although the earlier fixtures are still alive.
    Fixture broken("{");
    EXPECT_EQ(LoadingScreenTextConfig::Check().size(), 1u);
    Fixture alignment(R"({"TextAlignment": "Sideways"})");
    problems = LoadingScreenTextConfig::Check();
    ASSERT_EQ(problems.size(), 1u);
    // `where` holds the JSON pointer of the member. A name that matches no alignment is a problem
    // here, just as it is a warning in GetConfig().
    EXPECT_EQ(problems[0].where, "/TextAlignment");
}

TEST(LoadingScreenText, TheProductsResourceReadsCleanlyWithItsDiacritics) {
    // No assets folder is set in the options, unlike in Fixture.
    Harness h;
    auto config = LoadingScreenTextConfig::GetConfig();
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    EXPECT_TRUE(LoadingScreenTextConfig::Check().empty());
    // Romanian s and t with comma below (U+0219, U+021B), never the cedilla forms.
    EXPECT_NE(config.Text.find("\u0219"), std::string::npos);
    EXPECT_NE(config.Text.find("\u021b"), std::string::npos);
    EXPECT_EQ(config.Text.find("\u015f"), std::string::npos);
    EXPECT_EQ(config.Text.find("\u0163"), std::string::npos);
}
