#pragma once
// The first scene the application loads ("Startup"): the product configuration, the start-up
// with the loading screen it hands to the navigator, and a camera. It draws nothing of its
// own, so it has no layout.

#include "core/Scene.h"

// The product configuration file, relative to assets/Resources.
inline constexpr const char* ProductConfigResource = "ProductConfig.json";

void buildStartupScene(platform::Scene& scene);
