#pragma once
// The "continue" prompt shown after each answer but the last: a button in the subject's look
// that grows in and then leads to the next question, once per showing.

#include "gfx/Sprite.h"
#include "tests/screens/UIAbstractScreen.h"

namespace platform {
class Button;
class Image;
} // namespace platform

class UITestCompletedScreen : public UIAbstractScreen {
public:
    platform::SpritePtr roButtonSprite;
    platform::SpritePtr mateButtonSprite;
    platform::SpritePtr scrisButtonSprite;
    platform::Ref<platform::Image> buttonImage;
    platform::Ref<platform::Button> continueButton;
    float continueButtonScale = 0.55f;
    platform::Event<> OnContinueClick;

    void Show() override;
    void Hide() override { UIAbstractScreen::Hide(); }
    // Raises OnContinueClick and hides (ignored while locked).
    void Continue();
    // Unlocked, the button at scale 0.
    void ResetPanel();

    bool eventsLocked() const { return _eventsLocked; }

private:
    platform::Routine growButton();

    bool _eventsLocked = false;
    platform::RoutineHandle _growing;
};
