#include "gfx/PicturePreloader.h"

#include "core/Log.h"
#include "io/Resources.h"

#include <malloc.h>

namespace platform {

void PicturePreloader::preload(const SceneAssets& assets, std::atomic<float>& progress) {
    std::vector<std::pair<std::string, PixelImage>> decoded;
    const std::size_t total = assets.pictures.size();
    std::size_t done = 0;
    for (const auto& name : assets.pictures) {
        if (!Texture::isCached(name)) {
            if (auto file = Resources::resolveResource(name, {"png", "jpg", "jpeg"})) {
                PixelImage image = Texture::decodeFile(file->string());
                if (!image.empty()) decoded.emplace_back(name, std::move(image));
            } else {
                Console::logWarning("Picture not found: " + name);
            }
        }
        ++done;
        progress.store(float(done) / float(total));
    }
    std::lock_guard lock(_mutex);
    for (auto& d : decoded) _decoded.push_back(std::move(d));
}

void PicturePreloader::commit() {
    std::vector<std::pair<std::string, PixelImage>> decoded;
    {
        std::lock_guard lock(_mutex);
        decoded.swap(_decoded);
    }
    for (auto& [name, image] : decoded) Texture::addToCache(name, Texture::fromImage(std::move(image), name));
}

namespace {
// The pictures are large blocks in the middle of the heap: without a trim their pages would
// stay with the process.
void handBack(std::size_t released) {
    if (released > 0) malloc_trim(0);
}
} // namespace

void PicturePreloader::sceneBuilt() {
    handBack(Texture::releaseUnused());
}

void PicturePreloader::sweep(double now) {
    constexpr double Every = 0.5, UnusedFor = 1.0;
    if (now >= _lastSweep && now - _lastSweep < Every) return;
    _lastSweep = now;
    handBack(Texture::releaseUnused(now, UnusedFor));
}

} // namespace platform
