#pragma once
// A movie on libmpv: decoding, the movie's sound and A/V sync on mpv's threads; pictures
// through its software render API into memory. mpv's events are read in poll().
// Frame-clocked (VideoOpen::frameClocked), mpv stays paused and silent, and poll() moves it
// on picture by picture (or by an exact seek) to the position the frame clock gives, waiting
// for each picture: the same frame then shows the same picture in every run.

#include "core/Clock.h"
#include "media/internal/MovieProbe.h"
#include "media/internal/VideoDecoder.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

struct mpv_handle;
struct mpv_render_context;

namespace platform::media {

class MpvLibrary;

class MpvDecoder final : public VideoDecoder {
public:
    // Holds the library loaded while it lives, waiting for a load in progress; when it cannot
    // be loaded, the first poll reports the error.
    MpvDecoder();
    // mpv ends in the background (its shutdown waits for its threads and its sound).
    ~MpvDecoder() override;
    // Returns once every decoder destroyed so far has ended (and let go of the library).
    static void awaitEndings();
    void open(const VideoOpen& request) override;
    void poll(std::vector<VideoEvent>& events, VideoFrame& frame) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    double time() const override;
    double duration() const override { return _duration; }
    bool playing() const override;
    void volume(float value) override;
    // Read back from mpv: its volume as 0..1, and its hardware-decoding choice.
    double volumeSetting() const;
    std::string hardwareDecodingSetting() const;

private:
    void failNow(std::vector<VideoEvent>& events, VideoErrorCode code, const std::string& detail);
    // Handles mpv's events, waiting up to `timeout` seconds for the first; false once failed.
    bool readEvents(std::vector<VideoEvent>& events, bool& reachedEnd, double timeout);
    bool drawInto(VideoFrame& frame);
    void clockedPoll(std::vector<VideoEvent>& events, VideoFrame& frame);
    void showClockPosition(std::vector<VideoEvent>& events, VideoFrame& frame);
    // Renders until mpv has handed over a new picture (not a redraw) after it moved: after
    // a step past `before` (a position), or after the running seek (`before` NaN), or at once
    // (`before` negative). False when none came in time.
    bool awaitPicture(std::vector<VideoEvent>& events, VideoFrame& frame, double before);
    bool renderNew(VideoFrame& frame);
    bool hasVideoTrack() const;
    double position() const;
    VideoErrorCode classify(int mpvError) const;
    void render(VideoFrame& frame);
    void noteAudioOutput();
    void pictureReconfigured();
    // What the file's header says, read once (empty for a stream).
    const MovieProbe& fileHeader();
    void setProperty(const char* name, int format, void* value); // format: an mpv_format

    const MpvLibrary& mpv() const { return *_library; }

    std::string _startError; // when mpv could not be loaded or started; reported at the first poll
    std::shared_ptr<const MpvLibrary> _library;
    VideoOpen _request;
    mpv_handle* _mpv = nullptr;
    mpv_render_context* _render = nullptr;
    // Set on mpv's render thread when a new picture may be ready.
    std::shared_ptr<std::atomic<bool>> _redraw = std::make_shared<std::atomic<bool>>(false);
    bool _loaded = false;
    bool _readySent = false;
    bool _firstFrameSent = false;
    bool _framesSeen = false;
    bool _failed = false;
    bool _paused = false;
    bool _eof = false;
    bool _seeking = false;
    bool _hadSound = false;
    bool _audioCheckDue = false;  // the sound output changed: is the sound still playing?
    bool _endAnnounced = false;   // the last "eof-reached" mpv announced
    bool _soundLost = false;
    double _seekTarget = 0;
    double _time = 0;
    double _duration = 0;
    int _width = 0, _height = 0;
    std::chrono::steady_clock::time_point _sizeKnownAt{};
    std::optional<MovieProbe> _header;
    // Frame-clocked playback.
    bool _clocked = false;
    bool _clockRunning = false;
    Ticks _clock = 0;     // the movie's position
    Ticks _lastTick = 0;  // the frame time of the last poll
    double _shownPts = -1; // the position of the picture shown
    double _frameSeconds = 0.04;
    bool _seekPending = false;
};

} // namespace platform::media
