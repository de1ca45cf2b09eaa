#pragma once
// The magazine "Revista": the layout Layouts/Revista.json run by the framework's VirtualRevista
// over the magazine that revista/Revista.json describes, with the clickable page areas of
// revista/areas/Page<N>.json (AreaLoader); home (the button or Escape) is the main interface.

#include "core/SceneManager.h"

inline constexpr const char* RevistaLayout = "Revista";
inline constexpr const char* RevistaEntryLayout = "Prefabs/RevistaEntry";

void buildRevistaScene(platform::Scene& scene);
// The layouts' pictures and the first spread's detail pictures, for the background load.
platform::SceneAssets revistaSceneAssets();
