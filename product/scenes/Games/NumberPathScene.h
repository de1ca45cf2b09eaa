#pragma once
// The ladybug's way (cap1game1): the layout Layouts/cap1game1.json with its board built from
// Layouts/Prefabs/Games/NumberCell, run by NumberPathGame; the close button and Escape go back
// to the chapter screen.

#include "core/SceneManager.h"
#include "scenes/SceneNames.h"

inline constexpr const char* NumberPathScene = SceneNames::Cap1Game1;
inline constexpr const char* NumberCellLayout = "Prefabs/Games/NumberCell";

void buildNumberPathScene(platform::Scene& scene);
platform::SceneAssets numberPathSceneAssets();
