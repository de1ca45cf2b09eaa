/*
 * Drives one decoder per opened movie and turns what it reports into events for listeners.
 * openVideo closes the old movie, resolves the path and starts a fresh decoder; nothing can be
 * played until poll, called once per frame by the media system, delivers ReadyToPlay. The same
 * poll lets the decoder update the frame. Closing drops decoder, picture and state together, and a
 * generation counter lets poll notice that a listener did so in the middle of its events.
 */
#include "media/VideoPlayer.h"

#include "core/Log.h"
#include "io/ConfinedPath.h"
#include "io/Paths.h"
#include "media/MediaSystem.h"
#include "media/internal/UnitRange.h"
#include "media/internal/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

const char* videoEventTypeName(VideoEventType type) {
    switch (type) {
    case VideoEventType::ReadyToPlay: return "ReadyToPlay";
    case VideoEventType::FirstFrameReady: return "FirstFrameReady";
    case VideoEventType::FinishedPlaying: return "FinishedPlaying";
    case VideoEventType::Error: return "Error";
    }
    return "Unknown";
}

const char* videoErrorCodeName(VideoErrorCode code) {
    switch (code) {
    case VideoErrorCode::None: return "None";
    case VideoErrorCode::InvalidPath: return "InvalidPath";
    case VideoErrorCode::FileNotFound: return "FileNotFound";
    case VideoErrorCode::UnreadableFile: return "UnreadableFile";
    case VideoErrorCode::DecoderFailure: return "DecoderFailure";
    case VideoErrorCode::AudioOutputFailure: return "AudioOutputFailure";
    }
    return "Unknown";
}

namespace {

// A closed movie leaves tens of MB of its decoder's buffers free inside the allocator's
// pools, which glibc keeps resident; handing them back keeps the screens after a movie small.
void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

struct Resolved {
    std::string target;
    bool localFile = true;
    std::string error; // why the path may not be opened
};

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Turns a path into what the decoder is given, or fills in error, in which case the target must
// not be opened. The three relative kinds go through confinedPath with their own root folder;
// absolute paths and addresses are checked here.
Resolved resolve(VideoPathKind kind, const std::string& path) {
    Resolved r;
    auto below = [&](const std::filesystem::path& root) {
        auto p = confinedPath(root, path);
        if (p) r.target = p.value().string();
        else r.error = p.error();
    };
    switch (kind) {
    case VideoPathKind::AbsolutePathOrUrl: {
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (startsWith(lower, "http://") || startsWith(lower, "https://")) {
            r.target = path;
            r.localFile = false;
        } else if (startsWith(lower, "file://")) {
            r.target = path.substr(7);
        } else {
            r.target = path;
        }
        // Only plain files and web addresses: the decoder's other protocols (devices,
        // filter graphs, other programs' output) are not for content paths.
        if (r.localFile && (r.target.empty() || r.target.front() != '/' || r.target.find('\0') != std::string::npos))
            r.error = "'" + path + "' is neither an absolute file path nor an http(s) address";
        break;
    }
    case VideoPathKind::RelativeToStreamingAssets: below(Paths::streamingAssetsFolder()); break;
    case VideoPathKind::RelativeToDataFolder: below(Paths::assetsRoot()); break;
    case VideoPathKind::RelativeToProjectFolder: below(Paths::assetsRoot().parent_path()); break;
    }
    return r;
}

} // namespace

// No matching removal is needed: the media system holds a Ref and erases the entry once the player
// is gone. A player built while no system runs is not registered later.
VideoPlayer::VideoPlayer() {
    if (auto* m = MediaSystem::currentOrNull()) m->addVideoPlayer(*this);
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::onDestroy() {
    const bool hadMovie = _decoder != nullptr;
    _decoder.reset();
    _frame.clear();
    if (hadMovie) releaseFreedMemory();
}

bool VideoPlayer::openVideo(VideoPathKind kind, const std::string& path, bool autoStart) {
    close();
    Resolved r = resolve(kind, path);
    if (!r.error.empty()) {
        Console::logError("The movie cannot be opened: " + r.error, this);
        // Reported like every other failure: as an event on the next media step.
        _pendingInvalid = true;
        return false;
    }
    _decoder = MediaSystem::current().createVideoDecoder();
    _target = r.target;
    media::VideoOpen request;
    request.target = r.target;
    request.localFile = r.localFile;
    request.autoStart = autoStart;
    request.decoding = _decoding;
    request.audioOutput = MediaSystem::current().settings().movieAudioOutput;
    request.volume = _volume;
    request.frameClocked = MediaSystem::current().settings().frameClockedMovies;
    _decoder->open(request);
    return true;
}

// Also runs at the start of every open and after an error. Volume and decoding choice are left
// alone, so they carry over to the next movie.
void VideoPlayer::close() {
    ++_generation;
    const bool hadMovie = _decoder != nullptr;
    _decoder.reset();
    _frame.clear();
    if (hadMovie) releaseFreedMemory();
    _target.clear();
    _ready = false;
    _finished = false;
    _pendingInvalid = false;
}

void VideoPlayer::play() {
    if (!_ready) return;
    // A finished movie rewinds first; clearing the flag keeps a later pause and play from
    // rewinding again.
    if (_finished) {
        _decoder->seek(0);
        _finished = false;
    }
    _decoder->play();
}

void VideoPlayer::pause() {
    if (_ready) _decoder->pause();
}

void VideoPlayer::stop() {
    if (!_ready) return;
    _decoder->pause();
    _decoder->seek(0);
    _finished = false;
}

void VideoPlayer::seek(double seconds) {
    if (!_ready) return;
    // NaN would pass straight through clamp, so it and the infinities go to the start.
    if (!std::isfinite(seconds)) seconds = 0;
    double d = _decoder->duration();
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires.
    // With a duration of 90, 120 becomes 90 and -5 becomes 0; only a target before the end clears
    // the finished flag.
    seconds = std::clamp(seconds, 0.0, std::max(0.0, d));
    _decoder->seek(seconds);
    if (seconds < d) _finished = false;
}

double VideoPlayer::currentTime() const { return _ready ? _decoder->time() : 0.0; }
double VideoPlayer::duration() const { return _ready ? _decoder->duration() : 0.0; }
bool VideoPlayer::isPlaying() const { return _ready && _decoder->playing(); }

void VideoPlayer::volume(float value) {
    _volume = media::toUnitRange(value);
    // Without a decoder the value is just stored, and openVideo passes it on in the request.
    if (_decoder) _decoder->volume(_volume);
}

void VideoPlayer::fail(VideoErrorCode code, const std::string& detail) {
    Console::logWarning(std::string("The movie '") + (_target.empty() ? "?" : _target) + "' failed: " +
                            videoErrorCodeName(code) + (detail.empty() ? "" : " (" + detail + ")"),
                        this);
}

void VideoPlayer::poll() {
    std::vector<media::VideoEvent> happened;
    // A refused path left no decoder to report it, so the event is made up here. The flag drops
    // first, so it is raised once.
    if (_pendingInvalid) {
        _pendingInvalid = false;
        happened.push_back({VideoEventType::Error, VideoErrorCode::InvalidPath, {}});
    } else if (_decoder) {
        _decoder->poll(happened, _frame);
    }
    // Taken before any listener runs, to compare with after each event.
    const std::uint64_t generation = _generation;
    for (auto& e : happened) {
        switch (e.type) {
        // Set before the event is raised, so a listener can call play or seek from within
        // ReadyToPlay.
        case VideoEventType::ReadyToPlay: _ready = true; break;
        case VideoEventType::FinishedPlaying: _finished = true; break;
        case VideoEventType::Error:
            // openVideo already logged a refused path. Other errors are logged before close, which
            // empties the target named in the message.
            if (e.error != VideoErrorCode::InvalidPath) fail(e.error, e.detail);
            // The movie is over: nothing stays open after an error.
            close();
            break;
        case VideoEventType::FirstFrameReady: break;
        }
        auto alive = lifeToken(); // a listener may destroy this player at once
        events.raise(*this, e.type, e.error);
        // Once the token says the player is gone, no member may be touched, not even _generation
        // in the test below.
        if (!alive->alive) return;
        // After an error, or a listener that closed or reopened the player, the rest is stale.
        if (e.type == VideoEventType::Error || _generation != generation) break;
    }
}

} // namespace platform
