#pragma once
// The product's loading screen (Layouts/Prefabs/LoadingScreen.json) as the template the
// navigator instantiates for every scene change; each instance carries a LoadingScreen.

#include "core/Template.h"

inline constexpr const char* LoadingScreenLayout = "Prefabs/LoadingScreen";

platform::Template loadingScreenPrefab();
