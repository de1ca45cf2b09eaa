#pragma once
// Decodes the sounds a scene declares on the background-load worker; the clips are handed
// over on the main thread when the scene swaps in and serve AudioClip::load for that scene.

#include "core/SceneManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {
class AudioClip;
}

namespace platform::media {

class AudioPreloader final : public ScenePreloader {
public:
    void preload(const SceneAssets& assets, std::atomic<float>& progress) override;
    void commit() override;
    // The preloaded clip for `path`, or nullptr.
    std::shared_ptr<AudioClip> take(std::string_view path) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _decoding; // worker side
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _ready;    // the current scene's
};

} // namespace platform::media
