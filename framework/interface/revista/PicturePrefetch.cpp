/*
 * Runs one asynchronous decode for each wanted picture and keeps its future under the path until
 * take() collects it or want() drops it. Only the decoding runs on a worker; the texture is made
 * in take(), on the caller's thread.
 */
#include "interface/revista/PicturePrefetch.h"

#include "io/Resources.h"

#include <algorithm>

namespace KivUtils::Interface::VirtualRevista {

PicturePrefetch::~PicturePrefetch() {
    for (auto& [path, work] : _work)
        if (work.valid()) work.wait();
}

void PicturePrefetch::want(const std::vector<std::string>& paths) {
    for (auto it = _work.begin(); it != _work.end();) {
        if (std::find(paths.begin(), paths.end(), it->first) == paths.end()) {
            if (it->second.valid()) it->second.wait(); // a running decode cannot be stopped; it is short
            it = _work.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& path : paths) {
        // A decode already under way is kept, not started again, and a cached texture needs none.
        if (_work.contains(path) || platform::Texture::isCached(path)) continue;
        // The file is found here, on the main thread: a missing picture stays missing silently.
        auto file = platform::Resources::resolveResource(path, {"png", "jpg", "jpeg"});
        if (!file) continue;
        _work.emplace(path, std::async(std::launch::async, [name = file->string()] {
                          return platform::Texture::decodeFile(name);
                      }));
    }
}

platform::TexturePtr PicturePrefetch::take(const std::string& path) {
    auto it = _work.find(path);
    if (it == _work.end()) return nullptr;
    // Waits here if the decode is still running. A future gives its result once, so the entry goes
    // even when the image is empty.
    platform::PixelImage image = it->second.get();
    _work.erase(it);
    if (image.empty()) return nullptr;
    auto texture = platform::Texture::fromImage(std::move(image), path);
    platform::Texture::addToCache(path, texture);
    return texture;
}

} // namespace KivUtils::Interface::VirtualRevista
