// The chapters' song screen as the app builds it, reached from the chapter screen: its song
// plays, pauses, stops, seeks and keeps its volume as the movie volume; a missing song leaves
// the screen usable; the help names each control; and the chapter screen's song button and
// spoken names.

#include "../SceneFixture.h"

#include "data/SettingsFactory.h"
#include "interface/AudioPlayer.h"
#include "interface/NameSayer.h"
#include "interface/capitol/CapitolInterface.h"
#include "layout/Bind.h"
#include "scenes/AudioPlayer/AudioPlayerScene.h"
#include "scenes/AudioPlayer/SongHelp.h"
#include "sound/SoundManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"

using namespace product_scenes_test;
using KivUtils::Interface::AudioPlayer;
using KivUtils::Sound::SoundManager;

namespace {

// Both screens are driven here: the openers load a scene and step one frame, and the lookups go by
// object path. A reference got from openSong belongs to the screen loaded by that call, so the
// tests take it again after another opening.
class SongScreen : public ProductScene {
protected:
    SongScreen() {
        h.scenes().registerScene(SceneNames::AudioPlayer, buildAudioPlayerScene, audioPlayerSceneAssets());
    }

    // Takes a chapter number counted from 1 and stores it as an index counted from 0, so chapter 3
    // becomes index 2. The ASSERT returns from this helper alone; a calling test still runs on
    // after a failed load.
    void openChapter(int number) {
        // With an empty chapter list there is nothing for the index to point into, so one extra
        // load fills the list first. The screen is then loaded again, this time with the wanted
        // chapter already chosen.
        if (ActionList::chapters().empty())
            h.loadScene(SceneNames::InterfaceCapitol); // reads the configuration
        ActionList::currentChapterIndex(number - 1);
        ASSERT_TRUE(h.loadScene(SceneNames::InterfaceCapitol));
        h.step();
    }
    // The song number goes into globalIndex and is independent of the chapter, which is 1 on each
    // call. That lets a test ask for song 9 without a ninth chapter. The load is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    AudioPlayer& openSong(int number) {
        openChapter(1);
        AudioPlayer::globalIndex(number);
        EXPECT_TRUE(h.loadScene(SceneNames::AudioPlayer));
        h.step();
        return player();
    }
    // Looks the component up on each call, so it follows the scene now loaded. Call it only while
    // the song screen is up: the result is dereferenced unchecked.
    AudioPlayer& player() { return *object("AudioPlayer").getComponent<AudioPlayer>(); }
    // Shown or not.
    SceneObject& any(const std::string& path) {
        // Splits at the first slash: "AudioPlayer/Canvas/Pictures" gives the root "AudioPlayer"
        // and the child path "Canvas/Pictures". The path needs that slash; without one, npos + 1
        // wraps to 0 and the root's own name would be looked for beneath the root.
        const auto slash = path.find('/');
        SceneObject* o = object(path.substr(0, slash)).findChild(path.substr(slash + 1));
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    // The fractions run from the rectangle's x and y edges, and the defaults give its centre. With
    // x = 100 and width = 200, fx = 0.75 gives 250.
    static Vec2 at(SceneObject& o, float fx = 0.5f, float fy = 0.5f) {
        const Rect r = o.getComponent<RectTransform>()->screenRect();
        return {r.x + r.width * fx, r.y + r.height * fy};
    }
    // Finds the control even when it is hidden and clicks where its rectangle lies, so the click
    // goes to whatever takes the pointer at that spot.
    void press(const char* control) {
        h.click(at(any(std::string("AudioPlayer/Canvas/ButtonFrame/") + control)));
    }
    // Asks for the state in the hierarchy, so a control under an inactive parent counts as not
    // shown.
    bool shown(const char* control) {
        return any(std::string("AudioPlayer/Canvas/ButtonFrame/") + control).activeInHierarchy();
    }
    // Gives -1 when there is no sound, which fails the EXPECT_NEAR checks but would pass a "less
    // than" check. Assert that the song plays before testing for a small position.
    double position() { return player().sound() ? player().sound()->Position() : -1; }
};

// Chapters with a song show the button and open their own song; the others do not show it.
TEST_F(SongScreen, TheChapterScreensSongButtonOpensTheChaptersSong) {
    for (int chapter = 1; chapter <= 6; ++chapter) {
        SCOPED_TRACE(chapter);
        openChapter(chapter);
        EXPECT_EQ(any("InterfaceCapitol/Song").activeSelf(), chapter <= 3);
    }
    // The loop above ended on chapter 6, which has no song button, so a chapter with a song has to
    // be opened again.
    openChapter(3);
    click("InterfaceCapitol/Song");
    h.step();
    ASSERT_EQ(active(), SceneNames::AudioPlayer);
    EXPECT_EQ(AudioPlayer::globalIndex(), 3);
    EXPECT_EQ(bind<Label>(object("AudioPlayer"), "Canvas/Title")->text(), "Cântecul capitolului 3");
    EXPECT_TRUE(object("AudioPlayer/Canvas/Pictures/Song3").activeSelf());
    EXPECT_FALSE(any("AudioPlayer/Canvas/Pictures/Song1").activeSelf());
    ASSERT_TRUE(player().songPlaying());
    EXPECT_EQ(player().sound()->Name(), "cap3");
    EXPECT_EQ(player().sound()->Sound()->ParentLayer()->Name(), "VOICE");
    for (const auto& line : h.logs())
        EXPECT_NE(line.kind, LogKind::Error) << line.text;
    // Back (a click, not the pointer passing over it) returns to the same chapter.
    const Rect back = screenRect(object("AudioPlayer/Back"));
    h.pointerMove({back.x + back.width / 2, back.y + back.height / 2});
    h.step();
    EXPECT_EQ(active(), SceneNames::AudioPlayer);
    click("AudioPlayer/Back");
    h.step();
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
    // The chapter was opened as number 3, so finding "Cap3" after the round trip shows that the
    // song screen left the chosen chapter alone.
    EXPECT_EQ(object("InterfaceCapitol")
                  .getComponent<KivUtils::Interface::CapitolInterface::CapitolInterface>()
                  ->currentCapitol()
                  ->name(),
              "Cap3");
}

// The pointer over a lesson says its name; leaving it stops the voice.
TEST_F(SongScreen, TheChapterScreenSaysWhatThePointerIsOver) {
    openChapter(2);
    for (const char* path :
         {"InterfaceCapitol/Capitols/Cap2/Lesson2", "InterfaceCapitol/Song", "InterfaceCapitol/Play"}) {
        SCOPED_TRACE(path);
        ASSERT_NE(object(path).getComponent<KivUtils::Interface::NameSayer>(), nullptr);
        const Rect r = screenRect(object(path));
        h.pointerMove({r.x + r.width / 2, r.y + r.height / 2});
        h.step(2);
        auto voices = SoundManager::getInstance().getAudibleSoundsByLayer("VOICE");
        // This must be an ASSERT, since voices[0] is read next. Exactly one voice also means that
        // the previous control's voice is gone.
        ASSERT_EQ(voices.size(), 1u);
        // The spoken sound carries the name of the object under the pointer, so renaming a layout
        // object also changes the sound expected here.
        EXPECT_EQ(voices[0]->Name(), object(path).name());
        EXPECT_TRUE(voices[0]->isPlaying());
        h.pointerMove({640, 200}); // the sky
        h.step(2);
        EXPECT_TRUE(SoundManager::getInstance().getAudibleSoundsByLayer("VOICE").empty());
    }
    EXPECT_FALSE(h.hasLog(LogKind::Warning, "Invalid parameters"));
}

// Pause keeps the sound and its position, while Stop drops the sound altogether, so Play resumes
// after the one and starts from zero after the other. Running to the end leaves the same state as
// Stop.
TEST_F(SongScreen, PauseResumesStopStartsOver) {
    auto& p = openSong(1);
    EXPECT_TRUE(shown("Pause"));
    EXPECT_FALSE(shown("Play"));
    h.advanceSeconds(2);
    press("Pause");
    EXPECT_TRUE(shown("Play"));
    // The measured position is kept as the baseline for the checks that follow, so they don't
    // depend on the song having been paused at exactly two seconds.
    const double paused = position();
    EXPECT_NEAR(paused, 2.0, 0.1);
    h.advanceSeconds(3);
    EXPECT_NEAR(position(), paused, 1e-6);
    EXPECT_EQ(SoundManager::getInstance().getAudibleSounds().size(), 1u); // paused, still listed
    press("Play");
    EXPECT_TRUE(p.songPlaying());
    EXPECT_NEAR(position(), paused, 0.05);
    h.advanceSeconds(1);
    press("Stop");
    EXPECT_EQ(p.sound(), nullptr);
    EXPECT_TRUE(shown("Play"));
    EXPECT_EQ(bind<Slider>(object("AudioPlayer"), "Canvas/ButtonFrame/SeekBar")->value(), 0);
    press("Play");
    ASSERT_TRUE(p.songPlaying());
    EXPECT_LT(position(), 0.1);
    // To its end: Play again, the bar back at the start.
    p.sound()->Position(21.5);
    // The song is 22 seconds long, so one second on from 21.5 passes its end.
    h.advanceSeconds(1);
    EXPECT_EQ(p.sound(), nullptr);
    EXPECT_TRUE(shown("Play"));
    EXPECT_EQ(bind<Label>(object("AudioPlayer"), "Canvas/ButtonFrame/Time")->text(), "0:00 / 0:22");
}

TEST_F(SongScreen, DraggingTheSeekBarMovesTheSongAndItGoesOn) {
    auto& p = openSong(2);
    auto* bar = bind<Slider>(object("AudioPlayer"), "Canvas/ButtonFrame/SeekBar");
    ASSERT_NEAR(bar->maxValue(), 22.0, 0.1);
    h.advanceSeconds(1);
    SceneObject& track = object("AudioPlayer/Canvas/ButtonFrame/SeekBar");
    // Pressed at a fifth of the track, about 4.4 of 22 seconds, and let go further along, so the
    // final position can only come from the drag.
    h.pointerDown(at(track, 0.2f));
    h.step();
    EXPECT_TRUE(p.seeking);
    EXPECT_TRUE(h.hasLog("should start seeking!"));
    h.pointerMove(at(track, 0.75f));
    h.step(10);
    EXPECT_TRUE(p.songPlaying()); // it plays on while the knob is dragged
    // Read before the pointer is released, because afterwards the bar follows the song again.
    // Three quarters of 22 seconds is about 16.5, and the song must go on from the value the bar
    // really had.
    const float released = bar->value();
    EXPECT_NEAR(released / bar->maxValue(), 0.75, 0.1);
    h.pointerUp(at(track, 0.75f));
    h.step();
    EXPECT_FALSE(p.seeking);
    EXPECT_TRUE(h.hasLog("should stop seeking!"));
    EXPECT_TRUE(p.songPlaying());
    EXPECT_NEAR(position(), released, 0.1);
    h.advanceSeconds(1);
    EXPECT_NEAR(position(), released + 1, 0.1);
    EXPECT_NEAR(bar->value(), position(), 0.05);
}

TEST_F(SongScreen, TheVolumeSliderIsTheMovieVolume) {
    openSong(1); // opened on its own, the screen makes the settings current
    auto* settings = KivUtils::Data::SettingsFactory::Settings();
    ASSERT_NE(settings, nullptr);
    // The volume is set between two openings: the first makes the settings available, and the
    // second has to read 0.6 from them into both the slider and the sound.
    settings->MovieVolume(0.6f);
    auto& p = openSong(1);
    auto* volume = bind<Slider>(object("AudioPlayer"), "Canvas/ButtonFrame/Volume");
    EXPECT_FLOAT_EQ(volume->value(), 0.6f);
    EXPECT_FLOAT_EQ(p.sound()->ActualVolume(), 0.6f);
    SceneObject& slider = object("AudioPlayer/Canvas/ButtonFrame/Volume");
    h.click(at(slider, 0.25f));
    EXPECT_NEAR(volume->value(), 0.25, 0.08);
    // The click lands only roughly on a quarter, so the sound and the settings are compared with
    // the slider's actual value and not with 0.25.
    EXPECT_FLOAT_EQ(p.sound()->ActualVolume(), volume->value());
    EXPECT_FLOAT_EQ(settings->MovieVolume(), volume->value());
    // The next visit starts there.
    const float kept = volume->value();
    openSong(1);
    EXPECT_FLOAT_EQ(bind<Slider>(object("AudioPlayer"), "Canvas/ButtonFrame/Volume")->value(), kept);
}

TEST_F(SongScreen, AMissingSongLeavesTheScreenUsable) {
    auto& p = openSong(9);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Songs/cap9"));
    EXPECT_FALSE(p.hasSong());
    EXPECT_TRUE(object("AudioPlayer/Canvas/MissingSong").activeInHierarchy());
    EXPECT_FALSE(any("AudioPlayer/Canvas/Pictures").activeSelf());
    EXPECT_FALSE(bind<Button>(object("AudioPlayer"), "Canvas/ButtonFrame/Play")->interactable());
    // Neither the disabled button nor the Space key may create a sound when no song was found.
    press("Play");
    h.pressKey(KeyCode::Space);
    EXPECT_EQ(p.sound(), nullptr);
    EXPECT_TRUE(shown("Play"));
    click("AudioPlayer/Back");
    h.step();
    EXPECT_EQ(active(), SceneNames::InterfaceCapitol);
}

// The help pauses the song, names the controls one after another (each shown while named) and
// lets the song go on afterwards; Play during the help stops it.
TEST_F(SongScreen, TheHelpNamesEachControlWhileTheSongWaits) {
    auto& p = openSong(1);
    auto& help = *object("AudioPlayer").getComponent<SongHelp>();
    h.advanceSeconds(1);
    click("AudioPlayer/Help");
    EXPECT_TRUE(help.speaking());
    EXPECT_FALSE(p.songPlaying());
    std::vector<std::string> named;
    // At most 1200 frames, 20 seconds at 60 frames a second, so a help that doesn't finish fails
    // the checks below and doesn't hang the test.
    for (int i = 0; i < 60 * 20 && help.speaking(); ++i) {
        // A control stays shown for many frames, so its name is added only when it differs from
        // the last one. Frames with nothing shown are skipped, and the list ends up as the order
        // of naming.
        if (help.shown() && (named.empty() || named.back() != help.shown()->name()))
            named.push_back(help.shown()->name());
        h.step();
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Play", "Stop", "SeekBar", "Volume"}));
    EXPECT_TRUE(p.songPlaying());
    // The scale must be back to 1 once the help is over, even for the control named last.
    EXPECT_EQ(object("AudioPlayer/Canvas/ButtonFrame/Volume").transform().localScale().x, 1.0f);

    click("AudioPlayer/Help");
    ASSERT_TRUE(help.speaking());
    // Play is pressed while the help still speaks: this has to end the help, clear the shown
    // control and resume the song, all by the next frame.
    press("Play");
    h.step();
    EXPECT_FALSE(help.speaking());
    EXPECT_TRUE(p.songPlaying());
    EXPECT_EQ(help.shown(), nullptr);
}

} // namespace
