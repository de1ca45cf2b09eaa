#pragma once
// The platform audio kinds the sound manager works with, named in one place.

#include <memory>

namespace platform {
class AudioClip;
class AudioSource;
class AudioMixerGroup;
} // namespace platform

namespace KivUtils::Sound {

using AudioClipHandle = std::shared_ptr<platform::AudioClip>;
using AudioMixerHandle = std::shared_ptr<platform::AudioMixerGroup>;

} // namespace KivUtils::Sound
