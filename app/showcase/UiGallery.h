#pragma once
// "ui_gallery": one of each drawing facility (sorting layers, a mask, the grayscale material,
// lines, particles) and the UI widgets, for looking at and for the reference images. Its look
// is the layout Layouts/UiGallery.json; the code adds what a layout cannot say (a gradient).

#include "core/SceneManager.h"

inline constexpr const char* UiGalleryLayout = "UiGallery";

void buildUiGallery(platform::Scene& scene);
// What the gallery's layout names, for its background load.
platform::SceneAssets uiGalleryAssets();
