/*
 * Shows a question's text and picture and tells the caller when the text is complete. Short texts
 * are typed by a routine that follows the clock, long ones are set at once; both ways end in the
 * same callback. Starting a new text or resetting stops the routine, and the callback of the
 * interrupted text is then not called.
 */
#include "tests/screens/QuestionContainer.h"

#include "core/SceneObject.h"
#include "core/Time.h"
#include "tests/screens/TypedText.h"
#include "ui/Image.h"

#include <cmath>

using namespace platform;

void QuestionContainer::SetQuestionText(const std::string& text, std::function<void()> action) {
    stopRoutine(_typing);
    _isTyping = false;
    // Without a label the callback still runs, so a caller waiting for the text is not held up.
    if (!questionText) {
        if (action) action();
        return;
    }
    questionText->sceneObject().setActive(true);
    if (skinForManagementStyle.calcWidth(text) > MAX_STRING_LENGTH) {
        questionText->text(text);
        if (action) action();
        return;
    }
    // Set before the routine starts, because an empty text can finish on its first step and clear
    // the flag.
    _isTyping = true;
    _typing = startRoutine(typeText(text, std::move(action)));
}

Routine QuestionContainer::typeText(std::string text, std::function<void()> action) {
    const std::size_t count = visibleCharacterCount(text);
    const double start = Time::time();
    // The count shown follows the elapsed time, not the number of frames: at 60 frames a
    // second some frames add two letters, and the whole text takes exactly count x 0.025 s.
    std::size_t shown = 0;
    while (true) {
        const double elapsed = Time::time() - start;
        // The first letter is due at once and the third at 0.05 s: floor(2) + 1 = 3. The small
        // term keeps a quotient such as 2.9999999999 from losing a letter.
        const auto due = static_cast<std::size_t>(std::floor(elapsed / LETTER_SECONDS + 1e-9)) + 1;
        if (const std::size_t now = std::min(due, count); now != shown || elapsed == 0) {
            shown = now;
            questionText->text(typedPrefix(text, shown));
        }
        if (elapsed + 1e-9 >= double(count) * LETTER_SECONDS) break;
        co_await NextFrame{};
    }
    _isTyping = false;
    if (action) action();
}

void QuestionContainer::SetQuestionSprite(const SpritePtr& sprite) {
    if (!questionImage) return;
    questionImage->sceneObject().setActive(true);
    questionImage->sprite(sprite);
    questionImage->setNativeSize();
}

void QuestionContainer::ResetContainer() {
    stopRoutine(_typing);
    _isTyping = false;
    if (questionImage) questionImage->sceneObject().setActive(false);
    if (questionText) questionText->sceneObject().setActive(false);
}
