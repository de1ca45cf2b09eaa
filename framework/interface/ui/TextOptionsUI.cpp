/*
 * Steps an index through a list of texts and keeps a label and two buttons in line with it. Clicks
 * go through ButtonClick to the CurrentOptionIndex setter, which checks, stores, draws and then
 * raises OnOptionChanged. SetOptions and the SetOptionWithoutEvent forms end in the same drawing
 * step but raise nothing.
 */
#include "interface/ui/TextOptionsUI.h"

#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"

#include <algorithm>
#include <stdexcept>

namespace KivUtils::Interface::UI {

void TextOptionsUI::start() {
    if (auto* left = LeftButton.get()) left->onClick.subscribe(this, [this] { ButtonClick(-1); });
    if (auto* right = RightButton.get()) right->onClick.subscribe(this, [this] { ButtonClick(1); });
    render();
}

void TextOptionsUI::ButtonClick(int direction) {
    // With no options the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (Options.empty()) return;
    // At an end the event is still raised with the old index: 3 options at index 2 and a step of 1
    // give clamp(3, 0, 2) = 2.
    CurrentOptionIndex(std::clamp(_CurrentOptionIndex + direction, 0, static_cast<int>(Options.size()) - 1));
}

void TextOptionsUI::checkIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(Options.size()))
        throw std::invalid_argument("Invalid option index, must be between 0 and " +
                                    std::to_string(Options.size()));
}

void TextOptionsUI::CurrentOptionIndex(int index) {
    checkIndex(index);
    _CurrentOptionIndex = index;
    render();
    OnOptionChanged.raise(index, Options[std::size_t(index)]);
}

std::string TextOptionsUI::TextOption() const {
    // Options is public and can shrink without SetOptions clamping the index, so the range is
    // tested again here.
    if (_CurrentOptionIndex < 0 || _CurrentOptionIndex >= static_cast<int>(Options.size())) return {};
    return Options[std::size_t(_CurrentOptionIndex)];
}

void TextOptionsUI::SetOptions(std::vector<std::string> options) {
    Options = std::move(options);
    // Index 4 with a new list of 2 becomes 1; the inner max keeps an empty list at index 0.
    _CurrentOptionIndex =
        std::clamp(_CurrentOptionIndex, 0, std::max(0, static_cast<int>(Options.size()) - 1));
    render();
}

void TextOptionsUI::SetOptionWithoutEvent(int index) {
    checkIndex(index);
    _CurrentOptionIndex = index;
    render();
}

void TextOptionsUI::SetOptionWithoutEvent(const std::string& option) {
    auto it = std::find(Options.begin(), Options.end(), option);
    if (it == Options.end()) throw std::invalid_argument("Option not found in options list: " + option);
    SetOptionWithoutEvent(static_cast<int>(it - Options.begin()));
}

void TextOptionsUI::render() {
    const int last = static_cast<int>(Options.size()) - 1;
    auto* left = LeftButton.get();
    auto* right = RightButton.get();
    // Keys that walked to the end of the list keep the focus on the selector: it moves to the
    // arrow that still leads somewhere.
    auto* events = platform::EventSystem::current();
    // Read before the buttons change, because switching off the focused one can move the
    // selection; the comparison below detects that.
    auto* focused = events ? events->currentSelectedGameObject() : nullptr;
    if (left) left->interactable(_CurrentOptionIndex > 0);
    if (right) right->interactable(_CurrentOptionIndex < last);
    if (focused && events->currentSelectedGameObject() != focused) {
        if (left && &left->sceneObject() == focused && right && right->interactable())
            events->setSelectedGameObject(&right->sceneObject());
        else if (right && &right->sceneObject() == focused && left && left->interactable())
            events->setSelectedGameObject(&left->sceneObject());
    }
    if (auto* label = TextElement.get()) label->text(TextOption());
}

} // namespace KivUtils::Interface::UI
