/*
 * Wraps an audio clip handle and moves it between layers, editing the layers' lists and the clip's
 * weak back link together. Playing is handed to the sound manager.
 */
#include "sound/SoundClip.h"

#include "media/AudioClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

#include <algorithm>

namespace KivUtils::Sound {

SoundClip::SoundClip(AudioClipHandle clip) : _clip(std::move(clip)) {}

std::string SoundClip::Name() const { return _clip ? _clip->name() : std::string(); }

double SoundClip::Length() const { return _clip ? _clip->length() : 0.0; }

void SoundClip::ParentLayer(const std::shared_ptr<SoundLayer>& layer) {
    auto current = _parentLayer.lock();
    if (current == layer) return;
    // Holding self keeps the clip alive if the old layer's list was its last owner.
    auto self = shared_from_this();
    if (current) std::erase(current->sounds, self);
    // SoundLayer::addSound has already listed the clip when it calls here, so this test prevents a
    // second entry.
    if (layer && !layer->hasSound(self)) layer->sounds.push_back(self);
    _parentLayer = layer;
    // Moving to null clears the flag, so a clip taken off its layer does not count as having lost
    // it.
    _hadLayer = layer != nullptr;
}

void SoundClip::RelativeVolume(float value) { _relativeVolume = std::clamp(value, 0.0f, 1.0f); }

std::shared_ptr<AudibleSound> SoundClip::Play() {
    auto layer = ParentLayer();
    if (!layer) return nullptr;
    auto self = shared_from_this();
    if (!layer->hasSound(self)) layer->sounds.push_back(self);
    auto& manager = SoundManager::getInstance();
    return manager.Play(self, manager.DefaultObject(), false);
}

} // namespace KivUtils::Sound
