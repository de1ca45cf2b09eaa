#include "media/AudioMixerGroup.h"

#include "media/MediaSystem.h"

#include <algorithm>

namespace platform {

AudioMixerGroup::AudioMixerGroup(std::string name, float volume)
    : _name(std::move(name)), _volume(std::clamp(volume, 0.0f, 1.0f)) {}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::create(std::string name, float volume) {
    return std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), volume));
}

void AudioMixerGroup::volume(float value) {
    _volume = std::clamp(value, 0.0f, 1.0f);
    if (auto* m = MediaSystem::currentOrNull()) m->groupVolumeChanged(*this);
}

} // namespace platform
