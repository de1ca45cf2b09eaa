/*
 * Keeps a list of clips under one name and one volume, and announces volume changes. Registration
 * is shared with SoundClip::ParentLayer: the layer lists the clip, then the clip leaves its former
 * layer and points back here.
 */
#include "sound/SoundLayer.h"

#include "sound/SoundClip.h"
#include "sound/SoundManager.h"

#include <algorithm>

namespace KivUtils::Sound {

SoundLayer::SoundLayer(std::string name) : _name(std::move(name)) {}

SoundLayer::SoundLayer(std::string name, std::vector<std::shared_ptr<SoundClip>> soundsList)
    : _name(std::move(name)), sounds(std::move(soundsList)) {}

void SoundLayer::Volume(float value) {
    _volume = std::clamp(value, 0.0f, 1.0f);
    VolumeChangedEvent.raise(_volume);
}

bool SoundLayer::isActive() const {
    auto manager = SoundManager::instance();
    return manager && manager->holdsLayer(this);
}

void SoundLayer::addSound(const std::shared_ptr<SoundClip>& sound) {
    if (!sound) return;
    if (!hasSound(sound)) sounds.push_back(sound);
    // Called even for a clip already listed, because its back link may still name another layer or
    // none.
    sound->ParentLayer(shared_from_this());
}

std::shared_ptr<SoundClip> SoundLayer::getSoundByName(std::string_view name) const {
    // The first match in list order wins; clips without a handle are skipped, so their empty name
    // matches nothing.
    for (auto& s : sounds)
        if (s && s->Clip() && s->Name() == name) return s;
    return nullptr;
}

bool SoundLayer::hasSound(const std::shared_ptr<SoundClip>& sound) const {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

} // namespace KivUtils::Sound
