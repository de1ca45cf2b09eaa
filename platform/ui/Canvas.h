#pragma once
// A canvas: the root of a tree of UI elements, drawn over the screen (overlay) or in a
// camera's view among the camera-space canvases. Overlay canvases sort by their sorting
// order; camera-space canvases by sorting layer, then order. A canvas inside another one
// draws with its parent unless it overrides the sorting.

#include "core/Component.h"
#include "core/Ref.h"
#include "gfx/Camera.h"
#include "gfx/Drawable.h"

#include <string>
#include <vector>

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component, public Drawable {
public:
    RenderMode renderMode() const { return _mode; }
    void renderMode(RenderMode m) { _mode = m; }
    Camera* worldCamera() const { return _camera.get(); }
    void worldCamera(Camera* camera) { _camera = camera; }
    const std::string& sortingLayerName() const { return _layer; }
    void sortingLayerName(std::string name) { _layer = std::move(name); }
    int sortingOrder() const { return _order; }
    void sortingOrder(int order) { _order = order; }
    bool overrideSorting() const { return _override; }
    void overrideSorting(bool value) { _override = value; }

    // Screen pixels per canvas unit (set by a CanvasScaler; 1 otherwise).
    float scaleFactor() const { return _scale; }
    void scaleFactor(float s) { _scale = s > 0 ? s : 1; }
    // Canvas units of the sprite pixels' reference (native sizes use it).
    float referencePixelsPerUnit() const { return 100; }

    bool isRootCanvas() const;
    // The root canvas of this tree (itself when it is one).
    Canvas& rootCanvas();
    // Pixel rectangle the canvas covers: its camera's viewport in camera space; as an
    // overlay, the screen rectangle (the main camera's viewport, or the whole output).
    Rect pixelRect() const;
    // Canvas units -> screen pixels (the canvas rectangle's centre is its origin).
    Affine2D canvasToScreen() const;
    RectTransform& rectTransform();

    // Sizes the canvas to the screen and runs the layout of its tree. Called before
    // drawing and before the event system hit-tests.
    void updateLayout();
    // Every canvas of the loaded scenes, bottom to top in drawing order.
    static std::vector<Canvas*> allInDrawingOrder();
    static void forceUpdateCanvases();

    SortKey sortKey() const override;
    void draw(DrawContext& context) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _camera;
    std::string _layer = "Default";
    int _order = 0;
    bool _override = false;
    float _scale = 1;
};

} // namespace platform
