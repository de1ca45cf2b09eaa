/*
 * Lays out the answers of one question on a fixed set of buttons and judges the clicks. Each show
 * call resets the container, trims the answers to the buttons, notes the correct one from element
 * 0, shuffles, then fills and grows button after button. A click passes through OnButtonClick to
 * the listeners and then colours the correct button. The click handler leaves _canClick as it is,
 * so closing the answers to further clicks is up to the owner, through DisableEvents.
 */
#include "tests/screens/AnswerContainer.h"

#include "common/ArrayUtils.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Tween.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"

#include <algorithm>

using namespace platform;
using KivUtils::Common::ArrayUtils;

void AnswerContainer::awake() {
    _rectTransform = getComponent<RectTransform>();
    // The authored place is recorded once as the base for FixPosition, which does nothing until
    // this has run.
    if (_rectTransform) {
        const Vec2 anchored = _rectTransform->anchoredPosition();
        _rectPosition = {anchored.x, anchored.y, transform().localPosition().z};
    }
    // From the last to the first, as the buttons were wired when the screen was authored.
    for (auto it = answerButtons.rbegin(); it != answerButtons.rend(); ++it)
        if (Button* button = it->get()) button->onClick.subscribe(this, [this, button] { OnButtonClick(button); });
}

// Undoes what the last question left behind: the disabled wrong button, the colour of the correct
// one and any automatic font sizing.
void AnswerContainer::ResetContainer() {
    for (auto& ref : answerButtons) {
        Button* button = ref.get();
        if (!button) continue;
        button->interactable(true);
        if (auto* image = button->getComponent<Image>()) image->color(Color::white());
        button->sceneObject().setActive(false);
    }
    for (auto& label : answersTexts) {
        if (!label) continue;
        label->autoSizing(false);
        label->fontSize(ANSWER_FONT_SIZE);
    }
    // The show methods set the correct button only while it is empty, so a leftover one would keep
    // the previous question's answer.
    _correctButton.reset();
    _shown = 0;
}

// Has to run before the shuffle, while the correct answer is still in front: of 5 answers for 4
// buttons, element 4 is dropped.
template <class T> std::vector<T> AnswerContainer::fitted(const std::vector<T>& answers) const {
    if (answers.size() <= answerButtons.size()) return answers;
    Console::logError("AnswerContainer: " + std::to_string(answers.size()) + " answers for " +
                          std::to_string(answerButtons.size()) + " buttons; the last ones are left out.",
                      this);
    return {answers.begin(), answers.begin() + std::ptrdiff_t(answerButtons.size())};
}

void AnswerContainer::grow(Button& button, int order) {
    SceneObject& object = button.sceneObject();
    // A growth still running from the previous question would go on changing the scale that is set
    // here.
    killTweens(&object);
    object.transform().localScale({0, 0, 1});
    // Each slot starts a tenth of a second after the one before: slot 3 waits 0.3 s and is full
    // size at 0.8 s.
    tweenLocalScale(object, {1, 1, 1}, 0.5).ease(Ease::OutExpo).delay(order * 0.1);
}

void AnswerContainer::ShowTextAnswers(const std::vector<std::string>& answers, bool twoColumnAnswers,
                                      TextAnchor anchor) {
    ResetContainer();
    answersTextArray = fitted(answers);
    if (auto* grid = gridLayout.get()) {
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = twoColumnAnswers ? 2 : 1;
        grid->cellSize = twoColumnAnswers ? twoColumnVec : oneColumnVec;
        grid->childAlignment = anchor;
    }
    // Two columns read down each column: 0 and 1 on the left, 2 and 3 on the right.
    if (answerButtons.size() > 1 && answerButtons[1])
        answerButtons[1]->sceneObject().siblingIndex(twoColumnAnswers ? 2 : 1);
    if (answersTextArray.empty()) return;
    // Copied because the shuffle moves the elements, after which the front may hold a wrong
    // answer.
    const std::string correct = answersTextArray.front();
    ArrayUtils::randomizeList(answersTextArray);
    for (std::size_t i = 0; i < answersTextArray.size(); ++i) {
        Button* button = answerButtons[i].get();
        if (!button) continue;
        button->sceneObject().setActive(true);
        if (i < answersTexts.size())
            if (Label* label = answersTexts[i].get()) {
                label->text(answersTextArray[i]);
                // The reset has put the label back to the fixed size, so only wide texts change: a
                // width of 1600 is sized automatically, one of exactly 1500 is not.
                if (AutoDetectTextSize && skinForManagementStyle.calcWidth(answersTextArray[i]) > MAX_STRING_LENGTH)
                    label->autoSizing(true);
            }
        grow(*button, int(i));
        // The button is found by comparing texts, so if two answers read the same as the correct
        // one, the first of them in shown order counts as correct.
        if (!_correctButton && answersTextArray[i] == correct) _correctButton = button;
    }
    // Counts slots from 0; a question without answers returns earlier and keeps the 0 of the
    // reset.
    _shown = answersTextArray.size();
}

void AnswerContainer::ShowGraphicsAnswers(const std::vector<SpritePtr>& answers) {
    ResetContainer();
    answersSpriteArray = fitted(answers);
    if (answersSpriteArray.empty()) return;
    // Works like the text answers, but leaves the grid and the order of the buttons alone.
    const SpritePtr correct = answersSpriteArray.front();
    ArrayUtils::randomizeList(answersSpriteArray);
    for (std::size_t i = 0; i < answersSpriteArray.size(); ++i) {
        Button* button = answerButtons[i].get();
        if (!button) continue;
        button->sceneObject().setActive(true);
        if (i < answerImages.size())
            if (Image* image = answerImages[i].get()) image->sprite(answersSpriteArray[i]);
        grow(*button, int(i));
        if (!_correctButton && answersSpriteArray[i] == correct) _correctButton = button;
    }
    _shown = answersSpriteArray.size();
}

void AnswerContainer::FixPosition(bool moveUp) {
    if (!_rectTransform) return;
    // Starts from the recorded place, not the present one, so repeated calls do not add up: a
    // recorded y of 100 gives 150 each time it is moved up.
    _rectTransform->anchoredPosition({_rectPosition.x, _rectPosition.y + (moveUp ? 50.0f : 0.0f)});
    // The transform follows the anchors only when synced: written stale, it would move them.
    _rectTransform->syncLocalPosition();
    Vec3 local = transform().localPosition();
    // Only the depth is changed; x and y are written back as the sync left them.
    local.z = moveUp ? 0.0f : _rectPosition.z;
    transform().localPosition(local);
}

void AnswerContainer::OnButtonClick(Button* button) {
    if (!_canClick || !button) return;
    // Decided before the listeners run, so nothing they do to the container can change the verdict
    // of this click.
    const bool correct = button == _correctButton.get();
    OnAnswerClickDelegate.raise(correct);
    if (!correct) button->interactable(false);
    ShowCorrectAnswer();
}

void AnswerContainer::ShowCorrectAnswer() {
    // Runs after right and wrong clicks alike, and does nothing when no correct button is known.
    if (Button* button = _correctButton.get())
        if (auto* image = button->getComponent<Image>()) image->color(correctColor);
}

std::vector<Button*> AnswerContainer::shownButtons() const {
    std::vector<Button*> out;
    for (std::size_t i = 0; i < _shown && i < answerButtons.size(); ++i)
        if (Button* b = answerButtons[i].get()) out.push_back(b);
    return out;
}

int AnswerContainer::slotOf(const Button* button) const {
    // Looks only at the slots in use, so a button hidden for this question gives -1 even though
    // the container owns it.
    for (std::size_t i = 0; i < _shown && i < answerButtons.size(); ++i)
        if (answerButtons[i].get() == button) return int(i);
    return -1;
}
