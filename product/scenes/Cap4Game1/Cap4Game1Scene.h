#pragma once
// The arcade game of chapter 4, "cap4game1": the bee's meadow (Layouts/Cap4Game1.json, a row
// Layouts/Prefabs/MeadowRow.json per question), played by BeeMeadowGame.

#include "core/SceneManager.h"

inline constexpr const char* Cap4Game1Layout = "Cap4Game1";
inline constexpr const char* MeadowRowLayout = "Prefabs/MeadowRow";

void buildCap4Game1Scene(platform::Scene& scene);
platform::SceneAssets cap4Game1Assets();
