#include "media/MediaSystem.h"

#include "core/Log.h"
#include "core/Ref.h"
#include "core/SceneManager.h"
#include "media/AudioMixerGroup.h"
#include "media/AudioSource.h"
#include "media/VideoPlayer.h"
#include "media/internal/AudioPreloader.h"
#include "media/internal/MpvDecoder.h"
#include "media/internal/MpvLibrary.h"
#include "media/internal/OpenAlAudio.h"
#include "media/internal/SimulatedAudio.h"
#include "media/internal/SimulatedVideoDecoder.h"

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {
MediaSystem* currentSystem = nullptr;
std::atomic<std::uint64_t> nextSerial{1};
} // namespace

struct MediaSystem::Impl {
    MediaSettings settings;
    std::unique_ptr<media::AudioBackend> audio;
    media::AudioPreloader preloader;
    SceneManager* scenes = nullptr;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<VideoPlayer>> players;
    std::uint64_t serial = nextSerial++;
    // The movie decoder's library, loading while the first scene starts, so that the first
    // movie does not wait for it; handed over to that movie's decoder.
    std::future<std::shared_ptr<const media::MpvLibrary>> decoderAhead;
};

MediaSystem::MediaSystem(MediaSettings settings, SceneManager* scenes) : _impl(std::make_unique<Impl>()) {
    _impl->settings = std::move(settings);
    if (!_impl->settings.simulated) {
        // One attempt only: OpenAL fixes its back-end list at the first call, so trying
        // again (or another device) cannot succeed where this failed.
        std::string why;
        if (_impl->settings.audioFollowsFrameClock) {
            _impl->audio = media::OpenAlAudio::openFrameClocked(why);
            if (!_impl->audio) Console::logWarning("No frame-clocked audio: " + why + "; sound follows real time.");
        }
        if (!_impl->audio) _impl->audio = media::OpenAlAudio::open(_impl->settings.audioDevice, why);
        if (!_impl->audio) Console::logWarning("No audio device: " + why + ". Sound is off for this run.");
    }
    if (!_impl->audio) {
        _impl->audio = std::make_unique<media::SimulatedAudio>();
        // No sound card: the movies have none either, and trying each of their outputs in
        // turn would hold every movie's start up.
        if (!_impl->settings.simulated) _impl->settings.movieAudioOutput = "null";
    }
    if (!_impl->settings.simulated) _impl->decoderAhead = media::MpvLibrary::loadAhead();
    _impl->scenes = scenes;
    if (scenes) scenes->addPreloader(&_impl->preloader);
    _previous = currentSystem;
    currentSystem = this;
}

MediaSystem::~MediaSystem() {
    shutdown();
    // Players and sources are gone with their scenes by now; drop what is left first.
    _impl->players.clear();
    _impl->sources.clear();
    if (currentSystem == this) currentSystem = _previous;
}

void MediaSystem::shutdown() {
    for (auto& p : _impl->players)
        if (auto* player = p.get()) player->close();
    _impl->decoderAhead = {}; // waits for a load still under way
    media::MpvDecoder::awaitEndings(); // the movies closed are gone before the program goes on to end
    if (_impl->scenes) {
        _impl->scenes->removePreloader(&_impl->preloader);
        _impl->scenes = nullptr;
    }
}

MediaSystem& MediaSystem::current() {
    if (!currentSystem) throw std::logic_error("No media system is running");
    return *currentSystem;
}

MediaSystem* MediaSystem::currentOrNull() { return currentSystem; }

const MediaSettings& MediaSystem::settings() const { return _impl->settings; }
void MediaSystem::movieAudioOutput(std::string outputs) { _impl->settings.movieAudioOutput = std::move(outputs); }
bool MediaSystem::audioSimulated() const { return _impl->audio->simulated(); }
bool MediaSystem::videoSimulated() const { return _impl->settings.simulated; }
std::string MediaSystem::audioBackendName() const { return _impl->audio->name(); }
std::uint64_t MediaSystem::serial() const { return _impl->serial; }
media::AudioBackend& MediaSystem::audio() { return *_impl->audio; }
media::AudioPreloader& MediaSystem::preloader() { return _impl->preloader; }

std::unique_ptr<media::VideoDecoder> MediaSystem::createVideoDecoder() {
    if (_impl->settings.simulated) return std::make_unique<media::SimulatedVideoDecoder>();
    auto decoder = std::make_unique<media::MpvDecoder>();
    // The decoder holds the library now (or knows why it could not); the last decoder to
    // close unloads it.
    _impl->decoderAhead = {};
    return decoder;
}

void MediaSystem::addSource(AudioSource& source) { _impl->sources.emplace_back(source); }
void MediaSystem::addVideoPlayer(VideoPlayer& player) { _impl->players.emplace_back(player); }

void MediaSystem::groupVolumeChanged(const AudioMixerGroup& group) {
    for (auto& s : _impl->sources)
        if (auto* source = s.get(); source && source->outputAudioMixerGroup().get() == &group) source->applyVolume();
}

void MediaSystem::afterUpdate() {
    _impl->audio->update();
    std::erase_if(_impl->sources, [](const Ref<AudioSource>& s) { return !s; });
    std::erase_if(_impl->players, [](const Ref<VideoPlayer>& p) { return !p; });
    // By index: a listener may add players while this runs.
    for (std::size_t i = 0; i < _impl->players.size(); ++i)
        if (auto* p = _impl->players[i].get()) p->poll();
}

} // namespace platform
