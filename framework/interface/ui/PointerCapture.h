#pragma once
// The scene's switch for pointer events on clickable sprites (the mouse event processor's
// event capture), as the loading screen and the overlay panels use it: off while they cover
// the view or wait for an answer, on again afterwards.

namespace platform {
class Component;
}

namespace KivUtils::Interface::UI {

class PointerCapture {
public:
    // The current scene's processor, or none; asking creates nothing.
    static platform::Component* processor();
    static bool processorExists() { return processor() != nullptr; }
    // True without a processor (a new one starts capturing).
    static bool captureEvents();
    // Creates the processor when the scene has none.
    static void captureEvents(bool on);

    // Until the processor exists, tests and the app plug its three operations in here.
    struct Backend {
        platform::Component* (*processor)() = nullptr;
        bool (*get)() = nullptr;
        void (*set)(bool) = nullptr;
    };
    static void backend(Backend b);
};

} // namespace KivUtils::Interface::UI
