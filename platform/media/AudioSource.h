#pragma once
// A component that plays one clip: volume 0..1, loop, play position in seconds, and
// play / pause / stop. Playing a paused source resumes it where it was paused; playing a
// stopped one starts at the position set while stopped (else at 0); playing a playing one
// starts it over. After a stop or a natural end the position reads 0.

#include "core/Component.h"

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Changing the clip stops the source.
    void clip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _volume; }
    void volume(float value); // clamped to [0, 1]
    bool loop() const { return _loop; }
    void loop(bool value);

    // Seconds into the clip. Setting clamps to [0, clip length].
    double time() const;
    void time(double seconds);

    bool isPlaying() const;
    bool isPaused() const;
    void play();
    void pause();
    void stop();

    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return _group; }
    void outputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    // What reaches the output: the source's volume times its group's.
    float effectiveVolume() const;

    // The media system calls this when the group's volume changed.
    void applyVolume();

protected:
    void onDestroy() override;

private:
    // The back-end voice, made on first use; 0 without a media system.
    std::uint32_t voice() const;
    void release();

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    float _volume = 1.0f;
    bool _loop = false;
    mutable std::uint32_t _voice = 0;
    mutable std::uint64_t _system = 0; // serial of the media system that made the voice
};

} // namespace platform
