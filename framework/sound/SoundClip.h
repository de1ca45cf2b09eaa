#pragma once
// An audio clip registered on a sound layer, with its own volume factor.

#include "sound/AudioTypes.h"

#include <memory>
#include <string>

namespace KivUtils::Sound {

class SoundLayer;
class AudibleSound;

class SoundClip : public std::enable_shared_from_this<SoundClip> {
public:
    explicit SoundClip(AudioClipHandle clip);

    const AudioClipHandle& Clip() const { return _clip; }
    // Empty / 0 without a clip.
    std::string Name() const;
    double Length() const;

    // The layer's list holds its clips, a clip only points back: the layer reads as none
    // once its manager and every other holder have let it go.
    std::shared_ptr<SoundLayer> ParentLayer() const { return _parentLayer.lock(); }
    // Moves the clip: off the old layer's list, onto the new one's.
    void ParentLayer(const std::shared_ptr<SoundLayer>& layer);
    // True once the clip was on a layer that no longer exists (a former manager's).
    bool lostLayer() const { return _hadLayer && _parentLayer.expired(); }

    float RelativeVolume() const { return _relativeVolume; }
    void RelativeVolume(float value);

    // Plays on the manager's default object; none when the clip has no layer.
    std::shared_ptr<AudibleSound> Play();

    std::string ToString() const { return Name(); }

private:
    AudioClipHandle _clip;
    std::weak_ptr<SoundLayer> _parentLayer;
    bool _hadLayer = false;
    float _relativeVolume = 1.0f;
};

} // namespace KivUtils::Sound
