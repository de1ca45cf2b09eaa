// The main interface as the app registers it, from its layout and prefabs: every object code
// binds is there, a chapter button per configured chapter, large enough for children, the
// journeys by object path (a chapter, the intro, the settings, who is playing, quitting),
// the support link only with an address, and its reference pictures.

#include "scenes/Interface/InterfaceScene.h"
#include "ReferencePicture.h"
#include "core/ObjectPath.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "gfx/GraphicsSystem.h"
#include "interface/ActionList.h"
#include "interface/MainInterface.h"
#include "interface/ProductConfig.h"
#include "interface/profiles/Profiles.h"
#include "interface/ui/SettingsCanvas.h"
#include "interface/ui/TextOptionsUI.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"
#include "prefabs/InterfacePrefabs.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"
#include "system/Application.h"
#include "testing/Harness.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Slider.h"
#include "visual/ui/FallbackMessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include "PlaylistStandIns.h"

using namespace platform;
using KivUtils::Interface::MainInterface;
using KivUtils::Interface::ProductConfig;
using KivUtils::Interface::Profiles;
using KivUtils::Interface::InterfacePlayList::ActionList;
using KivUtils::Interface::UI::SettingsCanvas;
using KivUtils::Interface::Video::FullscreenPlayer;
using KivUtils::Interface::Video::MovieConfig;
using ::testing::ElementsAre;

namespace {

// Opens the main interface from its shipped layout and works it as a child would, by clicks and
// keys on objects found by path. The configuration, the settings and the scenes a button can lead
// to are put in place before any test opens the interface. Tests may still change the
// configuration before calling open(), and may call it again to come back from another scene. The
// picture tests end by comparing the drawn frame with a stored image.
class InterfaceScene : public ::testing::Test {
protected:
    Harness h;
    // Not owned: the component belongs to the scene object made in the constructor and goes with
    // it.
    ProductConfig* config = nullptr;
    KivUtils::Data::ISettings* settings = nullptr;

    InterfaceScene() {
        // Registered first: the configuration checks its playlists' scenes when it is made.
        testsupport::registerPlaylistStandIns(h.scenes());
        config = &SceneObject::create("ProductConfig").addComponent<ProductConfig>(ProductConfigResource);
        // The reference has to be set before Settings() is asked for on the next line.
        KivUtils::Data::SettingsFactory::SetSettingsReference(
            &KivUtils::Interface::Data::SaveDataManager::getInstance());
        settings = KivUtils::Data::SettingsFactory::Settings();
        // Marked before the scene opens, so the tests start from the state in which the intro has
        // already been seen.
        settings->playedIntro(true);
        h.scenes().registerScene(SceneNames::Interface, buildInterfaceScene, interfaceSceneAssets());
        // The journeys only check which scene becomes active, so a single root object is enough
        // for each target. The name is captured by value because the loop variable is gone by the
        // time a scene is built.
        for (const char* name : {SceneNames::InterfaceCapitol, SceneNames::VideoPlayer, SceneNames::Revista})
            h.scenes().registerScene(name, [name](Scene& s) { s.createObject(std::string(name) + "_root"); });
    }
    void open() {
        h.loadScene(SceneNames::Interface);
        h.step(2);
    }
    // By object path (active objects, namesakes by index), else among the inactive ones too.
    SceneObject& object(const std::string& path) {
        // The second search matters for closed panels: "Settings" is still found after Apply has
        // hidden it, so that a test can check that it is inactive.
        SceneObject* o = findByObjectPath(path);
        if (!o) o = h.scenes().activeScene().findIncludingInactive(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    template <class T> T& at(const std::string& path) {
        T* c = object(path).getComponent<T>();
        // The component must exist: a wrong path and a wrong type each end the test with a message
        // of their own.
        if (!c) throw std::runtime_error("nothing of that kind at " + path);
        return *c;
    }
    Rect rectOf(const std::string& path) { return at<RectTransform>(path).screenRect(); }
    void click(const std::string& path) {
        // The rectangle is read at each click, and the click goes to its middle on the screen and
        // not to the button object, so the layout is tested along with the action.
        const Rect r = rectOf(path);
        h.click({r.x + r.width / 2, r.y + r.height / 2});
    }
    void checkReference(const std::string& name) {
        auto* g = h.runtime().backend<GraphicsSystem>();
        // A frame is drawn first, so that the pixels read back show the present state. The name
        // "interface" stands for tests/product/golden/interface.png in the source tree.
        g->drawFrame();
        testsupport::expectMatchesReference(g->readPixels(), std::filesystem::path(KIV_SOURCE_DIR) /
                                                                 "tests/product/golden" / (name + ".png"));
    }
    std::string active() { return h.scenes().activeSceneName(); }
};

} // namespace

TEST_F(InterfaceScene, IsBuiltFromItsLayoutWithEveryBindingInPlace) {
    open();
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
    // Messages of every kind are searched here, not only errors: one that mentions a layout file
    // fails the test even if it was logged as a warning.
    for (const auto& line : h.logs())
        EXPECT_EQ(line.text.find("Layouts/"), std::string::npos) << line.text;
    auto* main = object("Interface").getComponent<MainInterface>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->settingsCanvas && main->cuprinsCanvas && main->profilesCanvas && main->messageBox);
    EXPECT_TRUE(main->settingsButton && main->cuprinsButton && main->profileButton && main->profileLabel);
    // The name shown as long as no profile has been chosen.
    EXPECT_EQ(main->profileLabel->text(), "Jucător");
    // The site and store buttons wait for their addresses.
    EXPECT_FALSE(object("Interface/Canvas/Links/Site").activeSelf());
    EXPECT_FALSE(object("Interface/Canvas/Links/Store").activeSelf());
}

TEST_F(InterfaceScene, HasAChapterButtonPerConfiguredChapterLargeEnoughForChildren) {
    open();
    ASSERT_GE(config->chapters.size(), 1u);
    const auto names = chapterButtonNames(config->chapters.size());
    ASSERT_EQ(names.front(), "intro");
    std::size_t found = 0;
    // The buttons stand four to a row. The rows all have the name Row, so the first is reached
    // without an index and the later ones by number: names[5] is looked for under Row[1].
    for (std::size_t row = 0; row * 4 < names.size(); ++row)
        for (std::size_t i = row * 4; i < std::min(names.size(), row * 4 + 4); ++i) {
            const std::string path = "Interface/Canvas/Chapters/Row" +
                                     (row ? "[" + std::to_string(row) + "]" : std::string()) + "/" + names[i];
            const Rect r = rectOf(path);
            // At least 64 by 64 for small hands, and below, inside the 1280 units of the screen's
            // width.
            EXPECT_GE(r.width, 64) << path;
            EXPECT_GE(r.height, 64) << path;
            EXPECT_GE(r.x, 0) << path;
            EXPECT_LE(r.x + r.width, 1280) << path;
            auto& caption = at<Label>(path + "/Caption");
            EXPECT_GE(caption.fontSize(), 24) << path;
            // Entry 0 is the intro, so an entry's position in the list is also its chapter number.
            EXPECT_EQ(caption.text(), i == 0 ? "Să începem!" : "Capitolul " + std::to_string(i)) << path;
            ++found;
        }
    // Confirms that the rows of four covered the whole list and no name was passed over.
    EXPECT_EQ(found, names.size());
}

TEST_F(InterfaceScene, AChapterButtonOpensItsChapterAndTheIntroButtonTheIntro) {
    open();
    click("Interface/Canvas/Chapters/Row/cap2");
    h.step(2);
    // Chapter indices count from 0, so the button cap2 gives 1.
    EXPECT_EQ(ActionList::currentChapterIndex(), 1);
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);

    open();
    // Coming back to the main interface leaves no chapter chosen, which is what -1 stands for.
    EXPECT_EQ(ActionList::currentChapterIndex(), -1);
    click("Interface/Canvas/Chapters/Row/intro");
    // Checked before the next step: the click itself already leaves the movie's configuration
    // behind, and the scene change is looked at after the steps.
    ASSERT_TRUE(MovieConfig::Exists());
    EXPECT_EQ(MovieConfig::lastInstance()->targetMovie, "intro.mp4");
    h.step(2);
    EXPECT_EQ(active(), SceneNames::VideoPlayer);
}

TEST_F(InterfaceScene, TheSettingsScreenChangesTheEffectsVolumeAndApplies) {
    open();
    click("Interface/Canvas/Top/Settings");
    ASSERT_TRUE(object("Settings").activeInHierarchy());
    auto& quality = at<KivUtils::Interface::UI::TextOptionsUI>("Settings/Panel/Quality/Selector");
    EXPECT_EQ(quality.Options, qualityLevelNames());
    EXPECT_EQ(at<Label>("Settings/Panel/Quality/Selector/Box/Text").text(),
              qualityLevelNames()[std::size_t(Application::qualityLevel())]);
    EXPECT_FALSE(object("Settings/Panel/Music").activeSelf());
    EXPECT_FALSE(object("Settings/Panel/ResetProgress").activeSelf());
    // Hidden as long as the configuration has no support address; the next test sets one.
    EXPECT_FALSE(object("Settings/Panel/Support").activeSelf());

    // A press a quarter of the way along the effects slider.
    const Rect track = rectOf("Settings/Panel/Effects/Slider");
    // On a track 400 wide that starts at 100, this presses at 200.
    h.click({track.x + track.width * 0.25f, track.y + track.height / 2});
    const float chosen = at<Slider>("Settings/Panel/Effects/Slider").value();
    EXPECT_NEAR(chosen, 0.25f, 0.05f);
    click("Settings/Panel/Apply");
    h.advanceSeconds(0.2);
    EXPECT_FALSE(object("Settings").activeInHierarchy());
    // Compared with the value read from the slider and not with 0.25, as the press need only land
    // within 0.05 of it.
    EXPECT_FLOAT_EQ(settings->sfxVolume(), chosen);
    // Going through the settings must not have asked for a movie.
    EXPECT_TRUE(MovieConfig::Exists() == false);
}

TEST_F(InterfaceScene, TheSupportLinkShowsOnlyWithAnAddressAndOpensIt) {
    // Set before the scene opens, so that the interface finds the address when it is built.
    config->SUPPORT_URL = "https://www.example.org/ajutor";
    open();
    click("Interface/Canvas/Top/Settings");
    auto& support = at<Label>("Settings/Panel/Support");
    ASSERT_TRUE(support.sceneObject().activeInHierarchy());
    const Rect r = support.sceneObject().getComponent<RectTransform>()->screenRect();
    // Where the link lies within the label depends on the text and its layout, so the middle line
    // is probed every 3 units. The click goes 6 units past the first hit, away from the link's
    // edge: a hit at 120 clicks at 126. After one click the search stops, since exactly one opened
    // address is expected; without a hit none is opened and the test fails.
    for (float x = r.x; x < r.x + r.width; x += 3)
        if (support.linkIdAt({x, r.y + r.height / 2}) == "SUPPORT_LINK_ID") {
            h.click({x + 6, r.y + r.height / 2});
            break;
        }
    EXPECT_THAT(h.openedUrls(), ElementsAre("https://www.example.org/ajutor"));
}

TEST_F(InterfaceScene, WhoIsPlayingIsTypedOnThePanelAndShownOnTheMainInterface) {
    open();
    click("Interface/Canvas/Profile");
    ASSERT_TRUE(object("Profiles").activeInHierarchy());
    // Nothing is clicked between opening the panel and typing, so this also shows that the name
    // field takes the keyboard by itself.
    h.typeText("Ana-Maria");
    h.step();
    h.pressKey(KeyCode::Return);
    EXPECT_FALSE(object("Profiles").activeInHierarchy());
    EXPECT_EQ(at<Label>("Interface/Canvas/ProfileName").text(), "Ana-Maria");
    // The label keeps the name as it was typed, while the id has its capitals lowered and keeps
    // the hyphen.
    EXPECT_EQ(Profiles::current().id, "ana-maria");
}

TEST_F(InterfaceScene, TheKeyboardReachesEveryButtonInReadingOrderAndOpensAChapter) {
    open();
    auto* events = EventSystem::current();
    ASSERT_TRUE(events && events->keyboardNavigation());
    // Rows from the top, each from left to right (the magazine on the left, above the chapter
    // buttons; the closed books of the two editions end the two rows of chapter buttons); then
    // round again.
    std::vector<std::string> expected{"Profile", "Contents", "Settings", "Close", "Revista"};
    const auto chapters = chapterButtonNames(config->chapters.size());
    // The split into four and three below, and the seven Tabs further down, rest on this number.
    // Another chapter in the configuration means changing them too.
    ASSERT_EQ(chapters.size(), 7u);
    expected.insert(expected.end(), chapters.begin(), chapters.begin() + 4);
    expected.push_back("Book2025");
    expected.insert(expected.end(), chapters.begin() + 4, chapters.end());
    expected.push_back("Book2026");
    // The first stop once more, to show that the focus goes round after the last book.
    expected.push_back("Profile");
    std::vector<std::string> order;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        h.pressKey(KeyCode::Tab);
        ASSERT_NE(events->focused(), nullptr);
        order.push_back(events->focused()->sceneObject().name());
    }
    EXPECT_EQ(order, expected);
    // The focus is on Profile again. Seven more stops are Contents, Settings, Close, Revista and
    // the first three chapter buttons, of which cap2 is the third.
    for (int i = 0; i < 7; ++i)
        h.pressKey(KeyCode::Tab);
    ASSERT_EQ(events->focused()->sceneObject().name(), "cap2");
    h.pressKey(KeyCode::Return);
    h.step(2);
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
    EXPECT_EQ(ActionList::currentChapterIndex(), 1);
}

TEST_F(InterfaceScene, TheMagazineButtonOpensTheMagazine) {
    open();
    // Pressed on the component itself and not at a screen position, unlike the clicks in the other
    // tests.
    object("Interface/Canvas/Revista").getComponent<Button>()->press();
    h.step(2);
    EXPECT_EQ(active(), SceneNames::Revista);
}

TEST_F(InterfaceScene, TheCloseButtonQuits) {
    open();
    click("Interface/Canvas/Top/Close");
    // Only the request is recorded, so the test process runs on and can check it.
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(InterfaceScene, OpenedOnItsOwnItMakesTheConfigurationAndTheSettingsItNeeds) {
    // A harness without the fixture's configuration: as `kivapp --scene Interface`.
    destroyImmediate(config->sceneObject());
    KivUtils::Data::SettingsFactory::reset();
    ASSERT_EQ(ProductConfig::getInstance(), nullptr);
    h.loadScene(SceneNames::Interface);
    h.step(2);
    ASSERT_NE(ProductConfig::getInstance(), nullptr);
    EXPECT_NE(KivUtils::Data::SettingsFactory::Settings(), nullptr);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

TEST_F(InterfaceScene, LooksAsItsReferencePictureShows) {
    open();
    checkReference("interface");
}

TEST_F(InterfaceScene, TheSettingsScreenLooksAsItsReferencePictureShows) {
    open();
    click("Interface/Canvas/Top/Settings");
    // Lets the opened panel run for ten steps before the picture is taken.
    h.step(10);
    checkReference("interface_settings");
}

TEST_F(InterfaceScene, TheWhoIsPlayingPanelLooksAsItsReferencePictureShows) {
    // Gives the panel several earlier players, one with a Romanian letter and one with a name of
    // two words. The last one chosen, Radu, is the current player when the scene opens.
    for (const char* name : {"Ana", "Ștefan", "Ioana Maria", "Radu"})
        ASSERT_TRUE(Profiles::choose(name));
    open();
    click("Interface/Canvas/Profile");
    h.typeText("Mihai#");
    h.step();
    // The picture is of the panel as it stands after Ok was clicked on a name that contains a #.
    click("Profiles/Panel/Ok");
    h.step(10);
    checkReference("interface_profiles");
}

TEST_F(InterfaceScene, TheVideoFailureMessageLooksAsItsReferencePictureShows) {
    // Set before the scene opens, since the interface has to find the failure when it starts.
    FullscreenPlayer::VideoPlayerRepeatedFail(true);
    open();
    // Without the box the picture comparison would fail less clearly, so its presence is checked
    // first.
    ASSERT_NE(SceneObject::find("FallbackMessageBox"), nullptr);
    h.step(5);
    checkReference("interface_video_error");
}
