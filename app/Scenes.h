#pragma once
#include "core/SceneManager.h"
#include "scenes/SceneNames.h"

// Every scene of the application is registered here, in one visible place.
void registerScenes(platform::SceneManager& scenes);

// The scene the application starts in.
inline constexpr const char* FirstScene = SceneNames::Startup;
