#pragma once
// The table of contents: a panel that opens over the scene and closes with its close button.

#include "interface/ui/InterfaceCanvasElement.h"

namespace platform {
class Button;
}

namespace KivUtils::Interface::UI {

class CuprinsCanvas : public InterfaceCanvasElement {
public:
    // Seconds between hiding the panel and reporting it closed.
    static constexpr double CLOSE_DELAY = 0.1;

    platform::Ref<platform::Button> closeButton;

    // Sprites under the panel stop reacting (the panel uses the UI's own input); then it shows.
    void Activate() override;
    // Hides the panel and reports it closed 0.1 s later; a closed panel ignores it.
    void closeMe() override;

protected:
    void start() override;
};

} // namespace KivUtils::Interface::UI
