#pragma once
// The question of the question screen: its text, typed out letter by letter (a text wider
// than MAX_STRING_LENGTH on one line is shown whole at once), and an optional picture.

#include "core/Component.h"
#include "core/Ref.h"
#include "gfx/Sprite.h"
#include "ui/Label.h"

#include <functional>
#include <string>

namespace platform {
class Image;
}

class QuestionContainer : public platform::Component {
public:
    // The widest question (pixels of the measuring style, on one line) that is typed out.
    static constexpr float MAX_STRING_LENGTH = 1000.0f;
    // Seconds per typed character.
    static constexpr double LETTER_SECONDS = 0.025;

    platform::TextStyle skinForManagementStyle; // measures the question on one line
    platform::Ref<platform::Label> questionText;
    platform::Ref<platform::Image> questionImage;

    // Shows the text (typed or at once) and calls `action` when it is all written: a text of
    // n characters calls it n x 0.025 s after the start.
    void SetQuestionText(const std::string& text, std::function<void()> action);
    // Shows the picture at its own pixel size.
    void SetQuestionSprite(const platform::SpritePtr& sprite);
    // Hides the text and the picture (and stops typing).
    void ResetContainer();

    bool isTyping() const { return _isTyping; }

private:
    platform::Routine typeText(std::string text, std::function<void()> action);

    platform::RoutineHandle _typing;
    bool _isTyping = false;
};
