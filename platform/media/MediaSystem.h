#pragma once
// The audio and video back-ends as one subsystem of the frame loop. The runtime makes one;
// audio sources and video players find it through current(). Video events from decoder
// threads reach the players here, by polling once per frame on the main thread.

#include "core/Subsystem.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class SceneManager;
class AudioSource;
class AudioMixerGroup;
class VideoPlayer;

struct MediaSettings {
    // Audio and video on simulated back-ends driven by the frame clock (logic tests).
    bool simulated = false;
    // The audio device to open; empty: the default device. Failing that, sound goes on
    // silently on the simulated back-end, with one warning.
    std::string audioDevice;
    // Sound mixed as far as the frame clock has gone instead of in real time, and heard by
    // no one (fixed-step runs: replays and screenshots, where frames go faster than real time
    // and play positions must follow them). Without that OpenAL device: as audioDevice says.
    bool audioFollowsFrameClock = false;
    // The movies' own audio outputs, tried in order ("null" plays silently in real time).
    std::string movieAudioOutput = "pulse,alsa,sdl,null";
    // Movies follow the frame clock instead of the wall clock, one decoded picture at a time
    // and without sound: a run at fixed steps then shows the same picture at the same frame
    // every time, however fast the frames go.
    bool frameClockedMovies = false;
};

namespace media {
class AudioBackend;
class AudioPreloader;
class VideoDecoder;
} // namespace media

class MediaSystem final : public Subsystem {
public:
    // Registers its sound preloader with `scenes` when given.
    explicit MediaSystem(MediaSettings settings = {}, SceneManager* scenes = nullptr);
    ~MediaSystem() override;
    MediaSystem(const MediaSystem&) = delete;
    MediaSystem& operator=(const MediaSystem&) = delete;

    // The media system of the running application. current() throws when there is none.
    static MediaSystem& current();
    static MediaSystem* currentOrNull();

    const MediaSettings& settings() const;
    // For movies opened from now on.
    void movieAudioOutput(std::string outputs);
    bool audioSimulated() const;
    bool videoSimulated() const;
    std::string audioBackendName() const;
    // Tells media systems apart (handles made by one are never given to another).
    std::uint64_t serial() const;

    void afterUpdate() override;
    void shutdown() override;

    // Module side.
    media::AudioBackend& audio();
    media::AudioPreloader& preloader();
    std::unique_ptr<media::VideoDecoder> createVideoDecoder();
    void addSource(AudioSource& source);
    void groupVolumeChanged(const AudioMixerGroup& group);
    void addVideoPlayer(VideoPlayer& player);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    MediaSystem* _previous = nullptr;
};

} // namespace platform
