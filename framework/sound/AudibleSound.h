#pragma once
// One playing instance of a registered clip on one scene object.

#include "core/Event.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/SceneObject.h"
#include "sound/AudioTypes.h"

#include <memory>
#include <string>

namespace KivUtils::Sound {

class SoundClip;
class SoundLayer;
class SoundManager;
class SoundManagerEventProccessor;

class AudibleSound : public std::enable_shared_from_this<AudibleSound> {
    struct Token {};

public:
    // Builds the sound and starts it (a shared object is needed before it can subscribe
    // to its layer, so construction goes through here).
    static std::shared_ptr<AudibleSound> create(std::shared_ptr<SoundClip> sound,
                                                const platform::Ref<platform::SceneObject>& target);
    AudibleSound(Token, std::shared_ptr<SoundClip> sound);
    ~AudibleSound();
    AudibleSound(const AudibleSound&) = delete;
    AudibleSound& operator=(const AudibleSound&) = delete;

    // Raised when a non-looping sound has played to its end.
    platform::Event<AudibleSound&> SoundComplete;

    void Play();
    void Pause(bool removeFromPlaying);
    void Stop();
    // Destroys the audio source; the next Play makes a new one.
    void CleanUp();

    bool loop() const;
    void loop(bool value);
    bool isPlaying() const;
    double Length() const;
    float ActualVolume() const;
    void ActualVolume(float value);
    double Position() const;
    void Position(double seconds);
    const std::shared_ptr<SoundClip>& Sound() const { return _sound; }
    std::string Name() const;
    bool UpdateVolumeFromLayer() const { return _updateVolumeFromLayer; }
    void UpdateVolumeFromLayer(bool value);

    platform::SceneObject* targetObject() const { return _targetObject.get(); }
    bool hasProcessor() const;
    bool hasSource() const;

private:
    void construct(const platform::Ref<platform::SceneObject>& target);
    void onLayerVolume(float newVolume);
    void startCompletionRoutine();
    void stopCompletionRoutine();
    static platform::Routine completion(std::weak_ptr<AudibleSound> self);

    std::shared_ptr<SoundClip> _sound;
    std::weak_ptr<SoundManager> _manager;
    bool _updateVolumeFromLayer = false;
    platform::EventToken _layerSubscription = 0;
    std::weak_ptr<SoundLayer> _subscribedLayer;
    platform::Ref<platform::SceneObject> _targetObject;
    platform::Ref<SoundManagerEventProccessor> proccessor;
    platform::Ref<platform::AudioSource> source;
    platform::RoutineHandle dispatcher;
};

} // namespace KivUtils::Sound
