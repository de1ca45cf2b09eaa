#pragma once
// A game scene's effect sounds, played on the "SFX" layer: the clips of the audio sources
// under the layout's Sounds object, by their object's name (Sounds/Right plays as "Right").

#include "core/Component.h"
#include "sound/SoundClip.h"

#include <map>
#include <memory>
#include <string>

class GameSounds : public platform::Component {
public:
    // Nothing (and a warning once per name) for a sound the scene does not have.
    void play(const std::string& name);
    bool has(const std::string& name) const {
        auto found = _clips.find(name);
        return found != _clips.end() && found->second;
    }

protected:
    void start() override { load(); }

private:
    // Registers the clips with the scene's sound manager, once (the first play may come
    // before this component's own start).
    void load();
    bool _loaded = false;
    std::map<std::string, std::shared_ptr<KivUtils::Sound::SoundClip>> _clips;
};
