#pragma once
// Decodes a sound file to 16-bit interleaved samples (libsndfile). Safe on any thread.

#include "io/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AudioClip;
}

namespace platform::media {

struct DecodedSound {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;
};

// More than two channels are mixed down to stereo (what every device plays).
Result<DecodedSound> decodeSoundFile(const std::filesystem::path& file);

// A sound resource by path, decoded into a clip; a missing or undecodable one is logged as a
// warning naming `path` and gives nullptr. Safe on any thread.
std::shared_ptr<AudioClip> loadSoundResource(std::string_view path);
std::shared_ptr<AudioClip> loadSoundFile(const std::filesystem::path& file, const std::string& shownName);

// The extensions a sound resource may have, in the order they are tried.
const std::vector<std::string>& soundExtensions();

} // namespace platform::media
