#pragma once
// Decodes a scene's declared pictures on the loading worker thread and turns them into
// cached textures in commit() on the main thread, so Texture::load finds them at once.
// Once a scene is built, the pictures nothing holds any more (the old scene's, those a
// scene declared but did not use) leave the cache and their memory goes back; within a
// scene, those nothing has held for a second (a closed panel's, the loading screen's once
// it has gone).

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
    void sceneBuilt() override;
    // Once a frame, `now` in unscaled seconds.
    void sweep(double now);

private:
    std::mutex _mutex;
    std::vector<std::pair<std::string, PixelImage>> _decoded;
    double _lastSweep = 0;
};

} // namespace platform
