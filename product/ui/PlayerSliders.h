#pragma once
// The pictures the players' sliders wear (the layout's slider kind has colours only): a track
// with round ends, a fill round on its left whose square end sits under the knob, and the knob.
// Shared by the movie player and the song screen, so that both bars look alike.

#include <string>
#include <vector>

namespace platform {
class Button;
class SceneObject;
class Slider;
} // namespace platform

struct SliderPictures {
    const char* track;
    const char* fill;
    const char* knob;
    float cap; // picture pixels of a round end, kept when the picture is stretched
};
inline constexpr SliderPictures SeekPictures{"Player/seek_track", "Player/seek_fill", "Player/seek_knob", 14};
inline constexpr SliderPictures VolumePictures{"Player/volume_track", "Player/volume_fill",
                                               "Player/volume_knob", 12};

// Dresses the slider at `path` below `root`; `layout` names the file in the messages about
// a missing picture.
void dressSlider(platform::SceneObject& root, const std::string& path, const SliderPictures& pictures,
                 const std::string& layout);
// Every picture of both sliders, for a scene's loading thread.
std::vector<std::string> playerSliderPictures();

// The players' control bar ("Canvas/ButtonFrame": Play, Pause, Stop, SeekBar, Volume), bound by
// path with both sliders dressed; a missing part is logged with `layout` and left null.
struct ControlBar {
    platform::Button* play = nullptr;
    platform::Button* pause = nullptr;
    platform::Button* stop = nullptr;
    platform::Slider* seekBar = nullptr;
    platform::Slider* volume = nullptr;
};
ControlBar bindControlBar(platform::SceneObject& root, const std::string& layout);
