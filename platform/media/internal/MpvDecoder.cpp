#include "media/internal/MpvDecoder.h"

#include "core/Log.h"
#include "media/internal/FrameClock.h"
#include "media/internal/MovieProbe.h"
#include "media/internal/MpvLibrary.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace platform::media {

namespace {

enum Observed : std::uint64_t { PauseProp = 1, DurationProp, TimeProp, TracksProp, WidthProp, HeightProp, EndProp };

// Whether a "track-list" value names a sound track.
bool listsSoundTrack(const mpv_node& tracks) {
    if (tracks.format != MPV_FORMAT_NODE_ARRAY) return false;
    for (int i = 0; i < tracks.u.list->num; ++i) {
        const mpv_node& track = tracks.u.list->values[i];
        if (track.format != MPV_FORMAT_NODE_MAP) continue;
        for (int k = 0; k < track.u.list->num; ++k) {
            const mpv_node& value = track.u.list->values[k];
            if (std::strcmp(track.u.list->keys[k], "type") == 0 && value.format == MPV_FORMAT_STRING &&
                std::strcmp(value.u.string, "audio") == 0)
                return true;
        }
    }
    return false;
}

void onRenderUpdate(void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); }

// The frame's 0x??RRGGBB words, byte by byte in memory: what the drawing back-end copies as it is.
constexpr const char* FrameFormat = std::endian::native == std::endian::little ? "bgr0" : "0rgb";
// Frame-clocked waits on mpv's threads, bounded so that a stuck decoder fails the movie
// instead of the run.
constexpr auto OpenLimit = std::chrono::seconds(10);
constexpr auto PictureLimit = std::chrono::seconds(5);
// Further behind than this many pictures, an exact seek is quicker than stepping.
constexpr int MaxSteps = 4;

} // namespace

MpvDecoder::MpvDecoder() : _library(MpvLibrary::acquire(_startError)) {}

namespace {

// The decoders still ending in the background (see ~MpvDecoder).
class Endings {
public:
    static Endings& instance() {
        static auto* e = new Endings(); // never destroyed: an ending may outlive the statics
        return *e;
    }
    void begin() {
        std::lock_guard lock(_mutex);
        ++_running;
    }
    void end() {
        std::lock_guard lock(_mutex);
        if (--_running == 0) _done.notify_all();
    }
    void await() {
        std::unique_lock lock(_mutex);
        _done.wait(lock, [this] { return _running == 0; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _done;
    int _running = 0;
};

// The render context goes first: it holds on to the core. Both return once mpv's threads have
// ended and its callbacks stopped; only then may the library be unloaded.
void endMpv(const MpvLibrary& library, mpv_handle* handle, mpv_render_context* render) {
    if (render) library.render_context_free(render);
    if (handle) library.terminate_destroy(handle);
}

} // namespace

MpvDecoder::~MpvDecoder() {
    if (!_mpv && !_render) return;
    // mpv's shutdown joins its threads and lets the sound it still holds play out: some
    // hundredths of a second, which the next scene should not wait for. It ends on a thread
    // of its own, which holds what mpv's callbacks still use and the library (unloaded there
    // when it is the last holder).
    Endings::instance().begin();
    try {
        std::thread([library = _library, handle = _mpv, render = _render, redraw = _redraw]() mutable {
            endMpv(*library, handle, render);
            library.reset();
            redraw.reset();
            Endings::instance().end();
        }).detach();
        return;
    } catch (const std::system_error&) {
        // No thread to spare: ended here.
    }
    endMpv(mpv(), _mpv, _render);
    Endings::instance().end();
}

void MpvDecoder::awaitEndings() { Endings::instance().await(); }

void MpvDecoder::open(const VideoOpen& request) {
    _request = request;
    if (!_library) return; // the first poll reports why
    // mpv refuses to start unless numbers are formatted the "C" way.
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (!numeric || std::strcmp(numeric, "C") != 0) std::setlocale(LC_NUMERIC, "C");

    _mpv = mpv().create();
    if (!_mpv) {
        _startError = "the movie decoder could not be created";
        return;
    }
    auto opt = [&](const char* name, const std::string& value) { mpv().set_option_string(_mpv, name, value.c_str()); };
    // Nothing from the user's mpv setup, no scripts or helper programs, no terminal or keys.
    opt("config", "no");
    opt("load-scripts", "no");
    opt("ytdl", "no");
    opt("terminal", "no");
    opt("input-default-bindings", "no");
    opt("input-vo-keyboard", "no");
    opt("osc", "no");
    // Nor its built-in scripts (statistics page, console, profile switcher): each is a Lua
    // interpreter on a thread of its own, a few MB and some CPU for every movie.
    opt("load-stats-overlay", "no");
    opt("load-osd-console", "no");
    opt("load-auto-profiles", "no");
    opt("audio-display", "no");
    opt("idle", "yes");
    // Stay on the last picture at the end: the player can still seek and play again.
    opt("keep-open", "yes");
    opt("vo", "libmpv");
    // Pictures are only converted to RGB, never scaled: the fast converter is exact enough.
    opt("sws-fast", "yes");
    opt("sws-allow-zimg", "no");
    // The movies are at most 1280 x 720 at 25 frames a second: one decoder thread keeps up
    // many times over, and each further thread holds its own pictures in flight (about 4.5 MB
    // for each at that size) and the allocator's per-thread pools.
    opt("vd-lavc-threads", "1");
    opt("ao", request.audioOutput.empty() ? std::string("null") : request.audioOutput);
    opt("hwdec", request.decoding == VideoDecoding::HardwareAllowed ? "auto-safe" : "no");
    opt("pause", request.autoStart ? "no" : "yes");
    _clocked = request.frameClocked;
    if (_clocked) {
        // mpv only decodes what poll() asks for, as fast as it can, without sound (whose
        // clock would be the wall clock again).
        opt("pause", "yes");
        opt("aid", "no");
        opt("ao", "null");
        opt("untimed", "yes");
        opt("hr-seek", "yes");
        _clockRunning = request.autoStart;
    }
    char vol[32];
    std::snprintf(vol, sizeof vol, "%.3f", double(request.volume) * 100.0);
    opt("volume", vol);
    mpv().request_log_messages(_mpv, "error");
    if (mpv().initialize(_mpv) < 0) {
        _startError = "the movie decoder could not be initialised";
        return;
    }

    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (int err = mpv().render_context_create(&_render, _mpv, params); err < 0) {
        _render = nullptr;
        _startError = std::string("no picture output: ") + mpv().error_string(err);
        return;
    }
    mpv().render_context_set_update_callback(_render, onRenderUpdate, _redraw.get());

    mpv().observe_property(_mpv, PauseProp, "pause", MPV_FORMAT_FLAG);
    mpv().observe_property(_mpv, DurationProp, "duration", MPV_FORMAT_DOUBLE);
    mpv().observe_property(_mpv, TimeProp, "time-pos", MPV_FORMAT_DOUBLE);
    // Observed, not read: until the first picture is drawn, mpv's core waits on its picture
    // output, which waits for this thread to draw; a property read from here would stall both
    // until the output gives up waiting, a fifth of a second later.
    mpv().observe_property(_mpv, TracksProp, "track-list", MPV_FORMAT_NODE);
    mpv().observe_property(_mpv, WidthProp, "dwidth", MPV_FORMAT_INT64);
    mpv().observe_property(_mpv, HeightProp, "dheight", MPV_FORMAT_INT64);
    mpv().observe_property(_mpv, EndProp, "eof-reached", MPV_FORMAT_FLAG);
    _paused = !request.autoStart;

    // The target travels as one argument: it is never parsed as options or commands.
    const char* cmd[] = {"loadfile", request.target.c_str(), nullptr};
    if (int err = mpv().command(_mpv, cmd); err < 0) _startError = std::string("loading failed: ") + mpv().error_string(err);
}

VideoErrorCode MpvDecoder::classify(int mpvError) const {
    if (mpvError == MPV_ERROR_AO_INIT_FAILED) return VideoErrorCode::AudioOutputFailure;
    if (mpvError == MPV_ERROR_LOADING_FAILED || mpvError == MPV_ERROR_UNKNOWN_FORMAT) {
        if (_request.localFile) {
            std::error_code ec;
            if (!std::filesystem::exists(_request.target, ec)) return VideoErrorCode::FileNotFound;
            // A container mpv could not open is damaged; anything else is not a movie.
            return looksLikeMovie(_request.target) ? VideoErrorCode::DecoderFailure : VideoErrorCode::UnreadableFile;
        }
        return VideoErrorCode::UnreadableFile;
    }
    return VideoErrorCode::DecoderFailure;
}

void MpvDecoder::failNow(std::vector<VideoEvent>& events, VideoErrorCode code, const std::string& detail) {
    if (_failed) return;
    _failed = true;
    events.push_back({VideoEventType::Error, code, detail});
}

const MovieProbe& MpvDecoder::fileHeader() {
    if (!_header) _header = _request.localFile ? probeMovie(_request.target) : MovieProbe{};
    return *_header;
}

void MpvDecoder::pictureReconfigured() {
    _sizeKnownAt = std::chrono::steady_clock::now();
    if (_width > 0 && _height > 0) return; // announced already
    // The first picture's size. mpv's core now waits for its picture output to take the
    // first picture, and the output for this thread to draw it: a property read would stall
    // (see open()), so the file's header tells the size. A file without that header (not
    // MP4, or a stream) is asked, stall or not.
    _width = fileHeader().width;
    _height = fileHeader().height;
    if (_width > 0 && _height > 0) return;
    std::int64_t w = 0, h = 0;
    mpv().get_property(_mpv, "dwidth", MPV_FORMAT_INT64, &w);
    mpv().get_property(_mpv, "dheight", MPV_FORMAT_INT64, &h);
    _width = int(w);
    _height = int(h);
}

void MpvDecoder::render(VideoFrame& frame) {
    if (!_render || !_loaded) return;
    // Until the first picture is shown every frame asks: a paused movie announces its first
    // picture once, and that notice may come before its size is known.
    if (!_redraw->exchange(false) && _framesSeen) return;
    if (_width <= 0 || _height <= 0) return;
    if (!(mpv().render_context_update(_render) & MPV_RENDER_UPDATE_FRAME)) {
        // mpv hands a picture over only for a moment; when this loop was slower than that
        // it keeps the picture as its current one and announces nothing more while paused.
        // Drawing then shows that current picture.
        if (_framesSeen || std::chrono::steady_clock::now() - _sizeKnownAt < std::chrono::milliseconds(300)) return;
    }
    drawInto(frame);
}

bool MpvDecoder::drawInto(VideoFrame& frame) {
    frame.resize(_width, _height);
    int size[2] = {_width, _height};
    std::size_t stride = frame.stride();
    int noBlock = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(FrameFormat)},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, frame.pixels()},
                                 // Never wait for the picture's display time: the frame loop must not stall.
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &noBlock},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv().render_context_render(_render, params) < 0) return false;
    frame.touched();
    _framesSeen = true;
    return true;
}

bool MpvDecoder::readEvents(std::vector<VideoEvent>& events, bool& reachedEnd, double timeout) {
    while (true) {
        mpv_event* e = mpv().wait_event(_mpv, timeout);
        timeout = 0;
        if (e->event_id == MPV_EVENT_NONE) break;
        switch (e->event_id) {
        case MPV_EVENT_LOG_MESSAGE: {
            auto* m = static_cast<mpv_event_log_message*>(e->data);
            std::string text = std::string("[mpv] ") + m->prefix + ": " + m->text;
            while (!text.empty() && text.back() == '\n') text.pop_back();
            Console::log(text);
            break;
        }
        case MPV_EVENT_FILE_LOADED: {
            _loaded = true;
            // Known before its announcement comes: the player sizes its seek bar on this event.
            if (const MovieProbe& header = fileHeader(); header.duration > 0) {
                _duration = header.duration;
            } else if (double d = 0; mpv().get_property(_mpv, "duration", MPV_FORMAT_DOUBLE, &d) >= 0) {
                _duration = d;
            }
            if (!_readySent) {
                _readySent = true;
                events.push_back({VideoEventType::ReadyToPlay, VideoErrorCode::None, {}});
            }
            break;
        }
        case MPV_EVENT_VIDEO_RECONFIG: pictureReconfigured(); break;
        case MPV_EVENT_AUDIO_RECONFIG: _audioCheckDue = _loaded; break;
        case MPV_EVENT_PLAYBACK_RESTART: _seeking = false; break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            auto* p = static_cast<mpv_event_property*>(e->data);
            if (p->format == MPV_FORMAT_FLAG) {
                bool v = *static_cast<int*>(p->data) != 0;
                if (e->reply_userdata == PauseProp) _paused = v;
                if (e->reply_userdata == EndProp) _endAnnounced = v;
            } else if (p->format == MPV_FORMAT_DOUBLE) {
                double v = *static_cast<double*>(p->data);
                if (e->reply_userdata == DurationProp) _duration = v;
                if (e->reply_userdata == TimeProp) _time = v;
            } else if (p->format == MPV_FORMAT_INT64) {
                const int v = int(*static_cast<std::int64_t*>(p->data));
                if (e->reply_userdata == WidthProp) _width = v;
                if (e->reply_userdata == HeightProp) _height = v;
            } else if (p->format == MPV_FORMAT_NODE && e->reply_userdata == TracksProp) {
                _hadSound = listsSoundTrack(*static_cast<mpv_node*>(p->data));
            }
            break;
        }
        case MPV_EVENT_END_FILE: {
            auto* end = static_cast<mpv_event_end_file*>(e->data);
            if (end->reason == MPV_END_FILE_REASON_ERROR) {
                failNow(events, classify(end->error), mpv().error_string(end->error));
                return false;
            }
            if (end->reason == MPV_END_FILE_REASON_EOF) reachedEnd = true;
            break;
        }
        default: break;
        }
    }
    return true;
}

void MpvDecoder::poll(std::vector<VideoEvent>& events, VideoFrame& frame) {
    if (_failed) return;
    if (!_startError.empty()) {
        failNow(events, VideoErrorCode::DecoderFailure, _startError);
        return;
    }
    if (_clocked) {
        clockedPoll(events, frame);
        return;
    }
    bool reachedEnd = false;
    if (!readEvents(events, reachedEnd, 0)) return;
    // While playing, mpv announces the end. Paused, it is read instead: a seek to the end while
    // paused sets it silently. (A read waits for mpv's core: not every frame of a playing movie,
    // and not before the first picture, where it could stall, see open().)
    if (_loaded) {
        int eof = _endAnnounced;
        const bool read = _framesSeen && _paused;
        if (!read || mpv().get_property(_mpv, "eof-reached", MPV_FORMAT_FLAG, &eof) >= 0) {
            if (eof && !_eof) reachedEnd = true;
            _eof = eof != 0;
        }
    }
    render(frame);
    if (_audioCheckDue && _framesSeen) {
        _audioCheckDue = false;
        noteAudioOutput();
    }
    if (_framesSeen && _readySent && !_firstFrameSent) {
        _firstFrameSent = true;
        events.push_back({VideoEventType::FirstFrameReady, VideoErrorCode::None, {}});
    }
    if (reachedEnd && _loaded) {
        noteAudioOutput();
        if (hasVideoTrack() && !_framesSeen) {
            failNow(events, VideoErrorCode::DecoderFailure, "the movie ended without a single picture");
            return;
        }
        _time = _duration;
        events.push_back({VideoEventType::FinishedPlaying, VideoErrorCode::None, {}});
    }
}

void MpvDecoder::noteAudioOutput() {
    // When no output of the list starts, mpv drops the sound track and plays the pictures on:
    // the movie goes on silently, which is worth one warning.
    char* aid = mpv().get_property_string(_mpv, "aid");
    char* ao = mpv().get_property_string(_mpv, "current-ao");
    bool hasTrack = aid && std::strcmp(aid, "no") != 0;
    bool hasOutput = ao && *ao;
    mpv().free(aid);
    mpv().free(ao);
    if (_hadSound && !hasTrack && !hasOutput && !_soundLost) {
        _soundLost = true;
        Console::logWarning("The movie's sound cannot play: none of the audio outputs '" + _request.audioOutput +
                            "' could be started.");
    }
}

bool MpvDecoder::hasVideoTrack() const {
    char* vid = mpv().get_property_string(_mpv, "vid");
    bool has = vid && std::strcmp(vid, "no") != 0;
    mpv().free(vid);
    return has;
}

double MpvDecoder::position() const {
    double pos = -1;
    if (mpv().get_property(_mpv, "time-pos", MPV_FORMAT_DOUBLE, &pos) < 0) return -1;
    return pos;
}

bool MpvDecoder::renderNew(VideoFrame& frame) {
    if (!_redraw->exchange(false)) return false;
    if (!(mpv().render_context_update(_render) & MPV_RENDER_UPDATE_FRAME)) return false;
    if (_width <= 0 || _height <= 0) {
        _redraw->store(true); // asked again once the size is known
        return false;
    }
    mpv_render_frame_info info{};
    mpv_render_param query{MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
    const bool fresh = mpv().render_context_get_info(_render, query) >= 0 &&
                       (info.flags & MPV_RENDER_FRAME_INFO_PRESENT) && !(info.flags & MPV_RENDER_FRAME_INFO_REDRAW);
    return drawInto(frame) && fresh;
}

bool MpvDecoder::awaitPicture(std::vector<VideoEvent>& events, VideoFrame& frame, double before) {
    const auto deadline = std::chrono::steady_clock::now() + PictureLimit;
    bool moved = !std::isnan(before) && before < 0;
    bool fresh = false;
    while (std::chrono::steady_clock::now() < deadline) {
        bool reachedEnd = false;
        if (!readEvents(events, reachedEnd, 0.001)) return false;
        if (!moved) moved = std::isnan(before) ? !_seeking : position() != before;
        // A redraw of the old picture may come first; only a new one counts.
        if (renderNew(frame)) fresh = true;
        if (moved && fresh) {
            _shownPts = std::max(0.0, position());
            return true;
        }
    }
    return false;
}

void MpvDecoder::clockedPoll(std::vector<VideoEvent>& events, VideoFrame& frame) {
    const Ticks now = frameNow();
    bool reachedEnd = false;
    if (!_loaded) {
        // Opening is waited for, so that a movie is ready on the frame after it was opened.
        const auto deadline = std::chrono::steady_clock::now() + OpenLimit;
        while (!_loaded) {
            if (!readEvents(events, reachedEnd, 0.01)) return;
            if (std::chrono::steady_clock::now() > deadline) {
                failNow(events, VideoErrorCode::DecoderFailure, "the movie did not open in time");
                return;
            }
        }
        if (hasVideoTrack()) {
            if (!awaitPicture(events, frame, -1)) {
                if (!_failed) failNow(events, VideoErrorCode::DecoderFailure, "the movie shows no picture");
                return;
            }
            double fps = 0;
            if (mpv().get_property(_mpv, "container-fps", MPV_FORMAT_DOUBLE, &fps) >= 0 && fps > 1) _frameSeconds = 1 / fps;
            _firstFrameSent = true;
            events.push_back({VideoEventType::FirstFrameReady, VideoErrorCode::None, {}});
        }
        _clock = 0;
        _lastTick = now;
        return;
    }
    if (!readEvents(events, reachedEnd, 0)) return;
    const Ticks end = secondsToTicks(_duration);
    if (_clockRunning && !_eof) _clock = std::min(end, _clock + (now - _lastTick));
    _lastTick = now;
    showClockPosition(events, frame);
    if (_failed) return;
    if (!_eof && _clock >= end) {
        _eof = true;
        events.push_back({VideoEventType::FinishedPlaying, VideoErrorCode::None, {}});
    }
}

void MpvDecoder::showClockPosition(std::vector<VideoEvent>& events, VideoFrame& frame) {
    if (_shownPts < 0) return; // no pictures
    const double target = ticksToSeconds(_clock);
    constexpr double eps = 1e-6;
    if (_seekPending || target < _shownPts - eps || target >= _shownPts + MaxSteps * _frameSeconds) {
        _seekPending = false;
        // The last picture starts one picture's time before the end.
        char at[48];
        std::snprintf(at, sizeof at, "%.6f", std::min(target, std::max(0.0, _duration - _frameSeconds)));
        const char* cmd[] = {"seek", at, "absolute+exact", nullptr};
        if (mpv().command(_mpv, cmd) < 0) return;
        _seeking = true;
        if (!awaitPicture(events, frame, std::nan(""))) {
            if (!_failed) failNow(events, VideoErrorCode::DecoderFailure, "the movie did not seek in time");
        }
        return;
    }
    while (_shownPts + _frameSeconds <= target + eps && _shownPts + _frameSeconds < _duration - eps) {
        const double before = _shownPts;
        const char* cmd[] = {"frame-step", nullptr};
        if (mpv().command(_mpv, cmd) < 0) return;
        if (!awaitPicture(events, frame, before)) {
            if (!_failed) failNow(events, VideoErrorCode::DecoderFailure, "the movie's next picture did not come in time");
            return;
        }
    }
}

void MpvDecoder::setProperty(const char* name, int format, void* value) {
    // Between the file's opening and its first picture drawn, a change waited for would stall
    // (see open()): it is queued instead, and mpv carries it out in order.
    const auto as = static_cast<mpv_format>(format);
    if (_loaded && !_framesSeen) mpv().set_property_async(_mpv, 0, name, as, value);
    else mpv().set_property(_mpv, name, as, value);
}

void MpvDecoder::play() {
    if (!_mpv || _failed) return;
    if (_clocked) {
        _clockRunning = true;
        _paused = false;
        return;
    }
    int no = 0;
    setProperty("pause", MPV_FORMAT_FLAG, &no);
    _paused = false;
}

void MpvDecoder::pause() {
    if (!_mpv || _failed) return;
    if (_clocked) {
        _clockRunning = false;
        _paused = true;
        return;
    }
    int yes = 1;
    setProperty("pause", MPV_FORMAT_FLAG, &yes);
    _paused = true;
}

void MpvDecoder::seek(double seconds) {
    if (!_mpv || _failed || !_loaded) return;
    if (_clocked) {
        // Carried out by the next poll: several seeks in one frame cost one, and a seek to
        // where the movie is (a seek bar held still) costs nothing.
        if (secondsToTicks(seconds) == _clock && !_eof) return;
        _clock = secondsToTicks(seconds);
        _eof = false;
        _seekPending = true;
        return;
    }
    char at[48];
    std::snprintf(at, sizeof at, "%.6f", seconds);
    const char* cmd[] = {"seek", at, "absolute+exact", nullptr};
    if (mpv().command(_mpv, cmd) >= 0) {
        // Until mpv reports the seek done, the position is where it was asked to go.
        _seeking = true;
        _seekTarget = seconds;
    }
}

double MpvDecoder::time() const {
    if (_clocked) return ticksToSeconds(_clock);
    // The sound may run a little past the last picture; the movie ends at its duration.
    double t = _seeking ? _seekTarget : _time;
    return _duration > 0 ? std::min(t, _duration) : t;
}

bool MpvDecoder::playing() const { return _loaded && !_failed && (_clocked ? _clockRunning : !_paused) && !_eof; }

void MpvDecoder::volume(float value) {
    if (!_mpv) return;
    double v = double(value) * 100.0;
    setProperty("volume", MPV_FORMAT_DOUBLE, &v);
}

} // namespace platform::media

namespace platform::media {

double MpvDecoder::volumeSetting() const {
    double v = 0;
    if (_mpv) mpv().get_property(_mpv, "volume", MPV_FORMAT_DOUBLE, &v);
    return v / 100.0;
}

std::string MpvDecoder::hardwareDecodingSetting() const {
    if (!_mpv) return {};
    char* s = mpv().get_property_string(_mpv, "hwdec");
    std::string out = s ? s : "";
    mpv().free(s);
    return out;
}

} // namespace platform::media
