#pragma once
// Base of the overlay panels shown over a scene on request (the table of contents, the
// message box, the settings screen). A panel reports when it has closed.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"

namespace platform {
class Canvas;
}

namespace KivUtils::Interface::UI {

class InterfaceCanvasElement : public platform::Component {
public:
    platform::Event<InterfaceCanvasElement&> ElementClosed;
    // The panel's canvas on the same object, looked up when the panel is created.
    platform::Canvas* canvas() const { return _canvas.get(); }

    virtual void dispatchClosed() { ElementClosed.raise(*this); }
    // Shows the panel.
    virtual void Activate() = 0;
    // Hides the panel.
    virtual void closeMe() = 0;

protected:
    void awake() override;

private:
    platform::Ref<platform::Canvas> _canvas;
};

} // namespace KivUtils::Interface::UI
