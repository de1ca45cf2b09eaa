/*
 * Runs one test from start to exit. At start it resolves the subject's configuration and data,
 * creates the question screen and subscribes to its events; from then on the work is driven by
 * those events and by Escape. Each answer starts a routine that gives feedback, waits, and then
 * opens the next prompt or the result. A confirmed exit sets a flag that the other handlers check,
 * hides the screens and then loads the main interface.
 */
#include "tests/Cls2_MainController.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/StackTrace.h"
#include "interface/navigation/Navigator.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/ui/MessageBox.h"
#include "sound/SoundManager.h"
#include "tests/GlobalController.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/ScoreKeeper.h"
#include "tests/TestID.h"
#include "tests/TestProgress.h"
#include "tests/screens/SceneLoads.h"
#include "tests/screens/UIConfirmExitScreen.h"
#include "tests/screens/UIDotsViewScreen.h"
#include "tests/screens/UISetFinishedScreen.h"
#include "tests/screens/UITestCompletedScreen.h"
#include "tests/screens/UITestScreen.h"
#include "tests/screens/UITextReadScreen.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

#include <exception>
#include <stdexcept>

using namespace platform;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::UI::MessageBox;
using KivUtils::Sound::SoundManager;

namespace {
// The console line of an error caught in one of the two routines: its text, then where it was caught.
std::string errorText(const char* what, std::exception_ptr error) {
    // This text stays when the thrown object does not derive from std::exception.
    std::string message = "unknown error";
    try {
        // An exception_ptr gives no access to its object, so it is thrown again here to reach
        // what().
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    return std::string(what) + message + "\n" + StackTrace::capture(1).text();
}
} // namespace

void Cls2_MainController::start() {
    // The reset comes before getInstance, so the clips below are added to the manager obtained
    // after it. The shared pointer keeps that manager alive as long as this controller holds it.
    SoundManager::reset();
    _sManager = SoundManager::getInstance().shared_from_this();
    if (goodFXClip) _goodFXSoundClip = _sManager->addSound(goodFXClip, SoundManager::SFX);
    if (badFXClip) _badFXSoundClip = _sManager->addSound(badFXClip, SoundManager::SFX);

    // These subscriptions come before TestInit, which may already open the reading text and so
    // depends on its close handler being in place.
    if (testCompletedScreen) testCompletedScreen->OnContinueClick.subscribe(this, &Cls2_MainController::Next);
    if (textReadScreen) textReadScreen->OnClose.subscribe(this, &Cls2_MainController::OnTextViewClose);
    if (confirmExitScreen) confirmExitScreen->OnExitConfirm.subscribe(this, &Cls2_MainController::OnTestExit);

    try {
        // Only std::logic_error and types derived from it lead to the message box, so a
        // configuration problem found in TestInit must be thrown as one of these.
        TestInit();
        // A test the data does not have (its lookups have said so) has nothing to show either.
        if (currentTestContainer && currentTestContainer->QuestionCount == 0) cannotStart();
    } catch (const std::logic_error& e) {
        // The test cannot run: said as the engine says it, then to the child, with a way home.
        Console::logException(e, this);
        cannotStart();
    }
    // Reached after a good start and after a handled failure alike, so the monitor is told in both
    // cases.
    reportReady();
}

void Cls2_MainController::reportReady() {
    if (auto* monitor = initMonitor.get()) monitor->InitDone();
}

void Cls2_MainController::cannotStart() {
    if (dotsViewScreen) dotsViewScreen->Hide();
    if (textReadButton) textReadButton->sceneObject().setActive(false);
    MessageBox* box = messageBox.get();
    if (!box) return;
    box->Activate(MessageBox::MessageBoxType::OK, CANNOT_START_MESSAGE, 0);
    // Whichever button is pressed leads home. The check is needed because Escape may have started
    // the same load while the box was open.
    box->MessageBoxButtonPressed.subscribe(this, [](MessageBox::MessageBoxButton) {
        if (!sceneLoadUnderWay()) Navigator::getInstance().LoadLevel(Navigator::INTERFACE_SCENE);
    });
}

void Cls2_MainController::TestInit() {
    GlobalController* global = GlobalController::Instance();
    // A debug start copies this component's own fields into InterfaceDataHelper, so the code below
    // and the later record read the test from one place however it was chosen.
    if (global && global->IsDebug) {
        InterfaceDataHelper::type(type);
        InterfaceDataHelper::capIndex(capIndex);
        InterfaceDataHelper::questionIndex(questionIndex);
        InterfaceDataHelper::isNewBook(isNewBook);
        currentType = type;
        InterfaceDataHelper::testID(makeTestID(capIndex, type, testPrefix, testSufix));
        Console::log("LOADED: " + InterfaceDataHelper::testID() +
                         " \n Question: " + std::to_string(questionIndex + 1),
                     this);
    } else {
        currentType = InterfaceDataHelper::type();
    }
    _startedAtFirstQuestion = InterfaceDataHelper::questionIndex() == 0;

    // A repeated call replaces the old question screen. The reference is cleared as well, so if a
    // lookup below throws it stays empty, and Escape then goes home without asking for
    // confirmation.
    if (auto* old = currentTestContainer.get()) destroy(old->sceneObject());
    currentTestContainer.reset();

    const TestTypeConfiguration configuration = GetConfiguration(currentType);
    const bool newBook = InterfaceDataHelper::isNewBook();
    const TestDataSet* data = configuration.GetData(newBook);
    if (!data || !data->IsValid())
        throw std::logic_error("No " + std::string(bookEditionName(newBook)) + " data is configured for " +
                               testTypeName(currentType) + ".");

    if (textReadScreen && data->textsData) textReadScreen->ConfigureData(data->textsData);

    const Template panel = GetPanelTemplate(currentType, &configuration);
    SceneObject& screenObject = panel.instantiate(spawnContainer ? &spawnContainer->sceneObject() : nullptr);
    UITestScreen* screen = screenObject.getComponent<UITestScreen>();
    // A panel without a UITestScreen cannot be driven from here, so the new object is destroyed
    // before the error is thrown and does not stay in the scene.
    if (!screen) {
        destroy(screenObject);
        throw std::logic_error("No panel template exists for " + testTypeName(currentType) + ".");
    }
    currentTestContainer = screen;
    // The data goes in before Show, so the screen has its questions when it appears.
    screen->ConfigureData(data->testsData, data->spritesData, data->textsData);
    screenObject.setAsFirstSibling();
    screen->Show();

    screen->OnAnswerClicked.subscribe(this, &Cls2_MainController::OnAnswerClick);
    screen->OnExit.subscribe(this, &Cls2_MainController::OnExitClicked);

    if (dotsViewScreen) {
        dotsViewScreen->ConfigureData(data->testsData);
        if (finishScreen) finishScreen->ConfigureData(data->testsData);
        dotsViewScreen->Show();
        dotsViewScreen->SpawnDots();
    } else if (finishScreen) {
        finishScreen->ConfigureData(data->testsData);
    }

    if (Button* button = textReadButton.get()) {
        const bool romana = InterfaceDataHelper::type() == TestType::ROMANA;
        button->sceneObject().setActive(romana);
        // The button outlives a repeated TestInit, unlike the question screen, so the old
        // subscription is dropped first; otherwise one press could call the handler twice.
        button->onClick.unsubscribe(this, &Cls2_MainController::OpenTextViewPanel);
        if (romana) {
            button->onClick.subscribe(this, &Cls2_MainController::OpenTextViewPanel);
            // The reading text opens at once for this subject, hiding the dots shown just above
            // until it is closed.
            OpenTextViewPanel();
            // Without a page to show (reported), the button would do nothing: it goes.
            if (textReadScreen && textReadScreen->IsHidden()) button->sceneObject().setActive(false);
        }
    }
    // Reset last, so a start that throws earlier leaves the previous score as it was.
    ScoreKeeper::Instance().Score = 0;
}

// Returns a copy of the first entry for the type. Failing that, it builds one that carries only
// the type and the older panel, and throws when there is no such panel either.
TestTypeConfiguration Cls2_MainController::GetConfiguration(TestType requestedType) {
    for (const auto& configuration : testTypeConfigurations)
        if (configuration && configuration->type == requestedType) return *configuration;
    // The index is compared as a signed number before it is used. With three containers, 3 fails
    // the upper bound and -1 fails the lower one, where a direct cast to size_t would turn -1 into
    // a huge index.
    const auto index = static_cast<std::int64_t>(requestedType);
    if (index >= 0 && index < std::int64_t(testsContainers.size()) && testsContainers[std::size_t(index)]) {
        Console::logWarning("No configured data for " + testTypeName(requestedType) +
                                "; using legacy panel reference.",
                            this);
        TestTypeConfiguration fallback;
        fallback.type = requestedType;
        fallback.panelTemplate = testsContainers[std::size_t(index)];
        return fallback;
    }
    throw std::logic_error("No valid test configuration exists for " + testTypeName(requestedType) + ".");
}

// The order is the reverse of GetConfiguration: the older per-subject panel wins, and the
// configuration's own panel is used only when that entry is missing or empty.
Template Cls2_MainController::GetPanelTemplate(TestType requestedType,
                                               const TestTypeConfiguration* configuration) {
    const auto index = static_cast<std::int64_t>(requestedType);
    if (index >= 0 && index < std::int64_t(testsContainers.size()) && testsContainers[std::size_t(index)])
        return testsContainers[std::size_t(index)];
    if (configuration && configuration->panelTemplate) {
        Console::logWarning("No testsContainers entry exists for " + testTypeName(requestedType) +
                                "; using its configuration panel.",
                            this);
        return configuration->panelTemplate;
    }
    throw std::logic_error("No panel template exists for " + testTypeName(requestedType) + ".");
}

void Cls2_MainController::Next() {
    if (auto* screen = currentTestContainer.get()) screen->RenderTest();
}

void Cls2_MainController::OnTextViewClose(UIAbstractScreen&) {
    // Leaving hides every screen, the reading text too: the dots must not come back then, or
    // the exit would wait for them to hide for ever.
    if (dotsViewScreen && !_exiting) dotsViewScreen->Show();
}

void Cls2_MainController::OpenTextViewPanel() {
    // The dots make room for the text and come back through OnTextViewClose when it closes.
    if (dotsViewScreen) dotsViewScreen->Hide();
    if (textReadScreen) textReadScreen->Show();
    // A reading text that cannot be shown (reported by its screen) leaves the dots in place.
    if (dotsViewScreen && (!textReadScreen || textReadScreen->IsHidden())) dotsViewScreen->Show();
}

void Cls2_MainController::OnExitClicked() {
    if (confirmExitScreen && !_exiting) confirmExitScreen->Show();
}

void Cls2_MainController::OnAnswerClick(bool correctAnswer, bool isComplete) {
    startRoutine(answerFeedback(correctAnswer, isComplete));
}

Routine Cls2_MainController::answerFeedback(bool correctAnswer, bool isComplete) {
    try {
        ScoreKeeper::Instance().IsCorrect = correctAnswer;
        // The second argument is false on the last question, when no further question follows.
        if (dotsViewScreen) dotsViewScreen->ColorCurrentDot(correctAnswer, !isComplete);
        OnAnswered(correctAnswer);
        // Recorded before the pause, so leaving during that second does not lose a finished test.
        if (isComplete) recordFinishedTest();
        co_await WaitSeconds{1.0};
        // Nothing more to show once the child has chosen to leave.
        if (_exiting) co_return;
        if (isComplete) {
            if (finishScreen) finishScreen->Show();
        } else if (testCompletedScreen) {
            testCompletedScreen->Show();
        }
    } catch (...) {
        Console::logError(errorText("Error during answer click handling: ", std::current_exception()), this);
    }
}

void Cls2_MainController::OnAnswered(bool correct) {
    if (!correct) {
        if (_badFXSoundClip) _badFXSoundClip->Play();
        return;
    }
    if (_goodFXSoundClip) _goodFXSoundClip->Play();
    if (fireworksTemplate) {
        SceneObject& fireworks = fireworksTemplate.instantiate(Vec3{0, 0, 0});
        fireworks.transform().eulerAngles(transform().eulerAngles());
        // Lives slightly longer than the one-second pause in answerFeedback, then goes away
        // without further handling.
        destroy(fireworks, 1.1);
    }
}

void Cls2_MainController::recordFinishedTest() {
    // A debug start in the middle of a test is not a finished test.
    if (!_startedAtFirstQuestion) return;
    // The screen supplies the question count. It may already be gone after an exit, and then
    // nothing is recorded.
    const UITestScreen* screen = currentTestContainer.get();
    if (!screen) return;
    TestProgress::record(InterfaceDataHelper::testID(), bookEditionName(InterfaceDataHelper::isNewBook()),
                         ScoreKeeper::Instance().Score, screen->QuestionCount);
}

void Cls2_MainController::OnTestExit() {
    if (_exiting) return;
    // Set before the routine starts, so a second confirmation is ignored and the handlers that
    // hiding the screens triggers already see it. Nothing here clears it again.
    _exiting = true;
    startRoutine(testExit());
}

Routine Cls2_MainController::testExit() {
    try {
        if (auto* screen = currentTestContainer.get()) destroy(screen->sceneObject());
        if (dotsViewScreen) dotsViewScreen->sceneObject().setActive(false);
        // Held as Refs and tested before each use, since a screen may be destroyed while the
        // routine is suspended. A destroyed one counts as hidden and does not hold up the exit.
        std::vector<Ref<UIAbstractScreen>> screens;
        for (UIAbstractScreen* screen : sceneObject().scene()->componentsOfType<UIAbstractScreen>(true))
            screens.emplace_back(screen);
        for (auto& screen : screens)
            if (screen) screen->Hide();
        if (textReadButton) textReadButton->sceneObject().setActive(false);
        while (true) {
            bool allHidden = true;
            for (auto& screen : screens)
                if (screen && !screen->IsHidden()) allHidden = false;
            // The wait stands between the check and the break, so at least one frame passes after
            // hiding even when every screen is hidden on the first check.
            co_await NextFrame{};
            if (allHidden) break;
        }
        // The navigator refuses a second load with its warning; a load it started at once
        // (without a loading screen) is only waiting for the frame boundary.
        Navigator* nav = Navigator::instance();
        // With both idle, the load starts. With only the scene manager busy, the call is skipped,
        // because the scene change is already on its way.
        if ((nav && nav->isLoading()) || !SceneManager::current().isLoading())
            Navigator::getInstance().LoadLevel(Navigator::INTERFACE_SCENE);
    } catch (...) {
        Console::logError(errorText("Error during test exit: ", std::current_exception()), this);
    }
}

void Cls2_MainController::update() {
    if (!Input::getKeyDown(KeyCode::Escape) || _exiting) return;
    // Escape acts on one thing per press, topmost first: with the confirmation open over the
    // reading text, the first press cancels the confirmation and a later one closes the text.
    // Without a question screen there is no test to leave, so it goes straight home.
    if (confirmExitScreen && !confirmExitScreen->IsHidden()) {
        confirmExitScreen->DoCancel();
    } else if (textReadScreen && !textReadScreen->IsHidden()) {
        textReadScreen->Hide();
    } else if (currentTestContainer) {
        OnExitClicked();
    } else if (!sceneLoadUnderWay()) {
        Navigator::getInstance().LoadLevel(Navigator::INTERFACE_SCENE);
    }
}
