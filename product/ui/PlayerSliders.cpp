/*
 * Binds the player's buttons and sliders by path and puts pictures on the sliders' parts.
 * bindControlBar passes each slider to dressSlider, which finds track, fill and knob below it and
 * lets dress load and apply one picture to each. A part that is missing is skipped and the others
 * are still dressed.
 */
#include "ui/PlayerSliders.h"

#include "core/Log.h"
#include "gfx/Sprite.h"
#include "layout/Bind.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Slider.h"

using namespace platform;

namespace {
void dress(Image* image, const char* picture, Sprite::Border border, bool keepAspect,
           const std::string& layout) {
    if (!image) return;
    SpritePtr sprite = Sprite::load(picture);
    if (!sprite) {
        Console::logError("Layouts/" + layout + ".json: missing picture '" + picture + "'");
        return;
    }
    // The border goes on the loaded sprite, not on the image, so it must suit each user of that
    // picture.
    sprite->border(border);
    image->sprite(sprite);
    image->color(Color::white());
    image->preserveAspect = keepAspect;
}
} // namespace

void dressSlider(SceneObject& root, const std::string& path, const SliderPictures& p,
                 const std::string& layout) {
    if (!platform::bind<Slider>(root, path)) return;
    // Seek's cap of 14 keeps both ends of the track unstretched, but only the round left end of
    // the fill.
    dress(platform::bind<Image>(root, path + "/Background"), p.track, {p.cap, 0, p.cap, 0}, false, layout);
    dress(platform::bind<Image>(root, path + "/Fill Area/Fill"), p.fill, {p.cap, 0, 0, 0}, false, layout);
    dress(platform::bind<Image>(root, path + "/Handle Slide Area/Handle"), p.knob, {}, true, layout);
}

std::vector<std::string> playerSliderPictures() {
    std::vector<std::string> out;
    for (const auto& p : {SeekPictures, VolumePictures})
        for (const char* picture : {p.track, p.fill, p.knob})
            out.emplace_back(picture);
    return out;
}

ControlBar bindControlBar(SceneObject& root, const std::string& layout) {
    const std::string bar = "Canvas/ButtonFrame/";
    // The values follow the field order of ControlBar; swapping two buttons would still compile.
    ControlBar c{platform::bind<Button>(root, bar + "Play"), platform::bind<Button>(root, bar + "Pause"),
                 platform::bind<Button>(root, bar + "Stop"), platform::bind<Slider>(root, bar + "SeekBar"),
                 platform::bind<Slider>(root, bar + "Volume")};
    dressSlider(root, bar + "SeekBar", SeekPictures, layout);
    dressSlider(root, bar + "Volume", VolumePictures, layout);
    return c;
}
