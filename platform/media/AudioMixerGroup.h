#pragma once
// An output bus: sources routed to it play at their own volume times the group's.

#include <memory>
#include <string>

namespace platform {

class AudioMixerGroup {
public:
    static std::shared_ptr<AudioMixerGroup> create(std::string name, float volume = 1.0f);

    const std::string& name() const { return _name; }
    float volume() const { return _volume; }
    // Clamped to [0, 1]; sources routed here follow at once.
    void volume(float value);

private:
    AudioMixerGroup(std::string name, float volume);
    std::string _name;
    float _volume = 1.0f;
};

} // namespace platform
