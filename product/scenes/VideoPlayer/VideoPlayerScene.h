#pragma once
// The scene "VideoPlayer": every movie of the product plays here (logo, intro, lessons,
// outros). Its look is the layout Layouts/VideoPlayer.json; the framework's FullscreenPlayer
// drives it, bound here by path.

#include "core/SceneManager.h"

inline constexpr const char* VideoPlayerLayout = "VideoPlayer";

void buildVideoPlayerScene(platform::Scene& scene);
// What its layout names, for the background load.
platform::SceneAssets videoPlayerSceneAssets();
