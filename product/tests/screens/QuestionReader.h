#pragma once
// Reads the question aloud, for children who do not read fluently yet: the speaker button of
// the question screen plays the question's clip on the "VOICE" layer and then, for text answers
// that have clips, each answer in the order shown, its button enlarged while it is read. The
// clips are Tests/<edition>/Voice/<test>_q<n> and <test>_q<n>_a<k> (n the question, k the
// answer's place in the data, both from 1); a question without a clip hides the button. An
// answer, the next question or leaving the screen stops the reading.

#include "core/Component.h"
#include "core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Button;
}
namespace KivUtils::Sound {
class AudibleSound;
class SoundClip;
} // namespace KivUtils::Sound

class UITestScreen;

class QuestionReader : public platform::Component {
public:
    // Silence between two clips, and the size of the answer being read.
    static constexpr double PAUSE_SECONDS = 0.3;
    static constexpr float READ_SCALE = 1.08f;

    platform::Ref<UITestScreen> screen;
    platform::Ref<platform::Button> readButton;

    // "Tests/2026/Voice/Cap1Test2_q3" and "Tests/2026/Voice/Cap1Test2_q3_a1" (resources, no extension).
    static std::string questionClipPath(std::string_view edition, std::string_view testID, int question);
    static std::string answerClipPath(std::string_view edition, std::string_view testID, int question, int answer);

    // Starts (again) from the question.
    void Read();
    void Stop();
    bool isReading() const { return _reading; }
    // The button whose answer is being read, or none.
    platform::Button* readingAnswer() const { return _answer.get(); }

protected:
    void start() override;
    void onDisable() override { Stop(); }

private:
    void onQuestionShown();
    platform::Routine reading(std::string edition, std::string testID, int question);
    std::shared_ptr<KivUtils::Sound::SoundClip> clip(const std::string& path);
    void release();

    std::map<std::string, std::shared_ptr<KivUtils::Sound::SoundClip>> _clips;
    std::shared_ptr<KivUtils::Sound::AudibleSound> _playing;
    platform::Ref<platform::Button> _answer;
    platform::RoutineHandle _routine;
    int _question = 0;
    bool _reading = false;
};
