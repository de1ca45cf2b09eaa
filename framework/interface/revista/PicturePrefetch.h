#pragma once
// Decodes, on worker threads, the pictures the magazine viewer is about to ask for (those the
// next turn in the same direction brings into its window), so that the turn itself finds them
// decoded. The viewer still loads them itself, synchronously, when it turns: take() hands over a
// finished (or waits for a running) decode of exactly that picture, and otherwise the viewer
// decodes as it would have. Pictures no longer wanted are dropped, so at most one turn's worth of
// pictures waits here beside the window.

#include "gfx/Texture.h"

#include <future>
#include <map>
#include <string>
#include <vector>

namespace KivUtils::Interface::VirtualRevista {

class PicturePrefetch {
public:
    PicturePrefetch() = default;
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;
    ~PicturePrefetch();

    // Resource paths to have decoded; what is neither in the list nor already cached is dropped.
    void want(const std::vector<std::string>& paths);
    // The decoded picture of `path` as a cached texture, or none when it was not asked for.
    platform::TexturePtr take(const std::string& path);
    std::size_t pending() const { return _work.size(); }

private:
    std::map<std::string, std::future<platform::PixelImage>> _work;
};

} // namespace KivUtils::Interface::VirtualRevista
