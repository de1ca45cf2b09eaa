#pragma once
// A decoded sound: 16-bit interleaved samples with a name and a length in seconds.
// Clips are shared: every source playing one keeps it alive.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip {
public:
    // From the resources by path, with or without its extension (.wav, .ogg, .flac). A sound
    // the scene preloaded comes from the preloaded set. Missing or undecodable: a warning
    // naming it, and nullptr.
    static std::shared_ptr<AudioClip> load(std::string_view path);
    // From any file (its name without extension becomes the clip's name).
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file);
    // From samples already in memory; `samples` holds frames × channels values.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int frequency,
                                                  std::vector<std::int16_t> samples);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return _name; }
    double length() const { return _length; } // kept after unload
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    std::int64_t frames() const { return _frames; }
    std::uint64_t id() const { return _id; }

    // Frees the samples and the device's copy; sources playing the clip stop. Afterwards
    // the clip plays nothing.
    void unload();
    bool loaded() const { return _loaded; }
    const std::vector<std::int16_t>& samples() const { return _samples; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    std::string _name;
    int _channels = 1;
    int _frequency = 44100;
    std::int64_t _frames = 0;
    double _length = 0;
    std::vector<std::int16_t> _samples;
    std::uint64_t _id = 0;
    bool _loaded = true;
};

} // namespace platform
