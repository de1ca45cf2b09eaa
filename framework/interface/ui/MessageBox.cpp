/*
 * Carries one question through to one answer. Activate stores the question and shows the matching
 * buttons; a press, or the countdown reaching zero, goes to dispatchPressed, which starts a
 * routine that raises MessageBoxButtonPressed a frame later and then hides the box. _answered
 * limits a showing to one answer, and _activations tells the routine whether a handler has opened
 * the box again.
 */
#include "interface/ui/MessageBox.h"

#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "logging/KIVLogger.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <string_view>

namespace KivUtils::Interface::UI {

using namespace platform;
using Common::Logging::KIVLogger;

namespace {
// The search resumes after the inserted text, so a replacement that itself contains the marker is
// not replaced again. The marker must not be empty, because find would then match at every
// position.
std::string replaceAll(std::string text, std::string_view marker, const std::string& with) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
    return text;
}
} // namespace

void MessageBox::Activate(MessageBoxType type, const std::string& message, int seconds) {
    KivUtils::Events::MouseEventProccessor::Instance().captureEvents(false);
    currentType = type;
    currentMessage = message;
    currentTime = seconds;
    Activate();
}

void MessageBox::Init() {
    // Activate comes through here for each showing; without the flag every showing would add
    // another listener to each button.
    if (initDone) return;
    initDone = true;
    if (auto* b = yesButton.get())
        b->onClick.subscribe(this, [this] { dispatchPressed(MessageBoxButton::YES); });
    if (auto* b = noButton.get())
        b->onClick.subscribe(this, [this] { dispatchPressed(MessageBoxButton::NO); });
    if (auto* b = okButton.get())
        b->onClick.subscribe(this, [this] { dispatchPressed(MessageBoxButton::OK); });
}

void MessageBox::Activate() {
    Init();
    MessageBoxButtonPressed.clear();
    // A box shown again while counting starts its countdown afresh.
    cancelInvoke();
    _answered = false;
    ++_activations;

    sceneObject().setActive(true);
    const bool yesNo = currentType != MessageBoxType::OK;
    if (auto* b = yesButton.get()) b->sceneObject().setActive(yesNo);
    if (auto* b = noButton.get()) b->sceneObject().setActive(yesNo);
    if (auto* b = okButton.get()) b->sceneObject().setActive(!yesNo);
    if (auto* t = textField.get()) t->text(currentMessage);

    if (currentType == MessageBoxType::YES_NO_TIMEOUT) {
        if (auto* t = textField.get()) t->text(timedMessage());
        invokeRepeating([this] { decreaseTime(); }, 1, 1);
    }
}

// Works on a copy, so currentMessage keeps its marker for the next tick: with 5 seconds left,
// "Wait %T% s" gives "Wait 5 s".
std::string MessageBox::timedMessage() const {
    return replaceAll(currentMessage, TIMER_MARKER, std::to_string(currentTime));
}

// From 3, the ticks show 2, 1 and 0, and the third one answers NO.
void MessageBox::decreaseTime() {
    // A countdown that started at 0 or below still ends at the first tick.
    currentTime = currentTime > 1 ? currentTime - 1 : 0;
    if (auto* t = textField.get()) t->text(timedMessage());
    if (currentTime == 0) dispatchPressed(MessageBoxButton::NO);
}

void MessageBox::dispatchPressed(MessageBoxButton button) {
    // One answer per showing: a second press (or the countdown) before it is sent is ignored.
    if (_answered) return;
    _answered = true;
    startRoutine(delayedDispatchPressed(button));
    cancelInvoke();
}

Routine MessageBox::delayedDispatchPressed(MessageBoxButton button) {
    co_await NextFrame{};
    // Taken before the handlers run: an Activate inside a handler raises the counter, and the
    // comparison below notices it.
    const int activation = _activations;
    MessageBoxButtonPressed.raise(button);
    // A handler that showed the box again with the next question keeps it open.
    if (activation != _activations) co_return;
    KivUtils::Events::MouseEventProccessor::Instance().captureEvents(true);
    sceneObject().setActive(false);
}

void MessageBox::closeMe() {
    KIVLogger::LogWarning("Messagebox cannot be force closed!");
}

} // namespace KivUtils::Interface::UI
