#pragma once
// A UI element that shows a video player's pictures in its rectangle: black while nothing
// plays, the picture fitted inside (letterboxed) or stretched over it. Its colour multiplies
// the picture, so a black colour hides the movie.

#include "core/Ref.h"
#include "gfx/Texture.h"
#include "ui/Graphic.h"

#include <cstdint>

namespace platform {

class VideoPlayer;

class VideoDisplay : public Graphic {
public:
    VideoPlayer* player() const { return _player.get(); }
    void player(VideoPlayer* player) { _player = Ref<VideoPlayer>(player); }
    bool preserveAspect = true;

    // The latest picture as a texture; null while nothing plays.
    const TexturePtr& texture();

    void drawGraphic(Renderer& renderer, float inheritedAlpha) override;

private:
    Ref<VideoPlayer> _player;
    TexturePtr _texture;
    std::uint64_t _serial = 0;
    TexturePtr _scaled; // the picture at the size it is drawn, when that is another one
    std::uint64_t _scaledSerial = 0;
};

} // namespace platform
