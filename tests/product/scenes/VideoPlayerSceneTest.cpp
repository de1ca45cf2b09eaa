// The player scene with the simulated video player (its time follows the harness clock).

#include "PlayerFixture.h"
#include "scenes/Startup/StartupScene.h"

#include "core/Input.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/video/VideoControlsManager.h"
#include "io/Preferences.h"
#include "media/VideoDisplay.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace playertest;

namespace {

// Drives the player scene on simulated media, where movie time advances with the harness frames
// and a three-second movie ends after about 180 steps. A test records a MovieConfig, or lets a
// chapter's list do it, and then loads the player, which consumes that record; recording must
// therefore come first. From there pointer, keys or plain frames move things on, and the outcome
// is read from the active scene, the list index, the log and the temporary files. Each case builds
// its own PlayerFixture. isShown takes null as not shown, and counts an inactive parent as hiding
// its children.
bool isShown(Component* c) { return c && c->sceneObject().activeInHierarchy(); }

} // namespace

TEST(PlayerScene, PlaysTheLastRecordedConfiguration) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    // Recorded first and never played: the second record below replaces it, as there is room for
    // one configuration and not a queue.
    MovieConfig::Create("intro.mp4", std::string("Interface"), std::string("Interface"), true, true, false, false,
                        false, MovieConfig::MovieType::NORMAL, false);
    PlayerFixture::lessonConfig("c1p1.mp4");
    ASSERT_TRUE(f.openPlayer());
    auto* player = f.player();
    ASSERT_TRUE(player && player->config);
    EXPECT_EQ(player->config->targetMovie, "c1p1.mp4");
    // Taking the configuration clears the shared record, while the player keeps its own reference
    // in config.
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_TRUE(f.playing());
    EXPECT_NE(f.video()->openedTarget().find("StreamingAssets/c1p1.mp4"), std::string::npos);
    // The movie shows once it is ready; the loading screen went as soon as it was opened.
    EXPECT_EQ(player->display->color(), Color::white());
    // openPlayer returns after the navigator has finished, which is when this flag is due.
    EXPECT_TRUE(player->sceneLoadFinished);
    EXPECT_FALSE(f.hasTempFiles()); // the default load mode plays from the streaming assets
    EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);
}

TEST(PlayerScene, TheSceneAMovieLeadsToDecodesDuringItsLastSeconds) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    MovieConfig::Create("intro.mp4", std::string("Interface"), std::string("Interface"), true, true, false, false,
                        false, MovieConfig::MovieType::NORMAL, false);
    ASSERT_TRUE(f.openPlayer());
    VideoPlayer* video = f.video();
    ASSERT_TRUE(video);
    // The three-second movie still has more than its last seconds to go here, so the next scene
    // must not have been started on.
    EXPECT_EQ(f.h.scenes().preparedScene(), "");
    // 1.9 s before the end is about 1.1 s into the movie; by then the preparation must have begun.
    ASSERT_TRUE(f.stepUntil([&] { return video->duration() - video->currentTime() < 1.9; }));
    EXPECT_EQ(f.h.scenes().preparedScene(), "Interface");
    // From here on the video pointer is not used again, because the player leaves with its scene.
    ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface"; }));
    // Activating the prepared scene uses it up, so the name is empty again.
    EXPECT_EQ(f.h.scenes().preparedScene(), "");

}

TEST(PlayerScene, NothingIsPreparedAfterALessonWhoseListDecidesWhatComesNext) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    f.h.loadScene("Interface_Capitol");
    auto& list = PlayerFixture::chapter({{ActionType::MOVIE, "c1p1", ActionSubType::PART},
                                         {ActionType::MOVIE, "c1p2", ActionSubType::PART}});
    // Runs the list's current entry, which records the configuration and starts the navigation; no
    // separate LoadLevel is needed.
    list.ProccessAction(false);
    ASSERT_TRUE(f.stepUntil([&] { return f.active() == "VideoPlayer" && !f.nav().isLoading(); }));
    VideoPlayer* video = f.video();
    ASSERT_TRUE(video);
    // Half a second before the end is well inside the span in which the test above sees a scene
    // prepared, so an empty name here means that none was chosen.
    ASSERT_TRUE(f.stepUntil([&] { return video->isPlaying() && video->duration() - video->currentTime() < 0.5; }));
    EXPECT_EQ(f.h.scenes().preparedScene(), "");
}

TEST(PlayerScene, WithoutAConfigurationGoesToTheMainInterface) {
    PlayerFixture f;
    // No movie will play, so the test waits for the scene it ends in instead of calling
    // openPlayer.
    f.nav().LoadLevel("VideoPlayer");
    ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface"; }));
    EXPECT_TRUE(f.h.hasLog(LogKind::Error,
                           "No MovieConfig was found, it was either already consumed, or never created!"));
}

TEST(PlayerScene, TheLogoGuardCountsStartsAndGivesUpAfterTwo) {
    struct Case {
        int stored;
        bool plays;
    };
    // A stored 0 becomes 1 and a stored 1 becomes 2, both with the logo playing; a stored 2 stays
    // 2 and the logo is given up.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        TestAssets assets = lessonAssets();
        PlayerFixture f(assets.options());
        // Set before the player opens, since the guard reads the count at that moment.
        Preferences::instance().setInt("LOGO_RETRY_COUNT", c.stored);
        PlayerFixture::logoConfig();
        ASSERT_TRUE(f.openPlayer());
        EXPECT_EQ(Preferences::instance().getInt("LOGO_RETRY_COUNT"), c.plays ? c.stored + 1 : c.stored);
        // The flag is static, so it outlives this player and also decides about the movies that
        // come later.
        EXPECT_EQ(FullscreenPlayer::VideoPlayerRepeatedFail(), !c.plays);
        if (c.plays) {
            // Through its temporary copy in the data folder, not skippable, no back button.
            EXPECT_TRUE(f.h.hasLog("Extracted logo.mp4 to "));
            EXPECT_TRUE(f.hasTempFiles());
            EXPECT_TRUE(f.playing());
            EXPECT_FALSE(isShown(f.player()->backButton.get()));
            EXPECT_FALSE(isShown(f.player()->skipButton.get()));
            EXPECT_FALSE(isShown(f.player()->buttonFrame.get()));
            // Stored at once: a start that ends inside the logo has counted.
            Preferences::resetInstance();
            // The preferences were dropped just above, so this value has been read back from
            // storage and not from memory.
            EXPECT_EQ(Preferences::instance().getInt("LOGO_RETRY_COUNT"), c.stored + 1);
        }
        // At the end (or at once when given up) the main interface loads without the loading screen.
        ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface"; }, 4));
        // Giving up is a decision of the guard and not a playback failure, so this error must be
        // absent in all three cases.
        EXPECT_FALSE(f.h.hasLog(LogKind::Error, "Error playing video"));
        EXPECT_FALSE(f.hasTempFiles());
        if (!c.plays) {
            EXPECT_FALSE(f.h.hasLog("Extracted logo.mp4"));
            // Every later movie of the run is skipped at once.
            PlayerFixture::lessonConfig("c1p1.mp4");
            // Without this the message looked for below could be left from the logo that was given
            // up.
            f.h.clearLogs();
            ASSERT_TRUE(f.openPlayer());
            EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Skipping video playback, player has repeated fail flag set!"));
            // This time the loading screen takes part, so the wait also covers its fading out.
            ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface" && !f.nav().isLoading(); }, 4));
        }
    }
}

TEST(PlayerScene, ARetryAfterABackEndChangePlaysTheLogoOnce) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    // Far past the limit of two: without the retry flag the logo would be given up.
    Preferences::instance().setInt("LOGO_RETRY_COUNT", 5);
    FullscreenPlayer::VideoPlayerRepeatedFail(false); // as the main interface does on the change
    FullscreenPlayer::IsRetryAfterRepeatedFail(true);
    PlayerFixture::logoConfig();
    ASSERT_TRUE(f.openPlayer());
    EXPECT_TRUE(f.playing());
    // The flag is good for one attempt; if it stayed set, the guard would be bypassed at the next
    // logo too.
    EXPECT_FALSE(FullscreenPlayer::IsRetryAfterRepeatedFail());
    EXPECT_EQ(Preferences::instance().getInt("LOGO_RETRY_COUNT"), 5); // a retry is not counted
}

TEST(PlayerScene, ALessonPartShowsTheControlBarWhoseSeekBarPausesAndSeeks) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    PlayerFixture::lessonConfig("c1p1.mp4");
    ASSERT_TRUE(f.openPlayer());
    auto* p = f.player();
    EXPECT_TRUE(isShown(p->buttonFrame.get()));
    EXPECT_TRUE(isShown(p->pauseButton.get()));
    EXPECT_FALSE(isShown(p->playButton.get()));
    EXPECT_TRUE(isShown(p->backButton.get()));
    EXPECT_TRUE(isShown(p->skipButton.get()));
    EXPECT_FALSE(isShown(p->continueButton.get()));
    // The bar is scaled in seconds, so its maximum is the length of the movie and its value a
    // time.
    EXPECT_FLOAT_EQ(p->seekBar->maxValue(), 3.0f);
    f.h.advanceSeconds(0.5);
    EXPECT_NEAR(p->seekBar->value(), f.video()->currentTime(), 1e-3); // the bar follows the movie

    // Press at three quarters of the bar: the movie pauses there.
    Rect bar = p->seekBar->sceneObject().getComponent<RectTransform>()->screenRect();
    // Three quarters of a three-second movie is 2.25 s, the time expected after the press.
    Vec2 at{bar.x + bar.width * 0.75f, bar.y + bar.height / 2};
    // The pointer is brought over the bar first, so that the press lands on it.
    f.h.pointerMove(at);
    f.h.pointerDown(at);
    f.h.step(2);
    EXPECT_TRUE(f.h.hasLog("should start seeking!"));
    EXPECT_TRUE(p->seeking);
    EXPECT_FALSE(f.video()->isPlaying());
    // The tolerance allows for the handle's geometry, as the press is given in pixels and not as a
    // bar value.
    EXPECT_NEAR(f.video()->currentTime(), 2.25, 0.1);
    // Dragging moves the position; the movie stays paused meanwhile.
    Vec2 back{bar.x + bar.width * 0.25f, at.y};
    f.h.pointerMove(back);
    f.h.step(2);
    EXPECT_NEAR(f.video()->currentTime(), 0.75, 0.1);
    // Half a second with the button held: if the movie ran on, the time would reach 1.25 s already
    // here.
    f.h.advanceSeconds(0.5);
    EXPECT_NEAR(f.video()->currentTime(), 0.75, 0.1);
    // Letting go plays on from there.
    f.h.pointerUp(back);
    f.h.step();
    EXPECT_TRUE(f.h.hasLog("should stop seeking!"));
    EXPECT_FALSE(p->seeking);
    EXPECT_TRUE(f.video()->isPlaying());
    f.h.advanceSeconds(0.5);
    // 0.75 s where the pointer let go plus the half second just played.
    EXPECT_NEAR(f.video()->currentTime(), 1.25, 0.1);
}

TEST(PlayerScene, PlayPauseStopAndTheVolume) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    PlayerFixture::lessonConfig("c1p1.mp4");
    ASSERT_TRUE(f.openPlayer());
    auto* p = f.player();
    // The click goes through the pointer system at the button's centre, so this also fails if
    // something covers the button.
    f.h.click(PlayerFixture::centreOf(*p->pauseButton));
    EXPECT_FALSE(f.video()->isPlaying());
    EXPECT_TRUE(isShown(p->playButton.get()));
    EXPECT_FALSE(isShown(p->pauseButton.get()));
    // Space does what the shown button does.
    f.h.pressKey(KeyCode::Space);
    EXPECT_TRUE(f.video()->isPlaying());
    EXPECT_TRUE(isShown(p->pauseButton.get()));
    // Stop closes the movie; play opens it again from the start.
    f.h.click(PlayerFixture::centreOf(*p->stopButton));
    // Stopping goes further than pausing: the movie is closed, so there is no position left to
    // resume from.
    EXPECT_FALSE(p->checkVideo());
    EXPECT_FALSE(f.video()->isOpen());
    EXPECT_EQ(p->display->color(), Color::black());
    EXPECT_FLOAT_EQ(p->seekBar->value(), 0);
    EXPECT_TRUE(isShown(p->playButton.get()));
    f.h.click(PlayerFixture::centreOf(*p->playButton));
    // Opening the movie again takes a few frames, unlike going on from a pause.
    f.h.step(3);
    EXPECT_TRUE(f.video()->isPlaying());
    // Three frames are about 0.05 s, so a value under 0.2 shows a fresh start and not the old
    // position.
    EXPECT_LT(f.video()->currentTime(), 0.2);

    // The volume slider sets the movie's volume and the stored movie volume.
    p->volumeSlider->value(0.25f);
    // Setting the slider's value from code also notifies its listeners, so no drag is needed to
    // reach the movie and the settings.
    EXPECT_FLOAT_EQ(f.video()->volume(), 0.25f);
    EXPECT_FLOAT_EQ(KivUtils::Data::SettingsFactory::Settings()->MovieVolume(), 0.25f);
    // ... which the next movie starts with.
    PlayerFixture::lessonConfig("c1p2.mp4");
    // Makes the player that is already open take the new record, without loading the scene again.
    p->GetConfig();
    f.h.step(3);
    EXPECT_FLOAT_EQ(f.video()->volume(), 0.25f);
    // The slider is set from the stored volume as well, so that it agrees with what is heard.
    EXPECT_FLOAT_EQ(p->volumeSlider->value(), 0.25f);
}

TEST(PlayerScene, AMovieWithoutControlsHidesTheBar) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    // The false is handed on as the controls argument of MovieConfig::Create.
    PlayerFixture::lessonConfig("c1p1.mp4", false);
    ASSERT_TRUE(f.openPlayer());
    EXPECT_FALSE(isShown(f.player()->buttonFrame.get()));
    f.h.pressKey(KeyCode::Space); // no bar, no pause key
    EXPECT_TRUE(f.video()->isPlaying());
}

TEST(PlayerScene, EscapeEndsASkippableMovieOnceTheNavigationIntoThePlayerIsComplete) {
    TestAssets assets = lessonAssets();
    {
        // The block ends this harness before the next one is built; two must not be alive
        // together, because the navigator and the other singletons are shared.
        PlayerFixture f(assets.options());
        MovieConfig::Create("intro.mp4", std::string("Interface"), std::string("Interface"), true, true, false, false,
                            false, MovieConfig::MovieType::NORMAL, false);
        f.nav().LoadLevel("VideoPlayer");
        // The loading screen is still fading out: the key does nothing yet.
        ASSERT_TRUE(f.stepUntil([&] { return f.playing(); }));
        // The movie already plays while the navigation is unfinished, and this gap is what the key
        // press below is aimed at.
        ASSERT_TRUE(f.nav().isLoading());
        f.h.pressKey(KeyCode::Escape);
        // This flag is what holds the keys back: it turns true when the navigator reports the end
        // of the load.
        EXPECT_FALSE(f.player()->sceneLoadFinished);
        ASSERT_TRUE(f.stepUntil([&] { return !f.nav().isLoading(); }));
        EXPECT_TRUE(f.player()->sceneLoadFinished);
        EXPECT_EQ(f.active(), "VideoPlayer");
        f.h.pressKey(KeyCode::Escape);
        // The target is set by the key press itself, before the scene changes, so it can be read
        // at once.
        EXPECT_EQ(f.nav().sceneToLoad(), "Interface"); // through the loading screen
        ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface"; }));
    }
    {
        // The logo cannot be skipped.
        PlayerFixture f(assets.options());
        PlayerFixture::logoConfig();
        ASSERT_TRUE(f.openPlayer());
        f.h.pressKey(KeyCode::Escape);
        f.h.pressKey(KeyCode::Return);
        // Ten frames give a navigation that had been started by mistake the time to show.
        f.h.step(10);
        EXPECT_EQ(f.active(), "VideoPlayer");
        EXPECT_TRUE(f.playing());
    }
}

TEST(PlayerScene, TheControlsHideWhenThePointerRestsAndComeBackWhenItMoves) {
    // The waits below add up to more than five seconds, so a three-second movie would end before
    // the controls came back.
    TestAssets assets(TestAssets::Movies{{"long.mp4", "bench_10s_640x360.mp4"}});
    PlayerFixture f(assets.options());
    PlayerFixture::lessonConfig("long.mp4");
    // Placed before the movie opens, so that the pointer rests from the start.
    f.h.pointerMove({640, 400});
    ASSERT_TRUE(f.openPlayer());
    auto* manager = f.h.scenes().activeScene().componentOfType<KivUtils::Interface::Video::VideoControlsManager>();
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->elements.size(), 3u); // the bar, back and skip
    auto* bar = f.player()->buttonFrame->sceneObject().getComponent<RectTransform>();
    // Read while the bar is in view, as the place it has to return to.
    const float shownY = bar->anchoredPosition().y;
    // Longer than the rest the controls allow, with time left for the slide to get under way.
    f.h.advanceSeconds(4.5);
    for (auto& e : manager->elements) EXPECT_FALSE(e->showing);
    EXPECT_LT(bar->anchoredPosition().y, shownY - 100); // on its way out of view
    f.h.pointerMove({600, 380});
    f.h.advanceSeconds(0.6);
    for (auto& e : manager->elements) EXPECT_TRUE(e->showing);
    // 0.6 s is enough for the whole way back, so the place is compared exactly and not by
    // direction.
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y, shownY);
}

TEST(PlayerScene, TheEndOfALessonPlaysTheNextInPlaceAndPastTheListGoesHome) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    f.h.loadScene("Interface_Capitol");
    // The NONE entry closes the list: reaching it means that there is nothing more to play.
    auto& list = PlayerFixture::chapter({{ActionType::MOVIE, "c1p1", ActionSubType::PART},
                                         {ActionType::MOVIE, "c1p2", ActionSubType::PART},
                                         {ActionType::NONE, "", ActionSubType::NONE}});
    list.ProccessAction(false);
    ASSERT_TRUE(f.stepUntil([&] { return f.active() == "VideoPlayer" && !f.nav().isLoading(); }));
    // Kept across the change of lesson, to check further down that the same player is still there
    // and the scene was not loaded anew.
    Ref<FullscreenPlayer> player(f.player());
    EXPECT_EQ(player->config->targetMovie, "c1p1.mp4");
    // At its end the next lesson plays in the same scene.
    ASSERT_TRUE(f.stepUntil([&] { return player->config->targetMovie == "c1p2.mp4"; }, 4));
    // The list has moved from entry 0 to entry 1 without the navigator taking part.
    EXPECT_EQ(list.currentIndex, 1);
    EXPECT_FALSE(f.nav().isLoading());
    ASSERT_TRUE(f.stepUntil([&] { return f.playing(); }));
    EXPECT_TRUE(player);
    // After the last one the list rests on it and the main interface comes.
    ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface"; }, 5));
    // Still 1 and not 2: the closing entry does not become the current one, so the chapter screen
    // can highlight the last lesson.
    EXPECT_EQ(list.currentIndex, 1);
}

TEST(PlayerScene, SkipGoesOnThroughTheListAndBackReturnsToTheChapter) {
    TestAssets assets = lessonAssets();
    for (const char* button : {"Skip", "Back"}) {
        SCOPED_TRACE(button);
        PlayerFixture f(assets.options());
        f.h.loadScene("Interface_Capitol");
        auto& list = PlayerFixture::chapter({{ActionType::MOVIE, "c1p1", ActionSubType::PART},
                                             {ActionType::GAME, "cap1game1", ActionSubType::NONE}});
        list.ProccessAction(false);
        ASSERT_TRUE(f.stepUntil([&] { return f.active() == "VideoPlayer" && !f.nav().isLoading(); }));
        auto* target = std::string(button) == "Skip" ? f.player()->skipButton.get() : f.player()->backButton.get();
        ASSERT_TRUE(target);
        // Worked out once before the first click, so the second lands on the same point whatever
        // the first has set going.
        const Vec2 at = PlayerFixture::screenOf(target->sceneObject());
        f.h.click(at);
        f.h.click(at); // one navigation per movie
        const char* expected = std::string(button) == "Skip" ? "cap1game1" : "Interface_Capitol";
        ASSERT_TRUE(f.stepUntil([&] { return f.active() == expected; }));
        // Skip moves the list on to the game, entry 1; Back leaves it on the lesson, entry 0.
        EXPECT_EQ(list.currentIndex, std::string(button) == "Skip" ? 1 : 0);
        // The navigator warns when it refuses a load during another, so a second request would
        // show up here.
        EXPECT_EQ(f.h.countLogs(LogKind::Warning), 0); // no second, refused load
    }
}

TEST(PlayerScene, AGameOutroWaitsForContinueOrRestart) {
    TestAssets assets = lessonAssets();
    for (const char* answer : {"Continue", "Restart"}) {
        SCOPED_TRACE(answer);
        PlayerFixture f(assets.options());
        auto& list = PlayerFixture::chapter({{ActionType::GAME, "cap1game1", ActionSubType::NONE},
                                             {ActionType::GAME, "cap1game2", ActionSubType::NONE}});
        list.currentIndex = 1; // the end of the first game moved the list past it
        // The target scene is given but must not be used: with restart and continue shown, the
        // list decides where the answer leads.
        MovieConfig::Create("c1o1g.mp4", std::string("Interface_Capitol"), std::string(), true, true, false, true,
                            true, MovieConfig::MovieType::NORMAL, false);
        ASSERT_TRUE(f.openPlayer());
        auto* p = f.player();
        EXPECT_TRUE(isShown(p->continueButton.get()));
        EXPECT_TRUE(isShown(p->restartButton.get()));
        EXPECT_FALSE(isShown(p->backButton.get()));
        EXPECT_FALSE(isShown(p->skipButton.get()));
        // The end of the movie changes nothing.
        f.h.advanceSeconds(4);
        EXPECT_EQ(f.active(), "VideoPlayer");
        EXPECT_EQ(list.currentIndex, 1);
        auto* button = std::string(answer) == "Continue" ? p->continueButton.get() : p->restartButton.get();
        f.h.click(PlayerFixture::centreOf(*button));
        const char* expected = std::string(answer) == "Continue" ? "cap1game2" : "cap1game1";
        ASSERT_TRUE(f.stepUntil([&] { return f.active() == expected; }));
        // Continue plays the entry the list already stands on, 1; Restart steps back to the game
        // that ended, 0.
        EXPECT_EQ(list.currentIndex, std::string(answer) == "Continue" ? 1 : 0);
    }
}

TEST(PlayerScene, AMissingOrBrokenMovieReturnsToTheTargetSceneAndLeavesNoTemporaryFile) {
    struct Case {
        const char* movie;
        MovieConfig::MovieType type;
        const char* error;
        bool copied;
    };
    // A missing file fails before anything is copied. The broken one is copied without trouble and
    // fails when it is opened, so there a copy exists that has to be removed.
    for (Case c : {Case{"missing.mp4", MovieConfig::MovieType::NORMAL, "FileNotFound", false},
                   Case{"missing.mp4", MovieConfig::MovieType::FORCED_TEMP_FILE, "FileNotFound", false},
                   Case{"broken.mp4", MovieConfig::MovieType::FORCED_TEMP_FILE, "UnreadableFile", true}}) {
        SCOPED_TRACE(std::string(c.movie) + " " + toString(c.type));
        TestAssets assets = lessonAssets();
        PlayerFixture f(assets.options());
        // The two scene names differ, so that arriving in Interface_Capitol shows that the first
        // was taken.
        MovieConfig::Create(c.movie, std::string("Interface_Capitol"), std::string("Interface"), true, true, false,
                            false, false, c.type, false);
        f.nav().LoadLevel("VideoPlayer");
        ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface_Capitol"; }));
        EXPECT_TRUE(f.h.hasLog(LogKind::Error, std::string("Error playing video:") + c.error));
        // Compared with the expected value, so an unexpected copy fails as well as a missing one.
        EXPECT_EQ(f.h.hasLog("Extracted " + std::string(c.movie)), c.copied);
        // This second error belongs to a copy that could not be made, so it is not looked for when
        // the copy succeeded.
        if (c.type == MovieConfig::MovieType::FORCED_TEMP_FILE && !c.copied) {
            EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Failed to load video from streaming assets!"));
        }
        EXPECT_FALSE(f.hasTempFiles());
    }
    // A lesson of the action list has no target scene: the main interface.
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    // lessonConfig passes empty strings for both scene names.
    PlayerFixture::lessonConfig("missing.mp4");
    f.nav().LoadLevel("VideoPlayer");
    ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface"; }));
}

TEST(PlayerScene, WithoutAUsableDataFolderTheMoviePlaysFromTheStreamingAssetsAndTheLogSaysWhy) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    const auto folder = f.h.dataDir();
    // A folder the process may not write to (as root, which may write anywhere, every name a
    // temporary file could take is held by a folder that cannot be removed).
    bool readOnly = ::geteuid() != 0;
    if (readOnly) {
        // Read and execute let the process list and enter the folder, but not create a file in it.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    } else {
        auto hold = [&](const std::string& name) {
            // A folder with something inside cannot be deleted by a plain remove, so the name
            // stays taken.
            std::filesystem::create_directories(folder / name / "held");
        };
        hold("kiv_tmp.mp4");
        // Takes the numbered names from kiv_tmp0+.mp4 to kiv_tmp49+.mp4, 50 in all, beside the
        // plain one.
        for (int n = 0; n < 50; ++n) hold("kiv_tmp" + std::to_string(n) + "+.mp4");
    }
    PlayerFixture::logoConfig();
    ASSERT_TRUE(f.openPlayer());
    EXPECT_TRUE(f.playing());
    // The logo asks for a temporary copy, so opening it from here shows that the fallback was
    // used.
    EXPECT_NE(f.video()->openedTarget().find("StreamingAssets/logo.mp4"), std::string::npos);
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Failed to load video from streaming assets!"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "No temporary copy of logo.mp4 could be made in " + folder.string()));
    // The reason depends on how the folder was blocked; the text must match the logged wording
    // letter for letter, spelling included.
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, readOnly ? "Permission denied"
                                                      : "Could not delete old temp file or use new one withing reason!"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "it plays straight from the streaming assets."));
    // Write permission comes back at the end, since the folder's contents could not be deleted
    // without it.
    if (readOnly) std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

TEST(PlayerScene, TheFileSystemLoadModeCopiesEveryMovie) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    // The lesson's own type is NORMAL, so the copy made below is due to this setting alone. It is
    // set before the player opens, when the mode is read.
    KivUtils::Data::SettingsFactory::Settings()->MobileVideoLoadMode(
        KivUtils::Data::MobileVideoPlaybackMode::FROM_FILE_SYSTEM);
    PlayerFixture::lessonConfig("c1p1.mp4");
    ASSERT_TRUE(f.openPlayer());
    EXPECT_TRUE(f.h.hasLog("Extracted c1p1.mp4 to "));
    EXPECT_TRUE(f.hasTempFiles());
    // The copy has a fixed name that does not depend on the movie's.
    EXPECT_EQ(f.video()->openedTarget(), (f.h.dataDir() / "kiv_tmp.mp4").string());
    f.h.loadScene("Interface");
    EXPECT_FALSE(f.hasTempFiles()); // cleaned when the player goes
}

TEST(PlayerScene, AMovieThatDoesNotOpenInTimeMovesOn) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    MovieConfig::Create("intro.mp4", std::string("Interface_Capitol"), std::string("Interface"), true, false, false,
                        false, false, MovieConfig::MovieType::NORMAL, false);
    // The movie does open here; the timeout is raised by hand below, which spares the test the ten
    // seconds.
    ASSERT_TRUE(f.openPlayer());
    // The scene's monitor gives up (as when a movie does not open within 10 s).
    f.player()->SceneInitMonitor->TimedOut.raise();
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "SceneInitMonitor timed out!"));
    ASSERT_TRUE(f.stepUntil([&] { return f.active() == "Interface_Capitol"; }));
    // player() searches the active scene and finds none there, so the expression gives 0.
    EXPECT_FLOAT_EQ(f.player() ? 1.0f : 0.0f, 0.0f);
}

TEST(PlayerScene, StartedOnItsOwnPlaysTheTestMovie) {
    TestAssets assets(TestAssets::Movies{{"cap1part2.mp4", "tone_3s_320x180.mp4"}});
    PlayerFixture f(assets.options());
    // Comes after the fixture, whose constructor switches the flag off.
    FullscreenPlayer::isDebug(true);
    // Loaded directly and with no configuration recorded, which outside debug mode would end in
    // the main interface.
    f.h.loadScene("VideoPlayer");
    f.h.step(3);
    auto* p = f.player();
    ASSERT_TRUE(p && p->config);
    EXPECT_EQ(p->config->targetMovie, "cap1part2.mp4");
    EXPECT_TRUE(p->config->showControlUI && p->config->showRestartAndContinue);
    EXPECT_TRUE(f.playing());
}

TEST(PlayerScene, TheControlBarMatchesItsReferencePicture) {
    TestAssets assets = lessonAssets();
    PlayerFixture f(assets.options());
    PlayerFixture::lessonConfig("c1p1.mp4");
    // Away from the bar, so that no button is drawn as hovered in the picture.
    f.h.pointerMove({640, 400});
    ASSERT_TRUE(f.openPlayer());
    f.h.advanceSeconds(1.0);
    f.checkGolden("video_player_controls");
    // After the pointer has rested the controls are out of view: only the movie is left.
    f.h.advanceSeconds(1.0);
    // The movie is about two seconds in and lasts three: unpaused, it would end during the wait
    // below and the scene would change.
    f.player()->Pause(); // a still picture to compare
    f.h.advanceSeconds(4.0);
    f.checkGolden("video_player_movie_only");
}

TEST(PlayerScene, TheOtherPlatformsLoadersFindTheirMovies) {
    namespace fs = std::filesystem;
    TestAssets assets = lessonAssets();
    // The movie as an application resource (beside a copy of the repository's), in the data
    // folder's and in the project folder's "Video".
    const fs::path resources = assets.root() / "Resources";
    // Resources is a symbolic link into the repository. Its target is read before the link goes,
    // and the copy put in its place lets the test add a movie without touching the repository.
    const fs::path repository = fs::read_symlink(resources);
    // Removes the link itself; the folder it points to stays.
    fs::remove(resources);
    fs::copy(repository, resources, fs::copy_options::recursive);
    fs::create_directories(resources / "Movies");
    const fs::path movie = fs::path(KIV_TEST_DATA_DIR) / "media/tone_3s_320x180.mp4";
    fs::copy_file(movie, resources / "Movies/clip.mp4");
    fs::create_directories(assets.root() / "Video");
    fs::copy_file(movie, assets.root() / "Video/mac.mp4");
    // The assets folder sits directly inside the temporary folder, so its parent plays the project
    // folder.
    fs::create_directories(assets.root().parent_path() / "Video");
    fs::copy_file(movie, assets.root().parent_path() / "Video/desktop.mp4");

    PlayerFixture f(assets.options());
    PlayerFixture::lessonConfig("c1p1.mp4");
    ASSERT_TRUE(f.openPlayer());
    auto* p = f.player();
    // The loaders are called on the running player, each replacing the movie opened before it.
    p->LoadFromResources("Movies/clip.mp4");
    // A resource is played through the temporary copy, not from its own path.
    EXPECT_EQ(f.video()->openedTarget(), (f.h.dataDir() / "kiv_tmp.mp4").string());
    p->StandaloneLoad("desktop.mp4");
    // Both sides are compared as resolved paths, since the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(fs::path(f.video()->openedTarget()), fs::weakly_canonical(assets.root().parent_path() / "Video/desktop.mp4"));
    p->MacLoad("mac.mp4");
    EXPECT_EQ(fs::path(f.video()->openedTarget()), fs::weakly_canonical(assets.root() / "Video/mac.mp4"));
    // Not in either folder: the resource of that name.
    p->MacLoad("Movies/clip.mp4");
    // The target was mac.mp4 a moment ago, so the copy's path shows that the resource was loaded
    // anew.
    EXPECT_EQ(f.video()->openedTarget(), (f.h.dataDir() / "kiv_tmp.mp4").string());
    f.h.step(3);
    EXPECT_TRUE(f.playing());
    p->LoadFromStreamingAssets("c1p2.mp4");
    EXPECT_NE(f.video()->openedTarget().find("StreamingAssets/c1p2.mp4"), std::string::npos);
    f.h.loadScene("Interface");
    EXPECT_FALSE(f.hasTempFiles());
}

TEST(PlayerScene, TheStartUpPlaysTheLogoThroughItsCopyAndArrivesAtTheMainInterface) {
    // A bare harness and not PlayerFixture, which would switch debug off and set up the
    // configuration itself: here the start-up scene has to do that.
    Harness h;
    h.scenes().registerScene(SceneNames::Startup, buildStartupScene);
    h.scenes().registerScene(SceneNames::VideoPlayer, buildVideoPlayerScene, videoPlayerSceneAssets());
    h.scenes().registerScene(SceneNames::Interface, [](Scene& s) { s.createObject("Interface stand-in"); });
    h.loadScene(SceneNames::Startup);
    // At most 600 frames, about ten seconds of movie time, so a start-up that hangs fails at the
    // check below instead of looping on.
    for (int i = 0; i < 600 && h.scenes().activeSceneName() != SceneNames::Interface; ++i) h.step();
    ASSERT_EQ(h.scenes().activeSceneName(), SceneNames::Interface);
    EXPECT_FALSE(FullscreenPlayer::isDebug()); // the start-up switched it off
    const char* steps[] = {"Loading:VideoPlayer", "Extracted logo.mp4 to ", "Loading Interface MovieConfig{targetMovie=logo.mp4"};
    int previous = -1;
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        // Each message must come later in the log than the one before it; starting from -1 lets
        // the first be the very first line.
        EXPECT_GT(h.logIndex(step), previous);
        previous = h.logIndex(step);
    }
    // The copy went with the player; the count stays until the main interface resets it.
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "kiv_tmp.mp4", ec));
    EXPECT_EQ(Preferences::instance().getInt("LOGO_RETRY_COUNT"), 1);
    EXPECT_FALSE(h.hasLog(LogKind::Error, "Error playing video"));
}
