/*
 * Plays the song selected by a shared index and keeps the buttons, seek bar, volume bar and time
 * label in step with it. start loads the clip, prepares the controls and begins playback. _sound
 * is the playback in progress: Pause keeps it so that Play can resume, while Stop and the song's
 * end drop it, and the next Play makes a new one from _mainClip. lateUpdate moves the bar along
 * with the song, except while the user drags it.
 */
#include "interface/AudioPlayer.h"

#include "common/StaticSlot.h"
#include "core/Input.h"
#include "core/Log.h"
#include "data/ISettings.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventSystem.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/navigation/Navigator.h"
#include "media/AudioClip.h"
#include "sound/SoundManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "visual/ObjectSequence.h"

#include <cmath>
#include <cstdio>

namespace KivUtils::Interface {

using namespace platform;
using Sound::AudibleSound;
using Sound::SoundManager;

namespace {
// Held in a static slot, so the choice belongs to no single player and can be made before one
// starts. Songs count from 1.
struct AudioPlayerStatics {
    int globalIndex = 1;
};

void show(Button* button, bool visible) {
    if (button) button->sceneObject().setActive(visible);
}

// Fractions are dropped and negative times show as zero: 125.9 gives "2:05". Minutes are not
// folded into hours, so 3725 gives "62:05".
std::string clockText(double seconds) {
    const int whole = static_cast<int>(std::floor(std::max(0.0, seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// Full volume when there are no settings to ask.
float storedMovieVolume() {
    auto* settings = Data::SettingsFactory::Settings();
    return settings ? settings->MovieVolume() : 1.0f;
}
} // namespace

int AudioPlayer::globalIndex() {
    return Common::staticSlot<AudioPlayerStatics>().globalIndex;
}
void AudioPlayer::globalIndex(int index) {
    Common::staticSlot<AudioPlayerStatics>().globalIndex = index;
}

void AudioPlayer::start() {
    auto& manager = SoundManager::getInstance();
    sManager = SoundManager::instance();
    const int index = globalIndex();

    // A missing or undecodable song is reported by the loader, naming it.
    rAudio = AudioClip::load(songPath(index));
    if (rAudio) {
        _mainClip = manager.addSound(rAudio, SoundManager::VOICE);
        // The bar is scaled in seconds, which lets lateUpdate exchange its value with the sound's
        // position directly.
        if (Slider* bar = seekBar.get()) {
            bar->minValue(0);
            bar->maxValue(static_cast<float>(rAudio->length()));
            bar->setValueWithoutNotify(0);
        }
    }
    if (SceneObject* note = missingSong.get()) note->setActive(!rAudio);
    if (auto* pictures = image.get()) {
        if (rAudio)
            pictures->CurrentChildIndex(static_cast<unsigned>(index - 1));
        else
            pictures->sceneObject().setActive(false);
    }
    // Without a song these controls are disabled; the volume bar and the back button are not in
    // the list and stay usable.
    for (Selectable* control :
         {static_cast<Selectable*>(playButton.get()), static_cast<Selectable*>(pauseButton.get()),
          static_cast<Selectable*>(stopButton.get()), static_cast<Selectable*>(seekBar.get())})
        if (control) control->interactable(bool(rAudio));
    if (Slider* v = volume.get()) {
        v->minValue(0);
        v->maxValue(1);
        v->setValueWithoutNotify(storedMovieVolume());
    }
    Play();

    // Subscribed after the set-up above, so that preparing the volume bar cannot reach
    // doVolumeChange and be saved as if the user had moved it.
    if (Slider* v = volume.get()) v->onValueChanged.subscribe(this, &AudioPlayer::doVolumeChange);
    if (Button* b = playButton.get()) b->onClick.subscribe(this, &AudioPlayer::Play);
    if (Button* b = pauseButton.get()) b->onClick.subscribe(this, &AudioPlayer::Pause);
    if (Button* b = stopButton.get()) b->onClick.subscribe(this, &AudioPlayer::Stop);
    if (SceneObject* back = backBtn.get())
        back->getOrAddComponent<::KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(
            this, &AudioPlayer::goBack);
}

bool AudioPlayer::songPlaying() const {
    return _sound && _sound->isPlaying();
}

void AudioPlayer::showPlaying(bool playing) {
    show(playButton.get(), !playing);
    show(pauseButton.get(), playing);
}

void AudioPlayer::Play() {
    // A sound still held, such as a paused one, is played again instead of being replaced.
    if (_sound) {
        _sound->Play();
        showPlaying(true);
        return;
    }
    if (!_mainClip) {
        showPlaying(false);
        return;
    }
    _sound = _mainClip->Play();
    if (!_sound) {
        // Refused by a manager rebuilt since the start (it said why).
        showPlaying(false);
        return;
    }
    // Read anew for each new sound, so the bar and the sound both start from the stored volume.
    const float stored = storedMovieVolume();
    if (Slider* v = volume.get()) {
        v->minValue(0);
        v->maxValue(1);
        v->setValueWithoutNotify(stored);
    }
    // A later change of the "VOICE" layer's volume overrides it.
    _sound->ActualVolume(stored);
    // The token is kept because songComplete, Stop and onDestroy need it to unsubscribe.
    _completeToken = _sound->SoundComplete.subscribe(this, &AudioPlayer::songComplete);
    showPlaying(true);
}

void AudioPlayer::songComplete(AudibleSound& finished) {
    // Ignores a completion from any sound other than the one now held.
    if (&finished != _sound.get()) return;
    _sound->SoundComplete.unsubscribe(_completeToken);
    _sound.reset();
    showPlaying(false);
}

// Hiding the pause button also records the pause: lateUpdate reads that button to decide whether a
// seek should resume playback.
void AudioPlayer::Pause() {
    showPlaying(false);
    if (_sound) _sound->Pause(false);
}

void AudioPlayer::Stop() {
    showPlaying(false);
    if (!_sound) return;
    // Unsubscribed before stopping, so that a completion raised by the stop cannot come back into
    // songComplete.
    _sound->SoundComplete.unsubscribe(_completeToken);
    _sound->Stop();
    _sound.reset();
}

void AudioPlayer::doVolumeChange(float vol) {
    if (_sound) _sound->ActualVolume(vol);
    if (auto* settings = Data::SettingsFactory::Settings()) {
        // The sound already has the new volume, so a failure to store it is logged and playback
        // carries on.
        try {
            settings->MovieVolume(vol);
        } catch (const std::exception& e) {
            Console::logError(e.what(), this);
        }
    }
}

void AudioPlayer::goBack(SceneObject*, ::KivUtils::Events::MouseEventType type) {
    // A click only: the pointer merely passing over the button must not take the child away.
    if (type != ::KivUtils::Events::MouseEventType::CLICK || _navigating) return;
    // Further clicks are ignored from here on, so one visit starts the navigation only once.
    _navigating = true;
    Navigation::Navigator::getInstance();
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<Events::NavigationEventParams>(Events::EventType::START,
                                                        Events::NavigationTargetType::CAPITOL, ""));
}

void AudioPlayer::showTime(double position) {
    if (Label* label = timeLabel.get())
        label->text(clockText(position) + " / " + clockText(rAudio ? rAudio->length() : 0.0));
}

// After every component's frame step, so that the UI has taken this frame's press and the
// bar's value is the user's.
void AudioPlayer::lateUpdate() {
    Slider* bar = seekBar.get();
    // Runs on each frame without a sound, so a bar dragged while stopped returns to zero and a
    // drag cut off by the song's end is forgotten.
    if (!_sound) {
        seeking = false;
        if (bar) bar->setValueWithoutNotify(0);
        showPlaying(false);
        showTime(0);
        return;
    }
    // While the user drags, the bar is left alone; otherwise each frame would pull it back to the
    // song's position.
    if (!seeking && bar) bar->setValueWithoutNotify(static_cast<float>(_sound->Position()));
    if (bar && Input::getMouseButtonDown(0)) {
        EventSystem* ui = EventSystem::current();
        // The press counts as a seek only if the UI has the bar selected, so clicks elsewhere do
        // not move the song.
        if (ui && ui->currentSelectedGameObject() == &bar->sceneObject()) {
            Console::log("should start seeking!");
            seeking = true;
        }
    }
    // The release may happen away from the bar; what matters is that the press began a seek.
    if (bar && Input::getMouseButtonUp(0) && seeking) {
        Console::log("should stop seeking!");
        seeking = false;
        _sound->Position(bar->value());
        // The song was playing: it goes on from there (a source still playing needs nothing more,
        // and playing it again would start it over).
        Button* pause = pauseButton.get();
        if (pause && pause->sceneObject().activeSelf() && !_sound->isPlaying()) _sound->Play();
    }
    // During a drag the label shows the time under the handle, not the one being heard.
    showTime(seeking && bar ? bar->value() : _sound->Position());
}

void AudioPlayer::onDestroy() {
    // The sound may still be held elsewhere, and its completion must not call into a destroyed
    // player.
    if (_sound) _sound->SoundComplete.unsubscribe(_completeToken);
    if (rAudio) rAudio->unload();
}

} // namespace KivUtils::Interface
