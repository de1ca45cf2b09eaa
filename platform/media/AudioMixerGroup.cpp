/*
 * Keeps a group's volume within the unit range and reports later changes to the current media
 * system, if there is one.
 */
#include "media/AudioMixerGroup.h"

#include "media/MediaSystem.h"
#include "media/internal/UnitRange.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixerGroup::AudioMixerGroup(std::string name, float volume)
    : _name(std::move(name)) {
    _volume = media::toUnitRange(volume);
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::create(std::string name, float volume) {
    return std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), volume));
}

void AudioMixerGroup::volume(float value) {
    _volume = media::toUnitRange(value);
    // Comes after the store, because sources read the group's volume() again when they reapply
    // theirs.
    if (auto* m = MediaSystem::currentOrNull()) m->groupVolumeChanged(*this);
}

} // namespace platform
