#pragma once
// Silent voices whose play position follows the frame clock (unscaled time): tests, and
// machines where no audio device can be opened.

#include "core/Clock.h"
#include "media/internal/AudioBackend.h"

#include <unordered_map>

namespace platform::media {

class SimulatedAudio final : public AudioBackend {
public:
    std::string name() const override { return "simulated"; }
    bool simulated() const override { return true; }
    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void setClip(VoiceId voice, const AudioClip* clip) override;
    void releaseClip(std::uint64_t clipId) override;
    void setGain(VoiceId voice, float gain) override;
    void setLoop(VoiceId voice, bool loop) override;
    void play(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void stop(VoiceId voice) override;
    VoiceState state(VoiceId voice) override;
    double offset(VoiceId voice) override;
    void setOffset(VoiceId voice, double seconds) override;
    void update() override;

private:
    struct Voice {
        std::uint64_t clipId = 0;
        Ticks length = 0;
        bool loop = false;
        float gain = 1;
        VoiceState state = VoiceState::Stopped;
        Ticks base = 0;      // position when `since` was taken
        Ticks since = 0;     // frame time at which it started running from `base`
    };
    Voice* find(VoiceId voice);
    // Brings a playing voice up to the current frame: wraps a loop, ends a finished one.
    void advance(Voice& v);

    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
};

} // namespace platform::media
