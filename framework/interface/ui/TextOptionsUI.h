#pragma once
// A small left/right selector of one option out of a list of texts: the label shows the
// current option, the left button steps back and the right one on (each not interactable
// at its end of the list). Setting the index through CurrentOptionIndex raises
// OnOptionChanged; the SetOptionWithoutEvent forms do not.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
} // namespace platform

namespace KivUtils::Interface::UI {

class TextOptionsUI : public platform::Component {
public:
    platform::Event<int, const std::string&> OnOptionChanged;
    platform::Ref<platform::Button> LeftButton;
    platform::Ref<platform::Button> RightButton;
    platform::Ref<platform::Label> TextElement;
    std::vector<std::string> Options;

    int CurrentOptionIndex() const { return _CurrentOptionIndex; }
    // An index outside the list throws std::invalid_argument
    // ("Invalid option index, must be between 0 and <count>").
    void CurrentOptionIndex(int index);
    // The current option's text (empty while the list is).
    std::string TextOption() const;
    // Keeps the index, or the last one when the new list is shorter.
    void SetOptions(std::vector<std::string> options);
    void SetOptionWithoutEvent(int index);
    // A text that is not in the list throws std::invalid_argument
    // ("Option not found in options list: <option>").
    void SetOptionWithoutEvent(const std::string& option);
    // One step left (-1) or right (1), kept inside the list.
    void ButtonClick(int direction);
    void render();

protected:
    void start() override;

private:
    void checkIndex(int index) const;

    int _CurrentOptionIndex = 0;
};

} // namespace KivUtils::Interface::UI
