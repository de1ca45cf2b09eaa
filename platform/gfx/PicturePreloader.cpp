/*
 * Fills the texture cache ahead of a scene and gives memory back afterwards. preload() decodes the
 * pictures not cached yet and appends them to _decoded under the mutex; commit() takes that list
 * and caches the textures. sceneBuilt() and sweep() release unused textures, then trim the heap if
 * anything was freed.
 */
#include "gfx/PicturePreloader.h"

#include "core/Log.h"
#include "io/Resources.h"

#include <malloc.h>

namespace platform {

void PicturePreloader::preload(const SceneAssets& assets, std::atomic<float>& progress) {
    std::vector<Decoded> decoded;
    const std::size_t total = assets.pictures.size();
    std::size_t done = 0;
    for (const auto& name : assets.pictures) {
        if (!Texture::isCached(name)) {
            if (auto file = Resources::resolveResource(name, {"png", "jpg", "jpeg"})) {
                PixelImage image = Texture::decodeFile(file->string());
                if (!image.empty()) decoded.push_back({name, file->string(), std::move(image)});
            } else {
                Console::logWarning("Picture not found: " + name);
            }
        }
        ++done;
        // Cached and missing names count too, so the last one brings this to 1; an empty list
        // leaves it untouched.
        progress.store(float(done) / float(total));
    }
    std::lock_guard lock(_mutex);
    for (auto& d : decoded) _decoded.push_back(std::move(d));
}

void PicturePreloader::commit() {
    std::vector<Decoded> decoded;
    {
        std::lock_guard lock(_mutex);
        // Emptied by the swap, so textures are made outside the lock.
        decoded.swap(_decoded);
    }
    for (auto& d : decoded) Texture::addToCache(d.name, Texture::fromFile(std::move(d.image), d.name, std::move(d.file)));
}

namespace {
// The pictures are large blocks in the middle of the heap: without a trim their pages would
// stay with the process.
void handBack(bool freed) {
    if (freed) malloc_trim(0);
}
} // namespace

void PicturePreloader::sceneBuilt() {
    handBack(Texture::releaseUnused() > 0);
}

void PicturePreloader::sweep(double now) {
    constexpr double Every = 0.5, UnusedFor = 1.0;
    bool freed = Texture::takeReleasedBytes() > 0;
    // With a last sweep at 10.0, 10.3 waits and 10.5 sweeps; a clock set back to 2.0 sweeps at
    // once.
    if (now < _lastSweep || now - _lastSweep >= Every) {
        _lastSweep = now;
        // The call stands first: after `freed ||` it would be skipped.
        freed = Texture::releaseUnused(now, UnusedFor) > 0 || freed;
    }
    handBack(freed);
}

} // namespace platform
