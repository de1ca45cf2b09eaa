#include "media/internal/AudioPreloader.h"

#include "media/AudioClip.h"
#include "media/internal/SoundDecoder.h"

namespace platform::media {

void AudioPreloader::preload(const SceneAssets& assets, std::atomic<float>& progress) {
    const std::size_t n = assets.sounds.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A missing or broken sound logs its warning here and is left out.
        auto clip = loadSoundResource(assets.sounds[i]);
        {
            std::lock_guard lock(_mutex);
            if (clip) _decoding[assets.sounds[i]] = std::move(clip);
        }
        float mine = float(i + 1) / float(n);
        float seen = progress.load();
        while (mine > seen && !progress.compare_exchange_weak(seen, mine)) {}
    }
}

void AudioPreloader::commit() {
    std::lock_guard lock(_mutex);
    // The previous scene's clips are released here (sources still holding them keep them).
    _ready = std::move(_decoding);
    _decoding.clear();
}

std::shared_ptr<AudioClip> AudioPreloader::take(std::string_view path) const {
    std::lock_guard lock(_mutex);
    auto it = _ready.find(path);
    return it == _ready.end() ? nullptr : it->second;
}

} // namespace platform::media
