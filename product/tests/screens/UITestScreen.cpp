/*
 * Runs one question from rendering to answer. RenderTest looks up the question and its pictures,
 * chooses the answer container and starts the question text, whose completion callback,
 * ShowAnswers, fills the container and opens it for clicks. The first click scores, advances the
 * index and is reported; the next question appears only when Show or RenderTest is called again.
 * The assets must be configured before the first rendering.
 */
#include "tests/screens/UITestScreen.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/ScoreKeeper.h"
#include "tests/screens/AnswerContainer.h"
#include "tests/screens/QuestionContainer.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <stdexcept>

using namespace platform;

namespace {
// Picture height (in its own units: pixels over pixels per unit) from which text answers may
// take two columns, and from which they sit at the bottom.
constexpr float TWO_COLUMN_HEIGHT = 2.0f;
constexpr float LOWER_ALIGN_HEIGHT = 3.0f;

// Replaces the first marker only; a text without it comes back unchanged. Index 0 of 10 questions
// gives "întrebarea 1 din 10".
std::string format(std::string text, const std::string& marker, const std::string& value) {
    if (auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
    return text;
}
} // namespace

void UITestScreen::awake() {
    UIAbstractScreen::awake();
    // Read once here, so a test can begin at a later question; from then on this screen advances
    // its own index.
    _questionIndex = InterfaceDataHelper::questionIndex();
    if (closeButton) closeButton->onClick.subscribe(this, &UITestScreen::Close);
}

void UITestScreen::ConfigureData(std::shared_ptr<const TestsScriptableObject> testsData,
                                 std::shared_ptr<const TestsSpritesLoadHelper> spritesData,
                                 std::shared_ptr<const TextsLoadHelper> textsData) {
    // Both checks come before the first assignment, so a refused call leaves the earlier data in
    // place.
    if (!testsData) throw std::invalid_argument("Value cannot be null. (Parameter 'testsData')");
    if (!spritesData) throw std::invalid_argument("Value cannot be null. (Parameter 'spritesData')");
    tests_data = std::move(testsData);
    sprites_data = std::move(spritesData);
    textsLoadHelper = std::move(textsData);
    // Counted for the test selected at this moment; choosing another test calls for configuring
    // again.
    QuestionCount = tests_data->CurrentCapTestsCount(InterfaceDataHelper::testID());
    _isConfigured = true;
}

void UITestScreen::Show() {
    // OnShown is raised before the question is rendered, so its handlers still see the previous
    // one; OnQuestionShown announces the new one.
    UIAbstractScreen::Show();
    RenderTest();
}

void UITestScreen::ResetContainers() {
    if (auto* container = _answersContainer.get()) container->sceneObject().setActive(false);
    if (auto* question = questionContainer.get()) question->ResetContainer();
}

void UITestScreen::RenderTest() {
    const std::string& testID = InterfaceDataHelper::testID();
    if (!_isConfigured || !tests_data || !sprites_data) {
        Console::logError("Cannot render test '" + testID + "': UITestScreen data was not configured.", this);
        return;
    }
    // Must run before _answersContainer is reassigned: it hides the previous question's container,
    // which may be of the other kind.
    ResetContainers();
    _currentTest = tests_data->GetTest(testID, _questionIndex);
    // Without a question the screen stays reset and OnQuestionShown is not raised.
    if (!_currentTest) return;
    // Pictures are looked up by a number from 1, questions by an index from 0: index 2 asks for
    // pictures 3.
    _currentSpriteDefinition = sprites_data->GetSpriteDefinition(testID, _questionIndex + 1);

    const bool pictures = _currentSpriteDefinition && !_currentSpriteDefinition->answerSprites.empty();
    AnswerContainer* container = nullptr;
    if (answerContainers.size() > (pictures ? 1u : 0u)) container = answerContainers[pictures ? 1 : 0].get();
    _answersContainer = container;
    if (container) {
        // Containers are reused from question to question; removing the handler first keeps it
        // subscribed once.
        container->OnAnswerClickDelegate.unsubscribe(this, &UITestScreen::OnAnswerClick);
        container->OnAnswerClickDelegate.subscribe(this, &UITestScreen::OnAnswerClick);
    } else {
        Console::logError("UITestScreen has no answer container for " +
                              std::string(pictures ? "picture" : "text") + " answers.",
                          this);
    }

    // ShowAnswers reads the container and the question, so both are set before the text starts.
    if (questionContainer) questionContainer->SetQuestionText(_currentTest->question, [this] { ShowAnswers(); });
    if (_currentSpriteDefinition && _currentSpriteDefinition->questionSprite && questionContainer)
        if (const SpritePtr& sprite = _currentSpriteDefinition->questionSprite->sprite())
            questionContainer->SetQuestionSprite(sprite);

    if (questionInfoText)
        questionInfoText->text(format(format("întrebarea {0} din {1}", "{0}", std::to_string(_questionIndex + 1)),
                                      "{1}", std::to_string(QuestionCount)));
    if (setInfoText) setInfoText->text(format("Setul {0}", "{0}", std::to_string(InterfaceDataHelper::setIndex())));
    OnQuestionShown.raise();
}

void UITestScreen::ShowAnswers() {
    AnswerContainer* container = _answersContainer.get();
    // Also ends here when RenderTest found no container for this kind of answer.
    if (!container || !_currentTest) return;
    container->sceneObject().setActive(true);
    const SpritesDefinition* def = _currentSpriteDefinition;
    const SpritePtr questionPicture =
        def && def->questionSprite ? def->questionSprite->sprite() : SpritePtr{};
    if (def && !def->answerSprites.empty()) {
        std::vector<SpritePtr> pictures;
        for (const TestPicture& p : def->answerSprites) pictures.push_back(p.sprite());
        container->ShowGraphicsAnswers(pictures);
    } else if (def) {
        bool twoColumns = false;
        TextAnchor anchor = TextAnchor::MiddleCenter;
        if (questionPicture) {
            // 250 pixels at 100 per unit make 2.5, which may take two columns but stays centred;
            // 350 make 3.5, which also moves the answers to the bottom.
            const float height = questionPicture->rect().height / questionPicture->pixelsPerUnit();
            twoColumns = height >= TWO_COLUMN_HEIGHT;
            if (height >= LOWER_ALIGN_HEIGHT) anchor = TextAnchor::LowerCenter;
        }
        twoColumns = twoColumns && tests_data->CurrentCapTestsCount(InterfaceDataHelper::testID()) > 2;
        container->ShowTextAnswers(_currentTest->answers, twoColumns, anchor);
    } else {
        container->ShowTextAnswers(_currentTest->answers, false, TextAnchor::MiddleCenter);
    }
    // Clicks count only from here, once the answers are filled in.
    _canClick = true;
    container->EnableEvents();
    container->FixPosition(!questionPicture);
}

void UITestScreen::OnAnswerClick(bool correct) {
    // A second click on the same question is dropped, so it can neither score nor advance again.
    if (!_canClick) return;
    _canClick = false;
    if (correct) {
        Console::log("GOOD ANSWER!", this);
        ScoreKeeper::Instance().Score += 1;
    } else {
        Console::log("BAD!", this);
    }
    // Advanced before the event, so handlers already read the next index. In a test of 10 the last
    // answer moves it from 9 to 10, and 10 >= 10 reports completion.
    ++_questionIndex;
    if (auto* container = _answersContainer.get()) container->DisableEvents();
    OnAnswerClicked.raise(correct, _questionIndex >= QuestionCount);
}
