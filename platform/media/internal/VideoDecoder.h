#pragma once
// One open movie behind a video player: libmpv, or a simulated decoder driven by the frame
// clock. Everything here is called on the main thread; decoders with threads of their own
// collect what happened there and hand it over in poll().

#include "media/VideoFrame.h"
#include "media/VideoTypes.h"

#include <string>
#include <vector>

namespace platform::media {

struct VideoOpen {
    std::string target;   // an absolute file path or an http(s) address
    bool localFile = true;
    bool autoStart = true;
    VideoDecoding decoding = VideoDecoding::HardwareAllowed;
    std::string audioOutput; // the movie's audio outputs, tried in order
    float volume = 1.0f;
    bool frameClocked = false; // see MediaSettings::frameClockedMovies
};

struct VideoEvent {
    VideoEventType type;
    VideoErrorCode error = VideoErrorCode::None;
    std::string detail; // for the log
};

class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    // Starts loading; the outcome arrives through poll() on a later frame.
    virtual void open(const VideoOpen& request) = 0;
    // What happened since the last poll, in order; a new picture is written into `frame`.
    virtual void poll(std::vector<VideoEvent>& events, VideoFrame& frame) = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(double seconds) = 0; // clamped to [0, duration] by the caller
    virtual double time() const = 0;
    virtual double duration() const = 0;
    virtual bool playing() const = 0;
    virtual void volume(float value) = 0;
};

} // namespace platform::media
