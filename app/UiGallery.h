#pragma once
#include "core/Scene.h"

// "ui_gallery": one of each drawing facility (sorting layers, a mask, the grayscale material,
// lines, particles) and the UI widgets, for looking at and for the reference images.
void buildUiGallery(platform::Scene& scene);

// Pictures the gallery declares for background loading.
inline const std::vector<std::string> UiGalleryPictures{"Gallery/flower", "Gallery/stripes"};
