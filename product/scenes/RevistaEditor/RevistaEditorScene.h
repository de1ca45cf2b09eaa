#pragma once
// The page-area tool "Revista_Editor" (kivapp --scene Revista_Editor): the layout
// Layouts/RevistaEditor.json, the drawn areas from Prefabs/RevistaDrawnArea, run by AreaEditor
// over the magazine that revista/Revista.json describes.

#include "core/SceneManager.h"

inline constexpr const char* RevistaEditorLayout = "RevistaEditor";
inline constexpr const char* RevistaDrawnAreaLayout = "Prefabs/RevistaDrawnArea";

void buildRevistaEditorScene(platform::Scene& scene);
platform::SceneAssets revistaEditorAssets();
