#pragma once
// The UI part of the gallery scene: one of each widget, a text mesh, Romanian letters.

namespace platform {
class Scene;
namespace ui {
void buildUiGalleryWidgets(Scene& scene);
}
} // namespace platform
