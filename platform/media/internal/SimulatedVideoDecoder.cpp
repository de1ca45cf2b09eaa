/*
 * Acts as a video decoder without decoding: it probes the file for duration and size, shows one
 * grey picture and lets the position follow the frame clock. open only stores the request; poll
 * then moves the stage from Opening to Ready to Shown, or to Failed, and reports each step as an
 * event. A failed movie stays silent until open is called again.
 */
#include "media/internal/SimulatedVideoDecoder.h"

#include "media/internal/FrameClock.h"
#include "media/internal/MovieProbe.h"

#include <algorithm>

namespace platform::media {

void SimulatedVideoDecoder::open(const VideoOpen& request) {
    _request = request;
    _volume = request.volume;
    _stage = Stage::Opening;
}

Ticks SimulatedVideoDecoder::position() const {
    Ticks p = _playing ? _base + (frameNow() - _since) : _base;
    return std::min(p, _duration);
}

double SimulatedVideoDecoder::time() const { return ticksToSeconds(position()); }
bool SimulatedVideoDecoder::playing() const { return _playing && position() < _duration; }

void SimulatedVideoDecoder::play() {
    if (_stage != Stage::Ready && _stage != Stage::Shown) return;
    if (_playing) return;
    _since = frameNow();
    _playing = true;
    _ended = false;
}

void SimulatedVideoDecoder::pause() {
    if (!_playing) return;
    // Must come before _playing is cleared, because position adds the time since _since only while
    // playing.
    _base = position();
    _playing = false;
}

void SimulatedVideoDecoder::seek(double seconds) {
    _base = std::clamp(secondsToTicks(seconds), Ticks(0), _duration);
    _since = frameNow();
    // Seeking to the end of a finished movie keeps _ended, so the finish is not reported twice. An
    // earlier target allows a new finish, but playback waits for play.
    if (_base < _duration) _ended = false;
}

void SimulatedVideoDecoder::poll(std::vector<VideoEvent>& events, VideoFrame& frame) {
    switch (_stage) {
    case Stage::Idle:
    case Stage::Failed: return;
    case Stage::Opening: {
        if (!_request.localFile) {
            _stage = Stage::Failed;
            events.push_back({VideoEventType::Error, VideoErrorCode::UnreadableFile,
                              "the simulated player reads local files only"});
            return;
        }
        MovieProbe probe = probeMovie(_request.target);
        if (probe.error != VideoErrorCode::None) {
            _stage = Stage::Failed;
            events.push_back({VideoEventType::Error, probe.error, probe.detail});
            return;
        }
        _duration = secondsToTicks(probe.duration);
        _width = probe.width > 0 ? probe.width : 16;
        _height = probe.height > 0 ? probe.height : 16;
        _stage = Stage::Ready;
        events.push_back({VideoEventType::ReadyToPlay, VideoErrorCode::None, {}});
        // Works only after the stage is set to Ready, as play ignores a movie still opening.
        if (_request.autoStart) play();
        return;
    }
    case Stage::Ready:
        // The first picture comes one frame after the movie is ready, as with a decoder.
        frame.resize(_width, _height);
        frame.fill(128, 128, 128);
        _stage = Stage::Shown;
        events.push_back({VideoEventType::FirstFrameReady, VideoErrorCode::None, {}});
        [[fallthrough]];
    case Stage::Shown:
        // Does not ask for _playing, so a paused movie sought to its end finishes too. Through the
        // fallthrough, a movie already at its end reports its first frame and then its finish in
        // the same poll.
        if (!_ended && position() >= _duration) {
            _ended = true;
            _base = _duration;
            _playing = false;
            events.push_back({VideoEventType::FinishedPlaying, VideoErrorCode::None, {}});
        }
        return;
    }
}

} // namespace platform::media
