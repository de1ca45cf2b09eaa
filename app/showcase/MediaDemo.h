#pragma once
// The "media_demo" scene: a movie with its sound and controls, and a sound clip. Its look is
// the layout Layouts/MediaDemo.json; the controller here binds to it by path.

#include "core/SceneManager.h"

inline constexpr const char* MediaDemoLayout = "MediaDemo";

void buildMediaDemo(platform::Scene& scene);
// What the demo's layout names, for its background load.
platform::SceneAssets mediaDemoAssets();
