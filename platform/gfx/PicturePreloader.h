#pragma once
// Decodes a scene's declared pictures on the loading worker thread and turns them into
// cached textures in commit() on the main thread, so Texture::load finds them at once.

#include "core/SceneManager.h"
#include "gfx/Texture.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class PicturePreloader : public ScenePreloader {
public:
    void preload(const SceneAssets& assets, std::atomic<float>& progress) override;
    void commit() override;

private:
    std::mutex _mutex;
    std::vector<std::pair<std::string, PixelImage>> _decoded;
};

} // namespace platform
