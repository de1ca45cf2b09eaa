/*
 * Builds clips from samples, files or resource names, and frees their memory. The loaders here end
 * in fromSamples, which checks the format before the private constructor runs. A sound that is not
 * found or not decoded gives a console warning and nullptr, while a bad format throws.
 */
#include "media/AudioClip.h"

#include "core/Log.h"
#include "io/Resources.h"
#include "media/MediaSystem.h"
#include "media/internal/AudioBackend.h"
#include "media/internal/AudioPreloader.h"
#include "media/internal/SoundDecoder.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {
// Atomic, so clips made on different threads get distinct ids. Counting starts at 1.
std::atomic<std::uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _samples(std::move(samples)),
      _id(nextClipId++) {
    // Integer division drops an incomplete last frame. 88200 samples in 2 channels are 44100
    // frames, which at 44100 Hz last 1 second.
    _frames = _channels > 0 ? std::int64_t(_samples.size()) / _channels : 0;
    _length = _frequency > 0 ? double(_frames) / _frequency : 0;
}

AudioClip::~AudioClip() { unload(); }

void AudioClip::unload() {
    if (!_loaded) return;
    // Makes a second call return early, such as the destructor's after an explicit unload.
    _loaded = false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::int16_t>().swap(_samples);
    // A clip may outlive the media system, and then there is no device copy to release.
    if (auto* m = MediaSystem::currentOrNull()) m->audio().releaseClip(_id);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int frequency,
                                                  std::vector<std::int16_t> samples) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("An audio clip has one or two channels");
    if (frequency <= 0) throw std::invalid_argument("An audio clip needs a positive frequency");
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file) {
    return media::loadSoundFile(file, file.string());
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view path) {
    // Without a media system or a preloaded clip, the sound is decoded from its file.
    if (auto* m = MediaSystem::currentOrNull())
        if (auto clip = m->preloader().take(path)) return clip;
    return media::loadSoundResource(path);
}

namespace media {

std::shared_ptr<AudioClip> loadSoundFile(const std::filesystem::path& file, const std::string& shownName) {
    auto decoded = decodeSoundFile(file);
    if (!decoded) {
        Console::logWarning("The sound '" + shownName + "' could not be decoded: " + decoded.error());
        return nullptr;
    }
    auto& d = decoded.value();
    return AudioClip::fromSamples(file.stem().string(), d.channels, d.frequency, std::move(d.samples));
}

std::shared_ptr<AudioClip> loadSoundResource(std::string_view path) {
    auto file = Resources::resolveResource(path, soundExtensions());
    if (!file) {
        Console::logWarning("The sound '" + std::string(path) + "' was not found in the resources.");
        return nullptr;
    }
    return loadSoundFile(*file, std::string(path));
}

} // namespace media

} // namespace platform
