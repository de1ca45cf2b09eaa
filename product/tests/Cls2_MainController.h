#pragma once
// Runs a grade-2 test in the test scene: finds the subject's configuration and the book
// edition's data, makes the question screen, wires the screens, and answers each answer with
// a coloured dot, a sound (and fireworks when right), a one-second pause, then the continue
// prompt or, after the last question, the result. Leaving goes through the exit confirmation
// back to the main interface.
//
// Beyond that: the scene's readiness is reported once the first question is shown (or the
// test could not start or has no questions, which a message box then tells the child before
// going home); a
// finished test goes into the profile's history; Escape asks to leave (or closes what is open).

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/Template.h"
#include "sound/AudioTypes.h"
#include "tests/TestDataSet.h"
#include "tests/TestType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class RectTransform;
} // namespace platform
namespace KivUtils::Sound {
class SoundClip;
class SoundManager;
} // namespace KivUtils::Sound
namespace KivUtils::Interface::UI {
class MessageBox;
}
namespace KivUtils::Interface::Navigation {
class SceneInitMonitor;
}

class UIAbstractScreen;
class UIConfirmExitScreen;
class UIDotsViewScreen;
class UISetFinishedScreen;
class UITestCompletedScreen;
class UITestScreen;
class UITextReadScreen;

class Cls2_MainController : public platform::Component {
public:
    // Shown when the test cannot start; its OK goes home.
    static constexpr const char* CANNOT_START_MESSAGE =
        "Testul nu poate fi deschis acum. Te întorci la pagina principală.";

    KivUtils::Sound::AudioClipHandle goodFXClip;
    KivUtils::Sound::AudioClipHandle badFXClip;
    platform::Ref<platform::Button> textReadButton;
    platform::Ref<UITextReadScreen> textReadScreen;
    platform::Ref<UIDotsViewScreen> dotsViewScreen;
    platform::Ref<UISetFinishedScreen> finishScreen;
    platform::Ref<UITestCompletedScreen> testCompletedScreen;
    platform::Ref<UIConfirmExitScreen> confirmExitScreen;
    platform::Ref<platform::RectTransform> spawnContainer;
    // Older per-subject question screens, indexed by the TestType value (empty: missing).
    std::vector<platform::Template> testsContainers;
    std::vector<std::optional<TestTypeConfiguration>> testTypeConfigurations;
    platform::Template fireworksTemplate;
    // The test of a debug start.
    TestType type = TestType::ROMANA;
    std::int32_t capIndex = 1;
    std::int32_t questionIndex = 0;
    bool isNewBook = false;
    std::string testPrefix = "Cap";
    std::string testSufix = "Test";
    // An addition of ours: told when the scene is ready; the notice of a test that cannot start.
    platform::Ref<KivUtils::Interface::Navigation::SceneInitMonitor> initMonitor;
    platform::Ref<KivUtils::Interface::UI::MessageBox> messageBox;

    // Run-time state.
    TestType currentType = TestType::ROMANA;
    platform::Ref<UITestScreen> currentTestContainer;
    std::shared_ptr<KivUtils::Sound::SoundManager> _sManager;
    std::shared_ptr<KivUtils::Sound::SoundClip> _goodFXSoundClip;
    std::shared_ptr<KivUtils::Sound::SoundClip> _badFXSoundClip;

    // Resolves the test and shows its first question; a configuration problem throws the
    // invalid-operation error (std::logic_error) and leaves the scene without a question screen.
    void TestInit();
    TestTypeConfiguration GetConfiguration(TestType requestedType);
    platform::Template GetPanelTemplate(TestType requestedType, const TestTypeConfiguration* configuration);
    void OnAnswered(bool correct);

    // Handlers.
    void Next();
    void OnTextViewClose(UIAbstractScreen& screen);
    void OnTestExit();
    void OnAnswerClick(bool correctAnswer, bool isComplete);
    void OnExitClicked();
    void OpenTextViewPanel();

    // Whether the exit has been confirmed (the scene is on its way out).
    bool exiting() const { return _exiting; }

protected:
    void start() override;
    void update() override;

private:
    platform::Routine answerFeedback(bool correctAnswer, bool isComplete);
    platform::Routine testExit();
    void recordFinishedTest();
    void cannotStart();
    void reportReady();

    bool _exiting = false;
    bool _startedAtFirstQuestion = false;
};
