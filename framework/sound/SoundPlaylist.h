#pragma once
// Registered clips played one after another on one scene object, reporting each step and the end.
//
// Usage (clips registered on the current manager, e.g. on "VOICE" when the scene starts):
//     auto& manager = SoundManager::getInstance();
//     auto clips = manager.addSounds({AudioClip::load("Voices/a"), AudioClip::load("Voices/b")},
//                                    SoundManager::VOICE);
//     auto playlist = manager.createPlaylist(clips, &sceneObject()); // keep the shared_ptr
//     playlist->PlaylistJump.subscribe([](SoundPlaylist& p) { /* p.currentSoundIndex() */ });
//     playlist->PlaylistComplete.subscribe([](SoundPlaylist&) { /* all played */ });
//     playlist->Play();
// The sounds play on the target object and stop with its scene; a playlist nobody holds is
// dropped (its current sound then plays out without advancing anything). A clip the manager
// refuses (registered with a former manager, so it returns no sound) is skipped: the playlist
// goes on with the next one.

#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

#include <memory>
#include <vector>

namespace KivUtils::Sound {

class AudibleSound;
class SoundClip;
class SoundManagerEventProccessor;

class SoundPlaylist : public std::enable_shared_from_this<SoundPlaylist> {
public:
    // Adds a processor to `target` when it has none; the sounds play on that object.
    SoundPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds, platform::SceneObject& target);
    ~SoundPlaylist();
    SoundPlaylist(const SoundPlaylist&) = delete;
    SoundPlaylist& operator=(const SoundPlaylist&) = delete;

    // Raised after the playlist moved to another clip.
    platform::Event<SoundPlaylist&> PlaylistJump;
    // Raised when the last clip has finished.
    platform::Event<SoundPlaylist&> PlaylistComplete;

    // From the first clip.
    void Play();
    // Plays the clip at the current index.
    void PlayNext();
    // Throws std::out_of_range("Index <i> is out of range. Max index is: <count - 1>").
    void stopAndGoto(int soundIndexInPlaylist);
    // Stops the current sound; the playlist no longer advances.
    void StopCurrent();
    void Stop();
    // The playlist stops advancing; the current sound pauses only when asked to.
    void PausePlaylist(bool pauseCurrent);
    void UnPausePlayList(bool unPauseCurrentSound);

    bool isPlaying() const { return _isPlaying; }
    int currentSoundIndex() const { return _currentSoundIndex; }
    // Seconds: the sum of the clips' lengths.
    double totalLength() const;
    const std::vector<std::shared_ptr<SoundClip>>& getSounds() const { return sounds; }
    const std::shared_ptr<AudibleSound>& currentSound() const { return _currentSound; }

private:
    void onSoundComplete(AudibleSound& sound);
    // To the next clip, or the end.
    void advance();
    void release();

    std::vector<std::shared_ptr<SoundClip>> sounds;
    platform::Ref<SoundManagerEventProccessor> proccessor;
    int _currentSoundIndex = 0;
    std::shared_ptr<AudibleSound> _currentSound;
    platform::EventToken _completeToken = 0;
    bool _isPlaying = false;
};

} // namespace KivUtils::Sound
