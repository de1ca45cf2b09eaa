/*
 * Gathers the clips of the child audio sources into a map by name and plays them through the
 * SoundManager.
 */
#include "games/GameSounds.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "media/AudioSource.h"
#include "sound/SoundManager.h"

using KivUtils::Sound::SoundManager;

void GameSounds::load() {
    if (_loaded) return;
    // Set before the scan, so children are read once even if none has a clip.
    _loaded = true;
    auto& manager = SoundManager::getInstance();
    for (std::size_t i = 0; i < sceneObject().childCount(); ++i) {
        platform::SceneObject& child = sceneObject().child(i);
        auto* source = child.getComponent<platform::AudioSource>();
        if (source && source->clip()) _clips[child.name()] = manager.addSound(source->clip(), SoundManager::SFX);
    }
}

void GameSounds::play(const std::string& name) {
    load();
    auto found = _clips.find(name);
    if (found == _clips.end()) {
        platform::Console::logWarning("GameSounds: the scene has no sound " + name + ".", this);
        // The null entry makes later lookups succeed silently, while has() still answers false for
        // it.
        _clips[name] = nullptr; // warned once
        return;
    }
    if (found->second) SoundManager::getInstance().Play(found->second);
}
