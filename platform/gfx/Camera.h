#pragma once
// The orthographic camera of the 2D scenes: its object's position is the view centre,
// `orthographicSize` half the view height in world units, and `rect` the viewport in
// normalised screen coordinates (letterboxing). Screen points are pixels, lower-left origin.
//
// The main camera's viewport is the screen rectangle of the whole picture: the world is
// drawn inside it, overlay canvases lay themselves out in it and take pointer positions
// only inside it, and the output outside it (the bars) is black.

#include "core/Component.h"
#include "core/Math.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    // The enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none.
    static Camera* main();
    static Camera* current() { return main(); }

    float orthographicSize() const { return _size; }
    void orthographicSize(float halfHeight); // must be positive (throws std::invalid_argument)
    Color backgroundColor() const { return _background; }
    void backgroundColor(Color c) { _background = c; }
    // Viewport in normalised screen coordinates, clamped to the screen.
    Rect rect() const { return _rect; }
    void rect(Rect normalised);
    // 0 (the default): the viewport is `rect`. Positive: the largest rectangle of this aspect
    // (width / height) centred in `rect`, worked out for the output of the moment, so that
    // every window size shows the same picture, with bars beside or above it.
    float fixedAspect() const { return _fixedAspect; }
    void fixedAspect(float widthOverHeight) { _fixedAspect = widthOverHeight > 0 ? widthOverHeight : 0; }
    int depth() const { return _depth; }
    void depth(int d) { _depth = d; }

    // The viewport in pixels of the current screen (Application::screenWidth/Height); its
    // edges are whole pixels, so the picture and the bars meet on a pixel boundary.
    Rect pixelRect() const;
    float aspect() const; // viewport width / height
    int pixelWidth() const;
    int pixelHeight() const;

    // z of a screen point is the distance in front of the camera; world z comes back as
    // the camera's z plus that distance.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const; // z: distance in front of the camera
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    // A ray from the camera plane through the screen point, looking into the scene (+z).
    Ray screenPointToRay(Vec3 screen) const;

    // The same conversions for an explicit output size (drawing into a target).
    Vec3 worldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const;
    Rect pixelRect(int screenWidth, int screenHeight) const;

    // The screen rectangle: the main camera's viewport, or the whole output without a camera.
    static Rect screenRect();
    static Rect screenRect(int screenWidth, int screenHeight);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float _size = 5;
    Color _background{0.192f, 0.302f, 0.475f, 1};
    Rect _rect{0, 0, 1, 1};
    float _fixedAspect = 0;
    int _depth = -1;
};

} // namespace platform
