#pragma once
// "Do you want to leave the test?": a panel in the subject's look with a button that leaves
// and one that stays.

#include "gfx/Sprite.h"
#include "tests/screens/UIAbstractScreen.h"

namespace platform {
class Button;
class Image;
} // namespace platform

class UIConfirmExitScreen : public UIAbstractScreen {
public:
    platform::SpritePtr roPanelSprite;   // ROMANA and SCRIS
    platform::SpritePtr matePanelSprite; // MATE
    platform::Ref<platform::Image> panelImage;
    platform::Ref<platform::Button> confirmExitButton;
    platform::Ref<platform::Button> cancelExitButton;
    platform::Event<> OnExitConfirm;

    void Show() override;
    void Hide() override { UIAbstractScreen::Hide(); }
    // Raises OnExitConfirm, then hides.
    void DoExit();
    void DoCancel() { UIAbstractScreen::Hide(); }

protected:
    void start() override;
};
