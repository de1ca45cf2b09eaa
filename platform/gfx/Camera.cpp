/*
 * Keeps enabled cameras in a shared list and converts points between world, screen pixels and
 * viewport fractions. The conversions rest on pixelRect, which turns the normalised rect into
 * whole pixels for a given output size, worked out afresh on each call. Overloads without a size
 * use the current Application screen. The picture's screen rectangle comes from whichever camera
 * main() picks at that moment.
 */
#include "gfx/Camera.h"

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "gfx/ActiveList.h"
#include "system/Application.h"

#include <cmath>
#include <stdexcept>

namespace platform {

void Camera::onEnable() { ActiveList<Camera>::add(*this); }
void Camera::onDisable() { ActiveList<Camera>::remove(*this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    // The predicate also records the first camera it is offered, so one pass finds both the tagged
    // camera and the fallback, the one enabled earliest.
    Camera* tagged = ActiveList<Camera>::find([&first](Camera& c) {
        if (!first) first = &c;
        return c.sceneObject().tag() == "MainCamera";
    });
    return tagged ? tagged : first;
}

void Camera::orthographicSize(float halfHeight) {
    // Written as a negation so that NaN is refused too; the conversions divide by this size.
    if (!(halfHeight > 0)) throw std::invalid_argument("Camera orthographic size must be positive");
    _size = halfHeight;
}

void Camera::rect(Rect r) {
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    // Clamps the far edges, not the width and height: x -0.25 with width 1 becomes x 0 with width
    // 0.75.
    const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    _rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect Camera::pixelRect(int w, int h) const {
    float x0 = _rect.x * float(w), y0 = _rect.y * float(h);
    float x1 = (_rect.x + _rect.width) * float(w), y1 = (_rect.y + _rect.height) * float(h);
    if (_fixedAspect > 0 && x1 > x0 && y1 > y0) {
        const float width = x1 - x0, height = y1 - y0;
        // With aspect 1.5 in 1000 by 600 pixels, the width becomes 900 and x runs from 50 to 950.
        if (width > height * _fixedAspect) { // wider than the picture: bars left and right
            x0 += (width - height * _fixedAspect) / 2;
            x1 = x0 + height * _fixedAspect;
        } else {
            y0 += (height - width / _fixedAspect) / 2;
            y1 = y0 + width / _fixedAspect;
        }
    }
    // Rounding edges rather than sizes lets viewports that share an edge meet without gap or
    // overlap.
    x0 = std::round(x0), y0 = std::round(y0), x1 = std::round(x1), y1 = std::round(y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Camera::pixelRect() const { return pixelRect(Application::screenWidth(), Application::screenHeight()); }

Rect Camera::screenRect(int w, int h) {
    if (const Camera* c = main()) return c->pixelRect(w, h);
    return {0, 0, float(w), float(h)};
}

Rect Camera::screenRect() { return screenRect(Application::screenWidth(), Application::screenHeight()); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

int Camera::pixelWidth() const { return int(pixelRect().width); }
int Camera::pixelHeight() const { return int(pixelRect().height); }

Vec3 Camera::worldToScreenPoint(Vec3 world, int w, int h) const {
    const Rect vr = pixelRect(w, h);
    const Vec3 p = transform().position();
    // Pixels per world unit, taken from the height and used for x too: 1000 pixels at size 5 give
    // 100.
    const float ppu = vr.height / (2 * _size);
    return {vr.x + vr.width / 2 + (world.x - p.x) * ppu, vr.y + vr.height / 2 + (world.y - p.y) * ppu, world.z - p.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return worldToScreenPoint(world, Application::screenWidth(), Application::screenHeight());
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Rect vr = pixelRect();
    const Vec3 p = transform().position();
    if (vr.height <= 0) return {p.x, p.y, p.z + screen.z}; // a collapsed viewport shows only its centre
    const float ppu = vr.height / (2 * _size);
    return {p.x + (screen.x - vr.x - vr.width / 2) / ppu, p.y + (screen.y - vr.y - vr.height / 2) / ppu, p.z + screen.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    const Rect vr = pixelRect();
    return screenToWorldPoint({vr.x + v.x * vr.width, vr.y + v.y * vr.height, v.z});
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Rect vr = pixelRect();
    const Vec3 s = worldToScreenPoint(world);
    return {vr.width > 0 ? (s.x - vr.x) / vr.width : 0.5f, vr.height > 0 ? (s.y - vr.y) / vr.height : 0.5f, s.z};
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    // The given z is ignored; zero puts the origin on the camera's own plane.
    Vec3 origin = screenToWorldPoint({screen.x, screen.y, 0});
    return {origin, {0, 0, 1}};
}

} // namespace platform
