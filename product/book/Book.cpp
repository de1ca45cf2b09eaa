/*
 * Animates the closed book under the pointer and acts on a click. Mouse events set isHovered and
 * start the hover or the press animation; when the press completes, afterPress shows the open book
 * or the development message. One animationSequence serves both, so each animation kills the one
 * before it, and isClicking keeps hovering and further clicks from interrupting a press.
 */
#include "book/Book.h"

#include "book/BookInterface.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"

using namespace platform;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::UI::MessageBox;

SceneObject& Book::target() {
    SceneObject* visual = bookVisual.get();
    return visual ? *visual : sceneObject();
}

void Book::awake() {
    mouseEventSystem = &sceneObject().getOrAddComponent<MouseEventSystem>();
    // Recorded before the book animates anything; the animations compute their targets from these
    // values, so repeated hovers do not add up.
    const Transform& t = target().transform();
    initialScale = t.localScale();
    initialRotation = t.localEulerAngles();
}

void Book::onEnable() {
    if (auto* events = mouseEventSystem.get())
        events->MouseEvent.subscribe(this, &Book::HandleBookMouseEvent);
}

void Book::start() {
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void Book::onDisable() {
    if (auto* events = mouseEventSystem.get())
        events->MouseEvent.unsubscribe(this, &Book::HandleBookMouseEvent);
    // A book disabled in the middle of an animation returns to its resting pose. If isClicking
    // stayed true, later clicks would be ignored.
    KillAnimation();
    Transform& t = target().transform();
    t.localScale(initialScale);
    t.localEulerAngles(initialRotation);
    isHovered = false;
    isClicking = false;
}

void Book::onDestroy() {
    KillAnimation();
    // The message subscription is kept through a disable, so closing the box still turns event
    // capture back on; it ends here.
    if (auto* box = messageBox.get())
        box->MessageBoxButtonPressed.unsubscribe(this, &Book::developmentMessageClosed);
}

void Book::HandleBookMouseEvent(SceneObject*, MouseEventType type) {
    switch (type) {
    case MouseEventType::ENTER:
    case MouseEventType::EXIT:
        isHovered = type == MouseEventType::ENTER;
        // During a press only the flag changes, and a hover animation played after the press
        // starts from its latest value.
        if (!isClicking) PlayHoverAnimation();
        break;
    case MouseEventType::CLICK:
        if (!isClicking) PlayClickAnimation();
        break;
    default:
        break;
    }
}

void Book::KillAnimation() {
    if (animationSequence) animationSequence.kill();
    animationSequence = {};
}

void Book::PlayHoverAnimation() {
    KillAnimation();
    SceneObject& object = target();
    // From scale 1 and rotation 0, the default hover leads to scale 1.08 and -3 degrees about z.
    const Vec3 scale = isHovered ? initialScale * hoverScale : initialScale;
    // The tilt comes after the initial rotation: in 2D, a turn about z added to it.
    const Vec3 rotation = isHovered ? initialRotation + Vec3{0, 0, hoverTilt} : initialRotation;
    SceneObject* o = &object;
    Sequence s = sequence();
    s.append(tweenLocalScale(object, scale, hoverDuration).ease(Ease::OutBack));
    s.join(tweenVec3(
               &object, [o] { return o->transform().localEulerAngles(); },
               [o](Vec3 v) { o->transform().localEulerAngles(v); }, rotation, hoverDuration)
               .ease(Ease::OutQuad));
    s.ignoreTimeScale();
    animationSequence = s;
}

void Book::PlayClickAnimation() {
    isClicking = true;
    KillAnimation();
    SceneObject& object = target();
    Sequence s = sequence();
    // With the default scales and an initial scale of 1: down to 0.94 in 0.08 s, then up to 1.08
    // in 0.16 s, 0.24 s in all.
    s.append(tweenLocalScale(object, initialScale * clickScale, PRESS_DOWN_SECONDS).ease(Ease::OutQuad));
    s.append(tweenLocalScale(object, initialScale * hoverScale, PRESS_UP_SECONDS).ease(Ease::OutBack));
    s.ignoreTimeScale();
    // The callback goes through a Ref, as the book may be gone when the press ends.
    Ref<Book> self(this);
    s.onComplete([self] {
        if (Book* book = self.get()) book->afterPress();
    });
    animationSequence = s;
}

void Book::afterPress() {
    // Cleared first, so that PlayHoverAnimation does not kill the sequence whose completion is
    // still running.
    animationSequence = {};
    isClicking = false;
    if (!isDevelopment) {
        if (auto* book = bookVisualObject.get())
            book->Show();
        else
            Console::logWarning("Book " + sceneObject().name() + " has no open book to show.", this);
        return;
    }
    PlayHoverAnimation();
    ShowDevelopmentMessage();
}

void Book::ShowDevelopmentMessage() {
    MessageBox* box = messageBox.get();
    if (!box) {
        Console::logError("Book " + sceneObject().name() + " has no message box for its message.", this);
        return;
    }
    // Turned off only once a box is known to exist, since its closing is what turns capture back
    // on.
    MouseEventProccessor::Instance().captureEvents(false);
    // Each showing drops the box's earlier subscribers: subscribe once it is shown.
    box->Activate(MessageBox::MessageBoxType::OK, DEVELOPMENT_MESSAGE, DEVELOPMENT_MESSAGE_SECONDS);
    box->MessageBoxButtonPressed.subscribe(this, &Book::developmentMessageClosed);
}

void Book::developmentMessageClosed(MessageBox::MessageBoxButton) {
    if (auto* box = messageBox.get())
        box->MessageBoxButtonPressed.unsubscribe(this, &Book::developmentMessageClosed);
    MouseEventProccessor::Instance().captureEvents(true);
}
