#pragma once
// What the UI's keyboard navigation reaches for a clickable world sprite of the book (a closed
// book, the open book's close and contents buttons): an invisible button kept over the sprite's
// collider on screen. Enter or Space on it clicks the sprite through the scene's pointer
// processor, so the sprite's own rules apply (nothing happens while pointer events are off); a
// pointer click reaches the sprite by itself and is left to it.

#include "core/Component.h"
#include "core/Ref.h"

namespace platform {
class Button;
class SceneObject;
} // namespace platform

class KeyboardProxy : public platform::Component {
public:
    // The sprite clicked, with its collider.
    platform::Ref<platform::SceneObject> target;
    // The button on this object, on a canvas.
    platform::Ref<platform::Button> button;

    // Puts the button over the target's collider as it is on screen now.
    void place();

protected:
    void start() override;
    void lateUpdate() override;

private:
    void submitted();
};
