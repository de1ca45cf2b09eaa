#pragma once
// The "media_demo" scene: a movie with its sound and controls, and a sound clip.

#include "core/Scene.h"

void buildMediaDemo(platform::Scene& scene);
