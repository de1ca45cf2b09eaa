#pragma once
// The first scene the application loads ("Startup"): the product configuration and the
// start-up. It draws nothing, so it has no layout.

#include "core/Scene.h"

// The product configuration file, relative to assets/Resources.
inline constexpr const char* ProductConfigResource = "ProductConfig.json";

void buildStartupScene(platform::Scene& scene);
