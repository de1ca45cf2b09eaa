/*
 * Shows a button that grows in and accepts one click per showing. Show sets the picture and the
 * zero scale, then starts a routine that makes the button clickable only once its tween has ended.
 * The click locks further events, tells the subscribers and hides the screen.
 */
#include "tests/screens/UITestCompletedScreen.h"

#include "core/SceneObject.h"
#include "core/Tween.h"
#include "tests/InterfaceDataHelper.h"
#include "ui/Button.h"
#include "ui/Image.h"

#include <memory>

using namespace platform;

void UITestCompletedScreen::Show() {
    if (buttonImage) {
        switch (InterfaceDataHelper::type()) {
        case TestType::SCRIS: buttonImage->sprite(scrisButtonSprite); break;
        case TestType::MATE: buttonImage->sprite(mateButtonSprite); break;
        case TestType::ROMANA: buttonImage->sprite(roButtonSprite); break;
        }
    }
    UIAbstractScreen::Show();
    ResetPanel();
    // A run left from an earlier showing must not go on working on the same button.
    stopRoutine(_growing);
    _growing = startRoutine(growButton());
}

void UITestCompletedScreen::ResetPanel() {
    _eventsLocked = false;
    if (continueButton) continueButton->sceneObject().transform().localScale({0, 0, 1});
}

Routine UITestCompletedScreen::growButton() {
    if (!continueButton) co_return;
    Button& button = *continueButton;
    button.interactable(false);
    // Drops the subscription of the previous showing, so that Continue is not subscribed twice.
    button.onClick.clear();
    SceneObject& object = button.sceneObject();
    killTweens(&object);
    // Shared: the tween may outlive this routine (stopped with its host).
    auto grown = std::make_shared<bool>(false);
    tweenLocalScale(object, {continueButtonScale, continueButtonScale, 1}, 0.25)
        .ease(Ease::OutBack)
        .onComplete([grown] { *grown = true; });
    WaitUntil done{[grown] { return *grown; }};
    co_await done;
    // The button may have been destroyed during the wait, which would leave the reference
    // dangling.
    if (!continueButton) co_return;
    button.interactable(true);
    button.onClick.subscribe(this, &UITestCompletedScreen::Continue);
    _eventsLocked = false;
}

void UITestCompletedScreen::Continue() {
    if (_eventsLocked) return;
    // Locked before the event, so a handler that calls Continue again gets nowhere.
    _eventsLocked = true;
    OnContinueClick.raise();
    Hide();
}
