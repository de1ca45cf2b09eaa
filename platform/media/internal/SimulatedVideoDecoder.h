#pragma once
// A movie player without decoding: it reads the movie's header (duration, picture size,
// damage) and plays a plain grey picture whose time follows the frame clock. Logic tests.

#include "core/Clock.h"
#include "media/internal/VideoDecoder.h"

namespace platform::media {

class SimulatedVideoDecoder final : public VideoDecoder {
public:
    void open(const VideoOpen& request) override;
    void poll(std::vector<VideoEvent>& events, VideoFrame& frame) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    double time() const override;
    double duration() const override { return ticksToSeconds(_duration); }
    bool playing() const override;
    void volume(float value) override { _volume = value; }
    float volume() const { return _volume; }

private:
    enum class Stage { Idle, Opening, Ready, Shown, Failed };
    Ticks position() const;

    VideoOpen _request;
    Stage _stage = Stage::Idle;
    Ticks _duration = 0;
    Ticks _base = 0;
    Ticks _since = 0;
    bool _playing = false;
    bool _ended = false;
    int _width = 0, _height = 0;
    float _volume = 1.0f;
};

} // namespace platform::media
