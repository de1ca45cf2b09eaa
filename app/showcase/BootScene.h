#pragma once
#include "core/Scene.h"

// The first scene: proves the frame loop until the product's own start-up scene exists.
void buildBootScene(platform::Scene& scene);
