// The UI widgets of the "ui_gallery" scene; the drawing part calls this hook last.

#include "core/Scene.h"
#include "ui/Gallery.h"

void addUiGalleryWidgets(platform::Scene& scene) { platform::ui::buildUiGalleryWidgets(scene); }
