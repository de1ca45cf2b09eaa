/*
 * Chains clips through the completion event of the current sound: PlayNext starts the clip at the
 * index and subscribes, onSoundComplete calls advance, and advance moves the index and calls
 * PlayNext again. The old subscription is released before the next clip starts. _isPlaying is the
 * gate: while it is false, a completion moves nothing.
 */
#include "sound/SoundPlaylist.h"

#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"
#include "sound/SoundManagerEventProccessor.h"

#include <stdexcept>
#include <string>

namespace KivUtils::Sound {

using namespace platform;

SoundPlaylist::SoundPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds, SceneObject& target)
    : sounds(std::move(sounds)), proccessor(&target.getOrAddComponent<SoundManagerEventProccessor>()) {}

SoundPlaylist::~SoundPlaylist() {
    release();
}

double SoundPlaylist::totalLength() const {
    double total = 0;
    for (const auto& s : sounds)
        if (s) total += s->Length();
    return total;
}

void SoundPlaylist::Play() {
    _currentSoundIndex = 0;
    _isPlaying = true;
    PlayNext();
}

void SoundPlaylist::release() {
    // A token of 0 stands for no subscription, which makes repeated calls harmless.
    if (_currentSound && _completeToken) _currentSound->SoundComplete.unsubscribe(_completeToken);
    _completeToken = 0;
}

void SoundPlaylist::PlayNext() {
    _isPlaying = true;
    release();
    _currentSound.reset();
    // An empty list ends here: Play leaves the playlist not playing and raises no event.
    if (_currentSoundIndex < 0 || _currentSoundIndex >= static_cast<int>(sounds.size())) {
        _isPlaying = false;
        return;
    }
    // The host went with its scene: nothing can play any more.
    SoundManagerEventProccessor* host = proccessor.get();
    if (!host || host->sceneObject().isDestroying()) {
        _isPlaying = false;
        return;
    }
    auto sound = SoundManager::getInstance().Play(sounds[static_cast<std::size_t>(_currentSoundIndex)],
                                                  &host->sceneObject(), false);
    // advance calls PlayNext again, so with clips 0 and 1 refused and 2 accepted, the index is
    // already 2 when the first call returns.
    if (!sound) {
        // Refused (the manager said why): go on as if it had played.
        advance();
        return;
    }
    _currentSound = sound;
    // A weak pointer keeps the sound's handler from holding the playlist alive. It is empty unless
    // a shared_ptr owns the playlist, and then nothing would advance.
    std::weak_ptr<SoundPlaylist> weak = weak_from_this();
    _completeToken = sound->SoundComplete.subscribe([weak](AudibleSound& s) {
        if (auto self = weak.lock()) self->onSoundComplete(s);
    });
}

void SoundPlaylist::onSoundComplete(AudibleSound& sound) {
    // A completion from a sound that has since been replaced is ignored.
    if (&sound == _currentSound.get()) advance();
}

void SoundPlaylist::advance() {
    if (!_isPlaying) return;
    auto keep = weak_from_this().lock(); // a handler may drop the last holder
    // With three clips the index goes 0, 1, 2; at 2 the test 3 < 3 fails, the playlist completes
    // and the index stays at 2.
    if (_currentSoundIndex + 1 < static_cast<int>(sounds.size())) {
        ++_currentSoundIndex;
        PlayNext();
        PlaylistJump.raise(*this);
    } else {
        _isPlaying = false;
        PlaylistComplete.raise(*this);
    }
}

void SoundPlaylist::stopAndGoto(int soundIndexInPlaylist) {
    const int count = static_cast<int>(sounds.size());
    if (soundIndexInPlaylist < 0 || soundIndexInPlaylist >= count)
        throw std::out_of_range("Index " + std::to_string(soundIndexInPlaylist) +
                                " is out of range. Max index is: " + std::to_string(count - 1));
    auto keep = weak_from_this().lock();
    // Clears _isPlaying before stopping, so a completion raised by the stop cannot advance the
    // index; PlayNext sets the flag again.
    StopCurrent();
    _currentSoundIndex = soundIndexInPlaylist;
    PlayNext();
    PlaylistJump.raise(*this);
}

void SoundPlaylist::StopCurrent() {
    _isPlaying = false;
    if (_currentSound) _currentSound->Stop();
}

void SoundPlaylist::Stop() {
    _isPlaying = false;
    if (!_currentSound) return;
    // Unsubscribes first, so the playlist hears nothing of this stop. StopCurrent keeps the
    // subscription and relies on the flag.
    release();
    _currentSound->Stop();
}

// With pauseCurrent false the sound plays on, but its end does not move the playlist.
void SoundPlaylist::PausePlaylist(bool pauseCurrent) {
    if (pauseCurrent && _currentSound) _currentSound->Pause(false);
    _isPlaying = false;
}

void SoundPlaylist::UnPausePlayList(bool unPauseCurrentSound) {
    _isPlaying = true;
    if (unPauseCurrentSound && _currentSound) _currentSound->Play();
}

} // namespace KivUtils::Sound
