#pragma once
// The sound manager: named layers with volumes, registered clips, and the sounds playing
// on scene objects. One at a time; it belongs to the current scene and is rebuilt after
// its sounds' hosts go away.

#include "core/Event.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "core/Routine.h"
#include "sound/AudibleSound.h"
#include "sound/AudioTypes.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundPlaylist.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Sound {

class SoundManagerEventProccessor;

class SoundManager : public std::enable_shared_from_this<SoundManager> {
    struct Token {};

public:
    static constexpr const char* BACKGROUND = "BACKGROUND";
    static constexpr const char* VOICE = "VOICE";
    static constexpr const char* SFX = "SFX";
    static constexpr const char* DEFAULT_OBJECT_NAME = "DEFAULT_SOUND_PLAYER";
    // Pool size at which idle pooled sounds are cleaned up before the next play.
    static constexpr std::int32_t MaxAudioSourceThershold = 200;

    explicit SoundManager(Token);

    // The manager, built (with its three layers) when there is none; the default object
    // is made again whenever it is missing. A new manager is announced after that.
    static SoundManager& getInstance();
    // The current manager, or none; builds nothing.
    static std::shared_ptr<SoundManager> instance();
    static void reset();
    static void setMixer(AudioMixerHandle mixer);
    static const AudioMixerHandle& mixer();
    static platform::Event<SoundManager&>& OnSoundManagerCreated();

    std::shared_ptr<SoundLayer> addLayer(std::string name);
    std::shared_ptr<SoundLayer> addLayer(std::shared_ptr<SoundLayer> layer);
    std::vector<std::shared_ptr<SoundLayer>> getLayers() const { return layers; }
    std::shared_ptr<SoundLayer> getLayerByName(std::string_view name) const;
    const std::shared_ptr<SoundLayer>& defaultLayer() const { return _defaultLayer; }
    bool holdsLayer(const SoundLayer* layer) const;

    std::shared_ptr<SoundClip> addSound(AudioClipHandle clip);
    std::shared_ptr<SoundClip> addSound(AudioClipHandle clip, const std::shared_ptr<SoundLayer>& layer);
    // A name the manager does not hold is caller misuse (std::invalid_argument).
    std::shared_ptr<SoundClip> addSound(AudioClipHandle clip, std::string_view layerName);
    std::vector<std::shared_ptr<SoundClip>> addSounds(const std::vector<AudioClipHandle>& clips);
    std::vector<std::shared_ptr<SoundClip>> addSounds(const std::vector<AudioClipHandle>& clips,
                                                      const std::shared_ptr<SoundLayer>& layer);
    std::vector<std::shared_ptr<SoundClip>> addSounds(const std::vector<AudioClipHandle>& clips,
                                                      std::string_view layerName);

    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound);
    // None (with a warning) for a missing clip or target, or a clip this manager does not hold.
    std::shared_ptr<AudibleSound> Play(const std::shared_ptr<SoundClip>& sound,
                                       const platform::Ref<platform::SceneObject>& playOn, bool tryToReUse);
    // Not started: run them on a component of your choice.
    static platform::Routine PlayWithDelay(std::shared_ptr<SoundClip> sound, platform::Ref<platform::SceneObject> playOn,
                                           double delayInSeconds);
    static platform::Routine PlayWithDelay(std::shared_ptr<SoundClip> sound, double delayInSeconds);

    // A playlist over the clips in order, playing on `playOn` (the default object when none).
    std::shared_ptr<SoundPlaylist> createPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds);
    std::shared_ptr<SoundPlaylist> createPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds,
                                                  platform::SceneObject* playOn);

    std::vector<std::shared_ptr<AudibleSound>> getAudibleSounds() const { return currentlyPlayingSounds; }
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundByName(std::string_view name) const;
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundsByLayer(const std::shared_ptr<SoundLayer>& layer) const;
    std::vector<std::shared_ptr<AudibleSound>> getAudibleSoundsByLayer(std::string_view layerName) const;
    void StopAll();
    bool IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const;
    // Cleans up and forgets every pooled sound that is not playing.
    void CleanUp();
    std::size_t pooledCount() const { return persistentAudibleList.size(); }

    SoundManagerEventProccessor& getProcessor(platform::SceneObject& target);
    platform::SceneObject* DefaultObject() const { return defaultObject.get(); }

    // The playing list, kept by the sounds themselves.
    void addPlaying(const std::shared_ptr<AudibleSound>& sound);
    void removePlaying(const AudibleSound* sound);

private:
    void ensureDefaultObject();

    std::vector<std::shared_ptr<SoundLayer>> layers;
    std::shared_ptr<SoundLayer> _defaultLayer;
    std::vector<std::shared_ptr<AudibleSound>> currentlyPlayingSounds;
    std::vector<std::shared_ptr<AudibleSound>> persistentAudibleList;
    platform::Ref<platform::SceneObject> defaultObject;
};

} // namespace KivUtils::Sound
