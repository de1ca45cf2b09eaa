#pragma once
// What the magazine scene adds around its viewer: Escape closes the detail view or the table
// of contents, else goes home; the arrow keys turn spreads while nothing covers them and the
// page number is not being typed; the scene's pointer processor rests while the table of
// contents is open (its entries lie over the pointer areas) and comes back two frames after it
// closed; the page number hides while a detail view covers the spread; the hover preview shows
// over the page the pointer is not on.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Routine.h"

#include <string>

namespace platform {
class InputField;
class SceneObject;
} // namespace platform

namespace KivUtils::Interface::VirtualRevista {
class VirtualRevista;
}

class RevistaControls : public platform::Component {
public:
    static constexpr float PREVIEW_X = 2.4f; // the middle of a page
    static constexpr float PREVIEW_Y = 0.3f;

    platform::Ref<KivUtils::Interface::VirtualRevista::VirtualRevista> viewer;
    platform::Ref<platform::SceneObject> pageBar;
    std::string homeScene;

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void contentShown(bool shown);
    void detailShown(bool shown);
    platform::Routine pointerBack();
    bool contentOpen() const;

    bool _pointerRests = false;
};
