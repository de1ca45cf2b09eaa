#pragma once
// A named sound layer: a volume shared by the clips registered on it.

#include "core/Event.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Sound {

class SoundClip;

class SoundLayer : public std::enable_shared_from_this<SoundLayer> {
public:
    explicit SoundLayer(std::string name);
    SoundLayer(std::string name, std::vector<std::shared_ptr<SoundClip>> soundsList);

    // Raised on every volume assignment with the stored (clamped) value.
    platform::Event<float> VolumeChangedEvent;

    const std::string& Name() const { return _name; }
    float Volume() const { return _volume; }
    void Volume(float value);

    // Whether the current sound manager holds this very layer.
    bool isActive() const;

    void addSound(const std::shared_ptr<SoundClip>& sound);
    std::vector<std::shared_ptr<SoundClip>> getSoundList() const { return sounds; }
    std::shared_ptr<SoundClip> getSoundByName(std::string_view name) const;
    bool hasSound(const std::shared_ptr<SoundClip>& sound) const;
    bool hasSound(std::string_view name) const { return getSoundByName(name) != nullptr; }

private:
    friend class SoundClip;
    std::string _name;
    float _volume = 1.0f;
    std::vector<std::shared_ptr<SoundClip>> sounds;
};

} // namespace KivUtils::Sound
