#pragma once
// The first scene the application loads: the product configuration and the start-up.

#include "core/Scene.h"

inline constexpr const char* StartupSceneName = "Startup";
// The product configuration file, relative to assets/Resources.
inline constexpr const char* ProductConfigResource = "ProductConfig.json";

void buildStartupScene(platform::Scene& scene);
