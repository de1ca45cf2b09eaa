/*
 * Keeps the parts of one rectangle in the area-drawing tool in step with it: outline, collider,
 * remove button and name field. The rectangle may have a negative width or height, so whatever
 * needs a true corner or size works on a normalised copy. The name lives in the input field when
 * there is one and in a member otherwise, with typing copied from the field to the member. Removal
 * tells the subscribers first and then destroys the object.
 */
#include "interface/revista/areas/internal/DrawnArea.h"

#include "common/KIVCam.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "events/MouseEventSystem.h"
#include "gfx/Camera.h"
#include "gfx/LineRenderer.h"
#include "physics/BoxCollider2D.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

#include <cmath>

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

using Events::MouseEventSystem;
using Events::MouseEventType;

namespace {
// The camera attached to the KIVCam instance wins over the main camera. UpdateMetadata checks the
// result for null before placing the field.
platform::Camera* toolCamera() {
    if (auto* cam = Common::KIVCam::Instance())
        if (cam->attachedCamera) return cam->attachedCamera.get();
    return platform::Camera::main();
}
} // namespace

// Moves the origin to the lowest corner and makes both sizes positive while covering the same
// ground: x 5, width -2 becomes x 3, width 2.
platform::Rect DrawnArea::normalised(platform::Rect r) {
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

// The two pages meet at x = 0; a rectangle whose x is exactly 0 counts as left.
DrawAreaSide DrawnArea::Side() const {
    return _areaRect.x > 0 ? DrawAreaSide::Right : DrawAreaSide::Left;
}

std::string DrawnArea::Metadata() const {
    return _metadataInputField ? _metadataInputField->text() : _metadata;
}

void DrawnArea::Metadata(const std::string& value) {
    _metadata = value;
    if (_metadataInputField) _metadataInputField->text(value);
}

// The canvas gets its camera before the last call, which places the name field through that
// canvas. That call also copies the field's text into the member, so a text already in the field
// becomes the name.
void DrawnArea::start() {
    if (_removeButton)
        _removeButton->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
            this, &DrawnArea::RemoveDrawnArea);
    if (_canvas) _canvas->worldCamera(toolCamera());
    if (_metadataInputField)
        _metadataInputField->onValueChanged.subscribe(this, &DrawnArea::MetadataValueChanged);
    UpdateLineRenderer();
    UpdateRemoveButtonPosition();
    UpdateMetadata(Metadata(), true);
}

void DrawnArea::UpdateLineRenderer() {
    const platform::Rect r = _areaRect;
    if (_lineRenderer) {
        // The first corner is repeated as the fifth point to close the outline. The raw rectangle
        // will do here, since negative sizes trace the same four edges.
        _lineRenderer->useWorldSpace(true);
        _lineRenderer->setPositions({{r.x, r.y, 0},
                                     {r.x, r.y + r.height, 0},
                                     {r.x + r.width, r.y + r.height, 0},
                                     {r.x + r.width, r.y, 0},
                                     {r.x, r.y, 0}});
    }
    const platform::Rect n = normalised(r);
    auto& collider = sceneObject().getOrAddComponent<platform::BoxCollider2D>();
    collider.size({n.width, n.height});
    // The collider sits on the object: its offset puts it over the rectangle wherever that is.
    const platform::Vec3 at = transform().position();
    // With the object at (1, 1) and a rectangle at (3, 3) of size 2 x 4, the centre is (4, 5) and
    // the offset (3, 4).
    collider.offset({n.x + n.width / 2 - at.x, n.y + n.height / 2 - at.y});
    collider.isTrigger(true);
}

void DrawnArea::UpdateRemoveButtonPosition() {
    if (_removeButton) {
        const platform::Rect n = normalised(_areaRect);
        // The normalised copy keeps the button at the corner of highest x and lowest y, whichever
        // way the rectangle was drawn.
        _removeButton->transform().position({n.x + n.width, n.y, 0});
    }
}

// Without an input field nothing happens, and the value is not stored either.
void DrawnArea::UpdateMetadata(const std::string& value, bool updateInputFieldPosition) {
    if (!_metadataInputField) return;
    _metadata = value;
    if (!updateInputFieldPosition) return;
    platform::Camera* camera = toolCamera();
    platform::Canvas* canvas = _canvas.get();
    if (!camera || !canvas) return;
    const platform::Rect r = _areaRect;
    const platform::Vec3 screen = camera->worldToScreenPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    // The screen point in canvas units from the canvas's centre (the field is anchored there),
    // so that the field sits on the rectangle at any window size.
    const platform::Rect pixels = canvas->pixelRect();
    const float scale = canvas->scaleFactor();
    // For an 800 x 600 canvas at the origin with scale 2, screen point (700, 400) becomes ((700 -
    // 400) / 2, (400 - 300) / 2) = (150, 50).
    const platform::Vec2 anchored{(screen.x - pixels.x - pixels.width / 2) / scale,
                                  (screen.y - pixels.y - pixels.height / 2) / scale};
    if (auto* rect = _metadataInputField->sceneObject().getComponent<platform::RectTransform>())
        rect->anchoredPosition(anchored);
}

void DrawnArea::MetadataValueChanged(const std::string& value) {
    // The text came from the field itself, so it is stored and the field stays where it is.
    UpdateMetadata(value, false);
}

void DrawnArea::RemoveDrawnArea(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // Raised while the area is still whole, so handlers can read its name and rectangle and drop
    // their pointers to it before it is destroyed.
    OnDrawnAreaRemove.raise(*this);
    sceneObject().setActive(false);
    platform::destroy(sceneObject());
}

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
