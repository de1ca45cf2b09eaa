#pragma once
// Voices on an OpenAL device: one AL source per voice, one AL buffer per clip in use.

#include "core/Clock.h"
#include "media/internal/AudioBackend.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::media {

class OpenAlAudio final : public AudioBackend {
public:
    // Opens the named device (empty: the default one); nullptr and the reason when that fails.
    static std::unique_ptr<OpenAlAudio> open(const std::string& device, std::string& whyNot);
    // A device that plays to nothing and mixes only as far as the frame clock has gone (each
    // update renders the samples of the frame time since the last), so that play positions
    // follow the frames of a fixed-step run however fast they go. Needs ALC_SOFT_loopback.
    static std::unique_ptr<OpenAlAudio> openFrameClocked(std::string& whyNot);
    ~OpenAlAudio() override;

    std::string name() const override;
    bool simulated() const override { return false; }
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
    bool asleep() const override;

private:
    struct Device;
    struct Voice {
        unsigned source = 0;
        std::uint64_t clipId = 0;
        double length = 0;
        int frequency = 44100;
        // An offset set while stopped: OpenAL applies it at the next play but reads 0 until then.
        std::optional<double> pending;
    };
    explicit OpenAlAudio(std::unique_ptr<Device> device);
    Voice* find(VoiceId voice);
    // The device pauses after a second with nothing playing, and resumes at the next play.
    void pauseWhenQuiet();
    void wake();
    unsigned bufferFor(const AudioClip& clip);

    std::unique_ptr<Device> _device;
    std::unordered_map<VoiceId, Voice> _voices;
    std::unordered_map<std::uint64_t, unsigned> _buffers; // clip id -> AL buffer
    VoiceId _next = 1;
    // Frame-clocked devices: the sample frames mixed so far, from the frame time of the first
    // update on.
    bool _frameClocked = false;
    bool _clockStarted = false;
    std::int64_t _startTicks = 0;
    std::int64_t _rendered = 0;
    std::vector<std::int16_t> _scratch;
    static constexpr std::int64_t QuietBeforePause = TicksPerSecond;
    std::optional<std::int64_t> _quietSince; // frame time since nothing plays
};

} // namespace platform::media
