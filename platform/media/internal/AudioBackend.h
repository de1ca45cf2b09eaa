#pragma once
// What the audio source component drives: voices that play one clip each. Implemented on
// OpenAL and by a simulated back-end whose play position follows the frame clock.

#include <cstdint>
#include <string>

namespace platform {
class AudioClip;
}

namespace platform::media {

using VoiceId = std::uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    virtual bool simulated() const = 0;

    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    // nullptr (or an unloaded clip) leaves the voice silent. Changing the clip stops the voice.
    virtual void setClip(VoiceId voice, const AudioClip* clip) = 0;
    // The clip is going away: voices playing it stop and its device copy is freed.
    virtual void releaseClip(std::uint64_t clipId) = 0;

    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // Stopped: from the offset set while stopped (else 0); paused: resumes; playing: restarts.
    virtual void play(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual VoiceState state(VoiceId voice) = 0;
    // Seconds into the clip; 0 after a stop or a natural end.
    virtual double offset(VoiceId voice) = 0;
    // Clamped to the clip by the caller.
    virtual void setOffset(VoiceId voice, double seconds) = 0;

    // Once per frame on the main thread.
    virtual void update() {}
    // Whether the device has stopped mixing because nothing played for a while (the next
    // play wakes it).
    virtual bool asleep() const { return false; }
};

} // namespace platform::media
