#pragma once
// One layout of answers on the question screen (text answers in one or two columns, or
// picture answers): fills its buttons with the answers in random order, knows the button of
// the correct one (element 0 of the data), reports a click once and then shows the correct
// answer in its colour.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "gfx/Sprite.h"
#include "ui/Label.h"
#include "ui/TextAnchor.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class GridLayoutGroup;
class Image;
class RectTransform;
} // namespace platform

class AnswerContainer : public platform::Component {
public:
    // Answer texts wider than this (measuring style, one line) get automatic font sizing.
    static constexpr float MAX_STRING_LENGTH = 1500.0f;
    // The font size every answer label starts a question with.
    static constexpr float ANSWER_FONT_SIZE = 30.0f;

    platform::Ref<platform::GridLayoutGroup> gridLayout;
    platform::TextStyle skinForManagementStyle;
    std::vector<platform::Ref<platform::Label>> answersTexts; // on answer button i
    std::vector<platform::Ref<platform::Button>> answerButtons;
    std::vector<platform::Ref<platform::Image>> answerImages; // on answer button i
    platform::Color correctColor{0.24f, 0.63f, 0.27f, 1};
    platform::Event<bool> OnAnswerClickDelegate; // (correct)
    float OneColumnSlotWidth = 1400, TwoColumnSlotWidth = 500; // kept with the layout; not read
    bool AutoDetectTextSize = true;
    platform::Vec2 twoColumnVec{700, 100};
    platform::Vec2 oneColumnVec{1400, 100};
    std::vector<std::string> answersTextArray;             // shown order
    std::vector<platform::SpritePtr> answersSpriteArray;   // shown order

    void ShowTextAnswers(const std::vector<std::string>& answers, bool twoColumnAnswers, platform::TextAnchor anchor);
    void ShowGraphicsAnswers(const std::vector<platform::SpritePtr>& answers);
    // Back at the recorded place, or 50 units higher (and at depth 0) when `moveUp`.
    void FixPosition(bool moveUp);
    // Every button interactable, white and inactive; every label at 30 without automatic sizing.
    void ResetContainer();
    void OnButtonClick(platform::Button* button);
    void ShowCorrectAnswer();
    void EnableEvents() { _canClick = true; }
    void DisableEvents() { _canClick = false; }

    bool canClick() const { return _canClick; }
    platform::Button* correctButton() const { return _correctButton.get(); }
    // The buttons shown for the current question, in shown order.
    std::vector<platform::Button*> shownButtons() const;
    // Answer slot of a shown button, or -1.
    int slotOf(const platform::Button* button) const;

protected:
    void awake() override;

private:
    void grow(platform::Button& button, int order);
    // Keeps the correct answer when a question has more answers than there are buttons.
    template <class T> std::vector<T> fitted(const std::vector<T>& answers) const;

    platform::Ref<platform::Button> _correctButton;
    platform::Ref<platform::RectTransform> _rectTransform;
    platform::Vec3 _rectPosition;
    bool _canClick = true;
    std::size_t _shown = 0;
};
