#pragma once
// The video playback component: opens a movie by path and path kind, reports what happens
// to its listeners (ready to play, first frame ready, finished playing, error with a code)
// and, once ready, plays, pauses, stops, seeks and sets the volume. Its pictures are in
// frame(); a display element shows them. The movie's sound plays through the decoder's own
// audio output at volume().

#include "core/Component.h"
#include "core/Event.h"
#include "media/VideoFrame.h"
#include "media/VideoTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

namespace media {
class VideoDecoder;
}

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Raised on the main thread, from the frame loop's media step.
    Event<VideoPlayer&, VideoEventType, VideoErrorCode> events;

    // The back-end for movies opened from now on.
    VideoDecoding decoding() const { return _decoding; }
    void decoding(VideoDecoding value) { _decoding = value; }

    // Closes any open movie and starts opening this one. Success or failure is reported
    // later, as events; the result is false only for a path that may not be opened (then an
    // Error event with InvalidPath follows too).
    bool openVideo(VideoPathKind kind, const std::string& path, bool autoStart = true);
    // The movie's location as opened (an absolute path or an address); empty when closed.
    const std::string& openedTarget() const { return _target; }

    bool isOpen() const { return _decoder != nullptr; }
    // From "ready to play" until close (or an error).
    bool isReady() const { return _ready; }
    bool isFinished() const { return _finished; }

    // Without a ready movie these do nothing and the readings are 0 / false.
    void play();  // after the end: from the start
    void pause();
    void stop();  // pauses and goes back to the start
    void close(); // the display goes black
    void seek(double seconds); // clamped to [0, duration]
    double currentTime() const;
    double duration() const;
    bool isPlaying() const;
    float volume() const { return _volume; }
    void volume(float value); // clamped to [0, 1]

    // The latest picture; empty while nothing is open.
    const VideoFrame& frame() const { return _frame; }

    // Media system side: hands over what the decoder reported since the last frame.
    void poll();

protected:
    void onDestroy() override;

private:
    void fail(VideoErrorCode code, const std::string& detail);

    std::unique_ptr<media::VideoDecoder> _decoder;
    VideoFrame _frame;
    VideoDecoding _decoding = VideoDecoding::HardwareAllowed;
    std::string _target;
    float _volume = 1.0f;
    bool _ready = false;
    bool _finished = false;
    bool _pendingInvalid = false;
    std::uint64_t _generation = 0; // bumped by every open and close
};

} // namespace platform
