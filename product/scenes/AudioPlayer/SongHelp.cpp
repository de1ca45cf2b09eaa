/*
 * Plays the help clips as one playlist and moves a highlight from control to control as the
 * playlist advances. start builds the playlist, toggle starts or stops it, and its events lead to
 * show and finish. _songWasPlaying carries the song's state from toggle to finish, so that the
 * song resumes only if the help paused it.
 */
#include "scenes/AudioPlayer/SongHelp.h"

#include "core/Time.h"
#include "events/MouseEventSystem.h"
#include "interface/AudioPlayer.h"
#include "media/AudioClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundPlaylist.h"

#include <cmath>

using namespace platform;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::Sound::SoundManager;
using KivUtils::Sound::SoundPlaylist;

namespace {
void scaleTo(SceneObject* object, float scale) {
    if (object) object->transform().localScale({scale, scale, 1});
}
} // namespace

void SongHelp::start() {
    auto& manager = SoundManager::getInstance();
    std::vector<std::shared_ptr<KivUtils::Sound::SoundClip>> clips;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A missing clip is reported by the loader; its step is left out.
        if (auto clip = AudioClip::load(steps[i].clip)) {
            clips.push_back(manager.addSound(clip, SoundManager::VOICE));
            // If only Help2 is missing, this ends up as 0, 2, 3, and playlist clip 1 leads to step
            // 2.
            _stepOfClip.push_back(static_cast<int>(i));
        }
    }
    _playlist = manager.createPlaylist(clips, &sceneObject());
    _playlist->PlaylistJump.subscribe([this](SoundPlaylist& p) { show(p.currentSoundIndex()); });
    _playlist->PlaylistComplete.subscribe([this](SoundPlaylist&) { finish(true); });
    if (SceneObject* button = helpButton.get())
        button->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(this, &SongHelp::toggle);
}

bool SongHelp::speaking() const {
    return _playlist && _playlist->isPlaying();
}

void SongHelp::toggle(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || !_playlist) return;
    if (speaking()) {
        _playlist->Stop();
        finish(true);
        return;
    }
    // Leaves before the song is paused, as no clip would end and resume it.
    if (_playlist->getSounds().empty()) return;
    auto* song = player.get();
    _songWasPlaying = song && song->songPlaying();
    if (_songWasPlaying) song->Pause();
    _playlist->Play();
    show(0);
}

void SongHelp::show(int clipIndex) {
    // Puts the old control back to its size first, because update scales just the current one.
    scaleTo(_shown.get(), 1);
    _shown = nullptr;
    if (clipIndex < 0 || clipIndex >= static_cast<int>(_stepOfClip.size())) return;
    _shown = steps[static_cast<std::size_t>(_stepOfClip[static_cast<std::size_t>(clipIndex)])].control;
}

void SongHelp::finish(bool resumeSong) {
    show(-1);
    if (resumeSong && _songWasPlaying)
        if (auto* song = player.get()) song->Play();
    // Cleared so that a second finish does not start the song again.
    _songWasPlaying = false;
}

void SongHelp::update() {
    if (!speaking()) return;
    // The child pressed Play (or the song went on some other way): the song has the floor.
    auto* song = player.get();
    // toggle paused the song, so if it plays now, something else resumed it.
    if (song && song->songPlaying()) {
        _playlist->Stop();
        _songWasPlaying = false;
        finish(false);
        return;
    }
    // Swings between 1.08 and 1.28 about once a second, on unscaled time.
    scaleTo(_shown.get(), 1.18f + 0.1f * static_cast<float>(std::sin(Time::unscaledTime() * 6.0)));
}

void SongHelp::onDestroy() {
    if (_playlist) _playlist->Stop();
}
