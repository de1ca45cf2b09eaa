#pragma once
// One rectangle of the area-drawing tool: its outline (a closed line and a trigger collider),
// a remove button at its lower-right corner and a text field at its centre holding its name.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "events/MouseEventType.h"
#include "interface/revista/areas/internal/DrawAreaSide.h"

#include <string>

namespace platform {
class Canvas;
class InputField;
class LineRenderer;
class SceneObject;
} // namespace platform

namespace KivUtils::Interface::VirtualRevista::Areas::Internal {

class DrawnArea : public platform::Component {
public:
    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::InputField> _metadataInputField;
    platform::Ref<platform::LineRenderer> _lineRenderer;
    platform::Ref<platform::SceneObject> _removeButton;
    std::string _metadata;
    platform::Event<DrawnArea&> OnDrawnAreaRemove;
    platform::Rect _areaRect; // x min, y min, width, height (world units; may be negative while dragged)

    // Right when the rectangle's x min is greater than 0.
    DrawAreaSide Side() const;
    // The name field's current text; setting it also writes the field.
    std::string Metadata() const;
    void Metadata(const std::string& value);
    platform::Rect AreaRect() const { return _areaRect; }
    void AreaRect(platform::Rect rect) { _areaRect = rect; }

    void UpdateLineRenderer();
    void UpdateRemoveButtonPosition();
    void UpdateMetadata(const std::string& value, bool updateInputFieldPosition);
    void MetadataValueChanged(const std::string& value);
    void RemoveDrawnArea(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

    // The same rectangle with a positive width and height.
    static platform::Rect normalised(platform::Rect rect);

protected:
    void start() override;
};

} // namespace KivUtils::Interface::VirtualRevista::Areas::Internal
