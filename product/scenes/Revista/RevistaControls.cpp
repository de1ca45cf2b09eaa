/*
 * Adds keyboard control to the magazine viewer and decides when the pointer processor may work.
 * start listens to two viewer events, which pause the pointer or hide the page bar; update polls
 * the keys and lateUpdate places the hover preview. contentShown and the delayed pointerBack share
 * _pointerRests. Without a viewer, nothing is subscribed, polled or moved.
 */
#include "scenes/Revista/RevistaControls.h"

#include "core/Input.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "interface/navigation/Navigator.h"
#include "interface/revista/VirtualRevista.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventType;
using platform::Input;
using platform::KeyCode;

void RevistaControls::start() {
    if (!viewer) return;
    viewer->ContentHandler.subscribe(this, &RevistaControls::contentShown);
    viewer->DetailedViewEnabled.subscribe(this, &RevistaControls::detailShown);
}

bool RevistaControls::contentOpen() const {
    return viewer && viewer->content && viewer->content->activeSelf();
}

// The flag makes a repeated event do nothing: capture is switched off only on the first "shown",
// and the routine starts only on the first "hidden" after it.
void RevistaControls::contentShown(bool shown) {
    if (shown && !_pointerRests) {
        _pointerRests = true;
        MouseEventProccessor::Instance().captureEvents(false);
    } else if (!shown && _pointerRests) {
        _pointerRests = false;
        startRoutine(pointerBack());
    }
}

platform::Routine RevistaControls::pointerBack() {
    // The release that chose an entry must not click the page under it as well.
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    // The contents may have been opened again during the two frames; the flag is then true and
    // capture has to stay off.
    if (!_pointerRests) MouseEventProccessor::Instance().captureEvents(true);
}

void RevistaControls::detailShown(bool shown) {
    if (pageBar) pageBar->setActive(!shown);
}

void RevistaControls::update() {
    if (!viewer) return;
    // One press undoes one layer: the detail view first, then the contents, then the scene itself.
    // The return keeps the same frame from also turning a page.
    if (Input::getKeyDown(KeyCode::Escape)) {
        if (viewer->detailViewShown())
            viewer->DoCloseDetails(nullptr, MouseEventType::CLICK);
        else if (contentOpen())
            viewer->startRoutine(viewer->CloseContent(0.5f));
        else
            KivUtils::Interface::Navigation::Navigator::getInstance().LoadLevel(homeScene);
        return;
    }
    // In a focused field the arrow keys belong to the text being edited.
    const bool typing = viewer->pageNumberField && viewer->pageNumberField->isFocused();
    if (typing || contentOpen() || viewer->detailViewShown()) return;
    if (Input::getKeyDown(KeyCode::RightArrow) || Input::getKeyDown(KeyCode::PageDown))
        viewer->GoNext();
    else if (Input::getKeyDown(KeyCode::LeftArrow) || Input::getKeyDown(KeyCode::PageUp))
        viewer->GoPrev();
}

void RevistaControls::lateUpdate() {
    if (!viewer || !viewer->previewFrame || !viewer->previewFrame->activeSelf()) return;
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    const platform::Vec2 pointer = Input::mousePosition();
    const platform::Vec3 world = camera->screenToWorldPoint({pointer.x, pointer.y, 0});
    // A pointer at x = -1 puts the preview at 2.4, on the right; 0 or more puts it at -2.4.
    viewer->previewFrame->transform().position({world.x < 0 ? PREVIEW_X : -PREVIEW_X, PREVIEW_Y, 0});
}
