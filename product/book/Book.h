#pragma once
// The closed school book of the main interface: it grows and tilts while the pointer is over
// it, and a click plays a short press and then opens its book (or, while the book's content is
// not available yet, says so in a message).

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/Tween.h"
#include "events/MouseEventSystem.h"
#include "interface/ui/MessageBox.h"

class BookInterface;

class Book : public platform::Component {
public:
    static constexpr const char* DEVELOPMENT_MESSAGE = "Aplica\u021bia este \u00een curs de finalizare.";
    static constexpr int DEVELOPMENT_MESSAGE_SECONDS = 15;
    // The press: down to clickScale, then up to hoverScale.
    static constexpr double PRESS_DOWN_SECONDS = 0.08;
    static constexpr double PRESS_UP_SECONDS = 0.16;

    // The content is not available yet: a click shows the message instead of opening the book.
    bool isDevelopment = false;
    platform::Ref<KivUtils::Interface::UI::MessageBox> messageBox;
    // The open book a click shows.
    platform::Ref<BookInterface> bookVisualObject;
    // The object animated; the book's own when not set.
    platform::Ref<platform::SceneObject> bookVisual;
    float hoverScale = 1.08f;
    float hoverTilt = -3.0f; // degrees about z
    float hoverDuration = 0.2f;
    float clickScale = 0.94f;
    platform::Ref<KivUtils::Events::MouseEventSystem> mouseEventSystem;
    platform::Sequence animationSequence;
    platform::Vec3 initialScale{1, 1, 1};
    platform::Vec3 initialRotation{}; // local Euler angles
    bool isHovered = false;
    bool isClicking = false;

    void HandleBookMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void PlayClickAnimation();
    void PlayHoverAnimation();
    void KillAnimation();
    void ShowDevelopmentMessage();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;

private:
    platform::SceneObject& target();
    void developmentMessageClosed(KivUtils::Interface::UI::MessageBox::MessageBoxButton button);
    void afterPress();
};
