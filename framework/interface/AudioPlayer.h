#pragma once
// The song screen of a chapter: plays the resource "Songs/cap<globalIndex>" on the "VOICE"
// layer with play, pause and stop buttons (one of Play and Pause shown at a time), a seek bar
// in seconds, a volume slider kept as the movie volume setting, and a back button to the
// chapter screen. A song that cannot be loaded leaves the screen usable: the controls are
// switched off, `missingSong` is shown and the back button still works.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"
#include "sound/AudioTypes.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class Slider;
} // namespace platform

namespace KivUtils::Visual {
class ObjectSequence;
}
namespace KivUtils::Sound {
class AudibleSound;
class SoundClip;
class SoundManager;
} // namespace KivUtils::Sound

namespace KivUtils::Interface {

class AudioPlayer : public platform::Component {
public:
    static constexpr const char* SONGS_FOLDER = "Songs/cap";

    // The number of the song the next screen plays (1 unless changed).
    static int globalIndex();
    static void globalIndex(int index);
    // Where song `index` lives in the resources.
    static std::string songPath(int index) { return SONGS_FOLDER + std::to_string(index); }

    // Set by the scene's builder; each may be none.
    platform::Ref<platform::SceneObject> backBtn;
    // One picture per song: the current song's is shown, none when the song is missing.
    platform::Ref<Visual::ObjectSequence> image;
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Button> pauseButton;
    platform::Ref<platform::Button> stopButton;
    platform::Ref<platform::Slider> seekBar;
    platform::Ref<platform::Slider> volume;
    // "0:05 / 0:22"
    platform::Ref<platform::Label> timeLabel;
    // Shown instead of the controls when the song is missing.
    platform::Ref<platform::SceneObject> missingSong;

    bool seeking = false;

    void Play();
    void Pause();
    void Stop();
    // The back button's receiver: a click raises a navigation to the chapter screen.
    void goBack(platform::SceneObject* target, ::KivUtils::Events::MouseEventType type);
    void doVolumeChange(float vol);

    // The song while it plays or is paused, else none.
    const std::shared_ptr<Sound::AudibleSound>& sound() const { return _sound; }
    const std::shared_ptr<Sound::SoundClip>& mainClip() const { return _mainClip; }
    bool hasSong() const { return bool(_mainClip); }
    // The song is sounding now (not paused, stopped or ended).
    bool songPlaying() const;

protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void songComplete(Sound::AudibleSound& finished);
    void showPlaying(bool playing);
    void showTime(double position);

    std::weak_ptr<Sound::SoundManager> sManager;
    Sound::AudioClipHandle rAudio;
    std::shared_ptr<Sound::SoundClip> _mainClip;
    std::shared_ptr<Sound::AudibleSound> _sound;
    platform::EventToken _completeToken = 0;
    bool _navigating = false;
};

} // namespace KivUtils::Interface
