#pragma once
// The difficulty selector ("DifficultySelector"): the layout Layouts/DifficultySelector.json
// with its two level tiles, chosen by pointer or keys; Escape goes back to the chapter screen.

#include "core/SceneManager.h"

inline constexpr const char* DifficultySelectorLayout = "DifficultySelector";

void buildDifficultySelectorScene(platform::Scene& scene);
platform::SceneAssets difficultySelectorAssets();
