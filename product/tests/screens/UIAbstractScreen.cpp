/*
 * The flag and the root change before the event is raised, so handlers already see the new state;
 * without a root only the activation is skipped.
 */
#include "tests/screens/UIAbstractScreen.h"

#include "core/SceneObject.h"
#include "ui/RectTransform.h"

void UIAbstractScreen::awake() {
    if (_isHidden) setRootActive(false);
}

void UIAbstractScreen::setRootActive(bool active) {
    if (auto* root = _root.get()) root->sceneObject().setActive(active);
}

void UIAbstractScreen::Show() {
    _isHidden = false;
    setRootActive(true);
    OnShown.raise(*this);
}

void UIAbstractScreen::Hide() {
    _isHidden = true;
    setRootActive(false);
    OnClose.raise(*this);
}
