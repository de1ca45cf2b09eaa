/*
 * Chooses the panel picture again on each Show from the current test type, and turns the two
 * button clicks into leaving or staying, both of which hide the screen.
 */
#include "tests/screens/UIConfirmExitScreen.h"

#include "tests/InterfaceDataHelper.h"
#include "ui/Button.h"
#include "ui/Image.h"

void UIConfirmExitScreen::start() {
    if (confirmExitButton) confirmExitButton->onClick.subscribe(this, &UIConfirmExitScreen::DoExit);
    if (cancelExitButton) cancelExitButton->onClick.subscribe(this, &UIConfirmExitScreen::DoCancel);
}

void UIConfirmExitScreen::Show() {
    if (panelImage)
        panelImage->sprite(TestTypeUtility::UsesRomanianTheme(InterfaceDataHelper::type()) ? roPanelSprite
                                                                                            : matePanelSprite);
    UIAbstractScreen::Show();
}

void UIConfirmExitScreen::DoExit() {
    // Handlers of the confirmation run before the root goes inactive and OnClose is raised.
    OnExitConfirm.raise();
    UIAbstractScreen::Hide();
}
