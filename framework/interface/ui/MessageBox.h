#pragma once
// A panel that asks a yes/no question (optionally with a countdown that answers "no" by
// itself) or shows a message with an OK button. It closes only through an answer, one frame
// after the answer is sent. Subscribe after activating: each activation drops the earlier
// subscribers.

#include "core/Event.h"
#include "core/Routine.h"
#include "interface/ui/InterfaceCanvasElement.h"

#include <string>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace KivUtils::Interface::UI {

class MessageBox : public InterfaceCanvasElement {
public:
    enum class MessageBoxType { YES_NO_TIMEOUT = 0, YES_NO = 1, OK = 2 };
    enum class MessageBoxButton { YES = 0, NO = 1, OK = 2 };
    // Replaced by the remaining seconds of the countdown.
    static constexpr const char* TIMER_MARKER = "%T%";

    // MessageBoxButtonDeleage(button)
    platform::Event<MessageBoxButton> MessageBoxButtonPressed;

    platform::Ref<platform::Button> yesButton;
    platform::Ref<platform::Button> noButton;
    platform::Ref<platform::Button> okButton;
    platform::Ref<platform::Label> textField;

    MessageBoxType currentType = MessageBoxType::OK;
    std::string currentMessage; // with the marker still in it
    int currentTime = 0;        // remaining seconds of the countdown
    bool initDone = false;

    void Activate(MessageBoxType type, const std::string& message, int seconds);
    void Activate() override;
    // Only warns: the box closes through an answer.
    void closeMe() override;
    void Init();
    void decreaseTime();
    void dispatchPressed(MessageBoxButton button);
    platform::Routine delayedDispatchPressed(MessageBoxButton button);

    // The message with every marker replaced by the remaining seconds.
    std::string timedMessage() const;

private:
    bool _answered = false;
    int _activations = 0;
};

} // namespace KivUtils::Interface::UI
