/*
 * Keeps clip, volume, loop flag and group in the component and mirrors them to a back-end voice,
 * which is made when the source first plays or has its position set. Setters called earlier only
 * store their values, and voice() hands these over on creation. Queries, pause and stop do not
 * create a voice.
 */
#include "media/AudioSource.h"

#include "core/Log.h"
#include "media/AudioClip.h"
#include "media/AudioMixerGroup.h"
#include "media/MediaSystem.h"
#include "media/internal/UnitRange.h"
#include "media/internal/AudioBackend.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A voice number means something only to the system that made it. Comparing serials keeps a number
// from an earlier system from reaching a voice of the current one.
media::AudioBackend* backendOf(std::uint64_t serial) {
    MediaSystem* m = MediaSystem::currentOrNull();
    return (m && m->serial() == serial) ? &m->audio() : nullptr;
}
} // namespace

AudioSource::~AudioSource() { release(); }

void AudioSource::onDestroy() { release(); }

void AudioSource::release() {
    if (!_voice) return;
    if (auto* b = backendOf(_system)) b->destroyVoice(_voice);
    // Zeroed so that onDestroy followed by the destructor destroys the voice once.
    _voice = 0;
}

std::uint32_t AudioSource::voice() const {
    if (_voice) return backendOf(_system) ? _voice : 0;
    MediaSystem* m = MediaSystem::currentOrNull();
    if (!m) return 0;
    auto& b = m->audio();
    _voice = b.createVoice();
    _system = m->serial();
    // Brings the new voice up to date with whatever was set before it existed.
    b.setGain(_voice, effectiveVolume());
    b.setLoop(_voice, _loop);
    b.setClip(_voice, _clip.get());
    m->addSource(const_cast<AudioSource&>(*this));
    return _voice;
}

void AudioSource::clip(std::shared_ptr<AudioClip> clip) {
    _clip = std::move(clip);
    if (_voice)
        if (auto* b = backendOf(_system)) b->setClip(_voice, _clip.get());
}

void AudioSource::volume(float value) {
    _volume = media::toUnitRange(value);
    applyVolume();
}

// A source at 0.5 in a group at 0.4 gives 0.2; no group counts as 1.
float AudioSource::effectiveVolume() const { return _volume * (_group ? _group->volume() : 1.0f); }

void AudioSource::applyVolume() {
    if (_voice)
        if (auto* b = backendOf(_system)) b->setGain(_voice, effectiveVolume());
}

void AudioSource::outputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    applyVolume();
}

void AudioSource::loop(bool value) {
    _loop = value;
    if (_voice)
        if (auto* b = backendOf(_system)) b->setLoop(_voice, value);
}

double AudioSource::time() const {
    if (!_voice) return 0;
    auto* b = backendOf(_system);
    return b ? b->offset(_voice) : 0;
}

void AudioSource::time(double seconds) {
    if (!_clip || !_clip->loaded()) return;
    // std::clamp would pass a NaN through. Infinity also goes to the start, not the end.
    if (!std::isfinite(seconds)) seconds = 0;
    // In a 5 second clip, 7.5 becomes 5. A nonzero voice() implies a current media system, so
    // current() can be used.
    if (auto v = voice()) MediaSystem::current().audio().setOffset(v, std::clamp(seconds, 0.0, _clip->length()));
}

bool AudioSource::isPlaying() const {
    if (!_voice) return false;
    auto* b = backendOf(_system);
    return b && b->state(_voice) == media::VoiceState::Playing;
}

bool AudioSource::isPaused() const {
    if (!_voice) return false;
    auto* b = backendOf(_system);
    return b && b->state(_voice) == media::VoiceState::Paused;
}

void AudioSource::play() {
    // Having no clip is silently ignored, whereas an unloaded one is worth a warning.
    if (!_clip) return;
    if (!_clip->loaded()) {
        Console::logWarning("The audio clip '" + _clip->name() + "' was unloaded and cannot play.", this);
        return;
    }
    if (auto v = voice()) MediaSystem::current().audio().play(v);
}

void AudioSource::pause() {
    if (!_voice) return;
    if (auto* b = backendOf(_system)) b->pause(_voice);
}

void AudioSource::stop() {
    if (!_voice) return;
    if (auto* b = backendOf(_system)) b->stop(_voice);
}

} // namespace platform
