#pragma once
// The question screen: one question at a time (its text typed out, an optional picture,
// text or picture answers), the lines "întrebarea {0} din {1}" and "Setul {0}", and a close
// button that asks to leave the test. It reports each answer once; the controller asks for
// the next question.

#include "core/Event.h"
#include "tests/TestsScriptableObject.h"
#include "tests/TestsSpritesLoadHelper.h"
#include "tests/TextsLoadHelper.h"
#include "tests/screens/UIAbstractScreen.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Button;
class Label;
} // namespace platform

class AnswerContainer;
class QuestionContainer;

class UITestScreen : public UIAbstractScreen {
public:
    platform::Ref<QuestionContainer> questionContainer;
    // Entry 0 shows text answers, entry 1 picture answers.
    std::vector<platform::Ref<AnswerContainer>> answerContainers;
    platform::Ref<platform::Label> questionInfoText;
    platform::Ref<platform::Label> setInfoText;
    platform::Ref<platform::Button> closeButton;

    std::shared_ptr<const TestsScriptableObject> tests_data;
    std::shared_ptr<const TestsSpritesLoadHelper> sprites_data;
    std::shared_ptr<const TextsLoadHelper> textsLoadHelper;

    platform::Event<bool, bool> OnAnswerClicked; // (correct, isComplete)
    platform::Event<> OnExit;                    // the close button was clicked
    platform::Event<> OnQuestionShown;           // a question was rendered (its text starts)

    std::int32_t QuestionCount = 0;

    // Stores the assets (the texts may be missing); a missing tests or pictures asset is an
    // argument error naming "testsData" or "spritesData".
    void ConfigureData(std::shared_ptr<const TestsScriptableObject> testsData,
                       std::shared_ptr<const TestsSpritesLoadHelper> spritesData,
                       std::shared_ptr<const TextsLoadHelper> textsData);
    // Base show, then the current question.
    void Show() override;
    void Hide() override { UIAbstractScreen::Hide(); }
    // Shows question _questionIndex.
    void RenderTest();
    // Called when the question has been written.
    void ShowAnswers();
    void OnAnswerClick(bool correct);
    // Asks to leave the test.
    void Close() { OnExit.raise(); }
    void ResetContainers();

    std::int32_t questionIndex() const { return _questionIndex; }
    bool canClick() const { return _canClick; }
    bool isConfigured() const { return _isConfigured; }
    const VisualTestDefinition* currentTest() const { return _currentTest; }
    const SpritesDefinition* currentSpriteDefinition() const { return _currentSpriteDefinition; }
    AnswerContainer* answersContainer() const { return _answersContainer.get(); }

protected:
    void awake() override;

private:
    const VisualTestDefinition* _currentTest = nullptr;
    const SpritesDefinition* _currentSpriteDefinition = nullptr;
    platform::Ref<AnswerContainer> _answersContainer;
    bool _canClick = false;
    std::int32_t _questionIndex = 0;
    bool _isConfigured = false;
};
