#pragma once
// One clickable rectangle on a magazine spread: an invisible overlay (tinted while the pointer
// rests on it) and a collider over exactly its rectangle. It raises OnAreaOver (every frame
// from the one after the pointer entered), OnAreaExit and OnAreaClick with its name, unless
// OverrideMouseEvents; with CaptureEvents off it ignores the pointer altogether. In the global
// namespace, as authored scenes name it; it lives beside the area managers that create it.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "events/MouseEventType.h"
#include "interface/revista/areas/metadata/AreaRect.h"

#include <string>

namespace platform {
class SceneObject;
class SpriteRenderer;
} // namespace platform

class ClickablePageArea : public platform::Component {
public:
    // The overlay's texture: any plain picture at least width x 100 by height x 100 pixels.
    static constexpr const char* RECT_TEXTURE = "Draw/rect";

    const std::string& Metadata() const { return _metadata; }
    void Metadata(std::string value) { _metadata = std::move(value); }

    platform::Event<const std::string&> OnAreaClick;
    platform::Event<const std::string&> OnAreaOver;
    platform::Event<> OnAreaExit;

    bool OverrideMouseEvents = false;
    platform::Ref<platform::SpriteRenderer> AreaRenderer;
    platform::Color OverlayColorVector{0.25f, 0.25f, 0.25f, 0.25f};
    bool CaptureEvents = true;

    // Centres the object on the rectangle, adds the overlay and a collider of its size.
    void InitArea(const KivUtils::Interface::VirtualRevista::Areas::Metadata::AreaRect& rect,
                  std::string metadata);
    void ShowOverlay(bool show);
    void OnBookAreaClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;

private:
    std::string _metadata;
};
