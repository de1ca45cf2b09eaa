// The run of a grade-2 test in its scene: starting (the configuration, the edition's data, the
// debug start), each answer's feedback, the continue prompt and the result, the reading text,
// leaving through the confirmation, and what the scene does when the test cannot start.

#include "TestSceneFixture.h"
#include "gfx/ParticleSystem.h"
#include "interface/navigation/Navigator.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/ui/MessageBox.h"
#include "sound/AudibleSound.h"
#include "sound/SoundManager.h"
#include "tests/GlobalController.h"
#include "tests/ScoreKeeper.h"
#include "tests/TestDataLoader.h"
#include "tests/TestProgress.h"
#include "tests/screens/QuestionReader.h"
#include "tests/screens/UIConfirmExitScreen.h"
#include "tests/screens/UIDotsViewScreen.h"
#include "tests/screens/UISetFinishedScreen.h"
#include "tests/screens/UITestCompletedScreen.h"
#include "tests/screens/UITextReadScreen.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"

using namespace testscene;
using KivUtils::Interface::UI::MessageBox;
using KivUtils::Sound::SoundManager;

namespace {

// The ID must be the one the test hands over: handOver(MATE, 2, ...) looks for "Cap2Test2", so a
// chapter 5 run needs "Cap5Test2". Two questions are enough for an answer that is followed by
// another question and one that ends the run. No reading pages are set.
Content twoQuestions(const std::string& id) {
    Content c;
    c.question(id, "Unu?", {"1", "2", "3"}).question(id, "Doi?", {"2", "3", "4"});
    return c;
}

// Matches a part of the text, so callers give just the message they expect; linesWith below
// compares the whole text instead.
bool exceptionLogged(const Harness& h, std::string_view text) {
    for (const auto& m : h.logs())
        if (m.kind == LogKind::Exception && m.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts exact matches of any log kind, for checks that something was logged once and not twice.
int linesWith(const Harness& h, std::string_view text) {
    int n = 0;
    for (const auto& m : h.logs())
        if (m.text == text) ++n;
    return n;
}

// Sounds the manager still lists but which are no longer playing are left out. Without a manager
// the result is empty too, so an empty list alone does not prove that the sound system is up.
std::vector<std::string> playing(std::string_view layer) {
    std::vector<std::string> names;
    if (auto manager = SoundManager::instance())
        for (auto& sound : manager->getAudibleSoundsByLayer(layer))
            if (sound->isPlaying()) names.push_back(sound->Name());
    return names;
}

} // namespace

TEST(Cls2_MainController, TheNewEditionWithOnlyTheOlderOnesDataCannotStartAndTheChildIsTakenHome) {
    TestScene t;
    // The change is registered before start(), because the outcome of the start depends on the
    // configurations as they are edited here.
    t.registerLab([](Cls2_MainController& c) {
        for (auto& configuration : c.testTypeConfigurations) {
            // Every subject gets 2025 data that does hold the requested ID, so the edition alone
            // can make the start fail: there must be no silent fall back from 2026 to 2025.
            configuration->newData.reset();
            configuration->legacyData = twoQuestions("Cap2Test2").set();
        }
    });
    t.handOver(TestType::MATE, 2, true);
    // start() is true although no test runs: it vouches for the scene, not for a question screen.
    // Tests that need the screen must check screen() for null themselves.
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(exceptionLogged(t.h, "No 2026 data is configured for MATE."));
    EXPECT_EQ(t.screen(), nullptr);
    EXPECT_FALSE(t.active("Clasa2Tests/TestCanvas/SpawnContainer/QuestionScreen"));
    // The scene is ready (the loading screen would go) and tells the child, with a way home.
    EXPECT_TRUE(t.controller()->initMonitor->IsInitDone());
    MessageBox* box = t.controller()->messageBox.get();
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->sceneObject().activeSelf());
    EXPECT_EQ(box->textField->text(), Cls2_MainController::CANNOT_START_MESSAGE);
    t.h.step();
    t.click("MessageBox/Panel/Ok");
    // Ok starts a change of scene that takes some time; the name of the active scene is read after
    // it.
    t.h.advanceSeconds(2.5);
    EXPECT_EQ(t.h.scenes().activeSceneName(), SceneNames::Interface);
}

TEST(Cls2_MainController, AnUnknownTestIsReportedAndTheChildIsTakenHome) {
    TestScene t;
    // The ID is built from the chapter and the subject's number (ROMANA 1, MATE 2, SCRIS 3), so
    // this asks for "Cap9Test2". The data set is there; the entry in it is not.
    t.handOver(TestType::MATE, 9, true); // the books have six chapters
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(t.h.hasLog(LogKind::Error, "Test data is missing for ID 'Cap9Test2'."));
    EXPECT_TRUE(t.h.hasLog(LogKind::Error, "Test data is missing or invalid. ID: 'Cap9Test2', index: 0."));
    // With no questions found there is nothing to count, so the row of dots stays empty.
    EXPECT_TRUE(t.controller()->dotsViewScreen->dots().empty());
    MessageBox* box = t.controller()->messageBox.get();
    ASSERT_TRUE(box && box->sceneObject().activeSelf());
    t.h.step();
    t.click("MessageBox/Panel/Ok");
    t.h.advanceSeconds(2.5);
    EXPECT_EQ(t.h.scenes().activeSceneName(), SceneNames::Interface);
}

TEST(Cls2_MainController, ASubjectListedOnlyAmongTheOlderScreensWarnsAndThenHasNoData) {
    TestScene t;
    t.registerLab([](Cls2_MainController& c) {
        // Relies on the order of the list, with MATE at index 1. The older list of screens is left
        // alone, so a screen can still be found while the data, which lives in the configuration,
        // is gone.
        c.testTypeConfigurations.erase(c.testTypeConfigurations.begin() + 1); // MATE
    });
    t.handOver(TestType::MATE, 2, false);
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(t.h.hasLog(LogKind::Warning, "No configured data for MATE; using legacy panel reference."));
    EXPECT_TRUE(exceptionLogged(t.h, "No 2025 data is configured for MATE."));
    // A listed screen is not enough: without data none is left in the scene.
    EXPECT_EQ(t.screen(), nullptr);
}

TEST(Cls2_MainController, TheOlderScreenWinsOverTheConfigurationsAndWithNeitherThereIsNoTest) {
    {
        // Each case has its own block, so one TestScene is destroyed before the next is built and
        // no logs or edited lists carry over.
        TestScene t;
        Template older;
        t.registerLab([&older](Cls2_MainController& c) {
            older = c.testsContainers[1];
            for (auto& configuration : c.testTypeConfigurations)
                if (configuration->type == TestType::MATE) {
                    configuration->legacyData = twoQuestions("Cap2Test2").set();
                    // The wrong subject's panel on purpose: both sources could supply a screen,
                    // and the background picture then tells which of them was used.
                    configuration->panelTemplate = questionScreenPrefab(TestType::ROMANA);
                }
        });
        t.handOver(TestType::MATE, 2, false);
        ASSERT_TRUE(t.start());
        ASSERT_NE(t.screen(), nullptr);
        // The maths page: the older list's screen, not the configuration's Romanian one.
        EXPECT_EQ(t.get<Image>(SCREEN + "/Background")->sprite()->texture()->name(),
                  "Tests/UI/background_mate");
        EXPECT_FALSE(t.h.hasLog("using its configuration panel"));
    }
    {
        TestScene t;
        t.registerLab([](Cls2_MainController& c) {
            // With the older list empty, the configuration's panel is the remaining source. MATE
            // loses that as well, while SCRIS keeps its own for the second half of this case.
            c.testsContainers.clear();
            for (auto& configuration : c.testTypeConfigurations) {
                configuration->legacyData = twoQuestions("Cap2Test2").set();
                if (configuration->type == TestType::MATE) configuration->panelTemplate = {};
            }
        });
        t.handOver(TestType::MATE, 2, false);
        ASSERT_TRUE(t.start());
        EXPECT_TRUE(exceptionLogged(t.h, "No panel template exists for MATE."));
        t.handOver(TestType::SCRIS, 2, false);
        // Cleared so that the check below sees just what the second TestInit() writes, not the
        // failed MATE start.
        t.h.clearLogs();
        // Runs the choice of screen again on the same controller, without loading the scene anew.
        // The check is about the panel alone: the data registered above has "Cap2Test2", while
        // SCRIS in chapter 2 is "Cap2Test3".
        t.controller()->TestInit();
        EXPECT_TRUE(t.h.hasLog(LogKind::Warning,
                               "No testsContainers entry exists for SCRIS; using its configuration panel."));
    }
    {
        TestScene t;
        t.registerLab([](Cls2_MainController& c) {
            c.testsContainers.clear();
            // With no configuration at all the message differs from the case above, where MATE had
            // a configuration but no panel in it.
            c.testTypeConfigurations.clear();
        });
        t.handOver(TestType::SCRIS, 1, false);
        ASSERT_TRUE(t.start());
        EXPECT_TRUE(exceptionLogged(t.h, "No valid test configuration exists for SCRIS."));
    }
}

TEST(Cls2_MainController, EachAnswerColoursItsDotSoundsAndAfterASecondPromptsOrEnds) {
    TestScene t;
    // The false stands for the 2025 edition and has to agree with the handOver below, as must the
    // subject and the ID.
    t.registerContent(TestType::MATE, false, twoQuestions("Cap2Test2"));
    t.handOver(TestType::MATE, 2, false);
    ASSERT_TRUE(t.start());
    Cls2_MainController& c = *t.controller();
    UIDotsViewScreen& dots = *c.dotsViewScreen;

    // The feedback comes in the frame that takes the click.
    ASSERT_TRUE(t.waitForAnswers());
    t.h.advanceSeconds(0.8);
    // The point is taken once and used for both press and release, so that the two land on the
    // same button.
    const Vec2 wrong = t.centre(t.answerPath(false));
    t.h.pointerDown(wrong);
    t.h.step();
    // The press alone decides nothing: the dot is still white a frame later and takes its colour
    // on the release.
    EXPECT_EQ(dots.dots()[0]->color(), Color::white());
    t.h.pointerUp(wrong);
    t.h.step();
    EXPECT_EQ(dots.dots()[0]->color(), dots.wrongColor);
    EXPECT_FALSE(ScoreKeeper::Instance().IsCorrect);
    // Comparing the whole list also proves that no second effect plays at the same time.
    EXPECT_EQ(playing("SFX"), std::vector<std::string>{"bad"});
    EXPECT_EQ(t.h.scenes().activeScene().find("Fireworks"), nullptr);
    // The two waits bracket the delay: still hidden 0.9 s after the answer, shown at 0.9 + 0.2 =
    // 1.1 s.
    t.h.advanceSeconds(0.9);
    EXPECT_TRUE(c.testCompletedScreen->IsHidden());
    t.h.advanceSeconds(0.2);
    EXPECT_FALSE(c.testCompletedScreen->IsHidden());
    t.h.advanceSeconds(0.3);
    t.click(CONTINUE);
    EXPECT_TRUE(c.testCompletedScreen->IsHidden());
    EXPECT_EQ(t.screen()->questionIndex(), 1);

    // The last answer: the fireworks and the chime, no next dot, and the result a second later.
    t.answer(true);
    EXPECT_TRUE(ScoreKeeper::Instance().IsCorrect);
    EXPECT_EQ(playing("SFX"), std::vector<std::string>{"good"});
    SceneObject* fireworks = t.h.scenes().activeScene().find("Fireworks");
    ASSERT_NE(fireworks, nullptr);
    // A root object of the scene, not a child of the canvas, which is why its particles have to be
    // marked to draw over the interface.
    EXPECT_EQ(fireworks->parent(), nullptr);
    for (auto* particles : fireworks->getComponentsInChildren<ParticleSystem>(true))
        EXPECT_TRUE(particles->drawOverUi());
    EXPECT_EQ(fireworks->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(dots.dots()[1]->color(), dots.correctColor);
    // After the last answer the result takes the place of the continue prompt, so one is shown and
    // the other must stay hidden.
    t.h.advanceSeconds(1.05);
    EXPECT_FALSE(c.finishScreen->IsHidden());
    EXPECT_TRUE(c.testCompletedScreen->IsHidden());
    // This makes 1.05 + 0.6 = 1.65 s since the answer, enough for the fireworks to be gone and for
    // every dot to be back at its normal size.
    t.h.advanceSeconds(0.6);
    EXPECT_EQ(t.h.scenes().activeScene().find("Fireworks"), nullptr); // 1.1 s after the answer
    for (auto& dot : dots.dots())
        EXPECT_NEAR(dot->sceneObject().transform().localScale().x, 1.0f, 0.01f);
    EXPECT_EQ(c.finishScreen->msgText->text(),
              "Testul s-a încheiat. Ai răspuns corect la <b>1</b> din <b>2</b> întrebări.");
    EXPECT_EQ(t.h.countLogs(LogKind::Error), 0);
}

TEST(Cls2_MainController, ARomanianTestOpensOnItsReadingTextTheOthersHaveNoReadingButton) {
    {
        TestScene t;
        t.handOver(TestType::ROMANA, 3, false);
        ASSERT_TRUE(t.start());
        Cls2_MainController& c = *t.controller();
        // The reading text and the dots take turns: whenever one is shown the other is hidden,
        // here at the start, after closing and after opening again.
        EXPECT_FALSE(c.textReadScreen->IsHidden());
        EXPECT_TRUE(c.dotsViewScreen->IsHidden());
        EXPECT_EQ(c.textReadScreen->viewImage->sprite()->texture()->name(), "Tests/2025/Texts/cap3");
        EXPECT_TRUE(t.active("Clasa2Tests/TestCanvas/TextReadButton"));
        t.h.step();
        t.closeReading();
        EXPECT_TRUE(c.textReadScreen->IsHidden());
        EXPECT_FALSE(c.dotsViewScreen->IsHidden());
        // Open again at any time.
        t.click("Clasa2Tests/TestCanvas/TextReadButton");
        EXPECT_FALSE(c.textReadScreen->IsHidden());
        EXPECT_TRUE(c.dotsViewScreen->IsHidden());
        // Opening the text again must not add another listener, or one click would run the handler
        // twice.
        EXPECT_EQ(c.textReadButton->onClick.size(), 1u);
    }
    for (TestType type : {TestType::MATE, TestType::SCRIS}) {
        TestScene t;
        t.handOver(type, 3, true);
        ASSERT_TRUE(t.start());
        EXPECT_FALSE(t.active("Clasa2Tests/TestCanvas/TextReadButton")) << testTypeName(type);
        EXPECT_TRUE(t.controller()->textReadScreen->IsHidden());
        EXPECT_FALSE(t.controller()->dotsViewScreen->IsHidden());
    }
}

TEST(Cls2_MainController, AMissingReadingTextIsReportedAndTheTestGoesOn) {
    TestScene t;
    Content c = twoQuestions("Cap4Test1"); // no pages
    // Replaces the 2025 Romanian data with questions that have no reading text, so the questions
    // work and just the text is missing.
    t.registerContent(TestType::ROMANA, false, c);
    t.handOver(TestType::ROMANA, 4, false);
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(t.h.hasLog(LogKind::Error, "No reading text is configured for set 4."));
    EXPECT_FALSE(t.controller()->dotsViewScreen->IsHidden());
    EXPECT_FALSE(t.active("Clasa2Tests/TestCanvas/TextReadButton")); // it would open nothing
    // No closeReading() first: with no text open the answers can be reached at once.
    t.answer(true);
    EXPECT_EQ(ScoreKeeper::Instance().Score, 1);
}

TEST(Cls2_MainController, TheDebugStartRunsItsOwnTestFromItsQuestion) {
    TestScene t;
    t.registerLab([](Cls2_MainController& c) {
        // These fields are what the controller runs when nothing was handed over. The question
        // index counts from 0, so 2 appears as question 3 in the log and on the screen; SCRIS in
        // chapter 4 gives "Cap4Test3".
        c.type = TestType::SCRIS;
        c.capIndex = 4;
        c.questionIndex = 2;
        c.isNewBook = false;
        for (auto& configuration : c.testTypeConfigurations)
            if (configuration->type == TestType::SCRIS)
                configuration->legacyData = loadTestDataSet("2025", TestType::SCRIS);
    });
    // The precondition of the test: with no handed-over ID, whatever starts below comes from the
    // fields set above.
    ASSERT_TRUE(InterfaceDataHelper::testID().empty());
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(GlobalController::Instance() && GlobalController::Instance()->IsDebug);
    EXPECT_TRUE(t.h.hasLog("LOADED: Cap4Test3 \n Question: 3"));
    // The debug start also fills in the shared hand-over data, so later readers of it find the
    // same test as after a normal start.
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap4Test3");
    EXPECT_EQ(InterfaceDataHelper::type(), TestType::SCRIS);
    EXPECT_EQ(InterfaceDataHelper::capIndex(), 4);
    ASSERT_NE(t.screen(), nullptr);
    EXPECT_EQ(t.screen()->questionIndex(), 2);
    EXPECT_EQ(t.get<Label>(SCREEN + "/QuestionNumber")->text(), "întrebarea 3 din 8");
    // A test begun in its middle is not a finished test for the history.
    for (int q = 2; q < 8; ++q) {
        t.answer(true);
        // Questions 2 to 7 make six answers; the last one brings the result instead of the prompt,
        // so there is no next() after it.
        if (q < 7) t.next();
    }
    t.h.advanceSeconds(1.2);
    EXPECT_FALSE(t.controller()->finishScreen->IsHidden());
    EXPECT_TRUE(TestProgress::history().empty());
}

TEST(Cls2_MainController, TheDefaultDebugStartIsTheNewEditionsFirstRomanianTest) {
    TestScene t;
    // Neither a hand-over nor an edited controller: the values checked below are the controller's
    // own defaults.
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(t.h.hasLog("LOADED: Cap1Test1 \n Question: 1"));
    EXPECT_TRUE(InterfaceDataHelper::isNewBook());
    EXPECT_EQ(InterfaceDataHelper::setIndex(), 1);
    EXPECT_EQ(t.get<Label>(SCREEN + "/Set")->text(), "Setul 1");
    EXPECT_EQ(t.controller()->textReadScreen->viewImage->sprite()->texture()->name(),
              "Tests/2026/Texts/cap1");
}

TEST(Cls2_MainController, ConfirmingTheExitLeavesForTheMainInterfaceExactlyOnce) {
    TestScene t;
    t.handOver(TestType::MATE, 1, true);
    ASSERT_TRUE(t.start());
    Cls2_MainController& c = *t.controller();
    t.answer(false);
    // The exit is there during the feedback too; cancelling stays.
    t.click(CLOSE);
    EXPECT_FALSE(c.confirmExitScreen->IsHidden());
    t.click(EXIT_NO);
    EXPECT_TRUE(c.confirmExitScreen->IsHidden());
    // The prompt still comes after the exit was opened and cancelled, so asking to leave does not
    // drop the pending step of the run.
    t.h.advanceSeconds(1.2);
    EXPECT_FALSE(c.testCompletedScreen->IsHidden());
    t.click(CLOSE);
    // Cleared so that the count of load lines below starts at the confirmed exit.
    t.h.clearLogs();
    t.click(EXIT_YES);
    // The flag is set by the click itself, well before the other scene is active.
    EXPECT_TRUE(c.exiting());
    t.h.advanceSeconds(3);
    EXPECT_EQ(t.h.scenes().activeSceneName(), SceneNames::Interface);
    EXPECT_EQ(linesWith(t.h, "Loading:Interface"), 1);
    // The hidden result screen's own Hide started the load; the second request was refused.
    EXPECT_TRUE(t.h.hasLog(LogKind::Warning,
                           "Could not load level Interface, because level: Interface is already loading."));
}

TEST(Cls2_MainController, EscapeAsksToLeaveAndClosesWhatIsOpen) {
    TestScene t;
    t.handOver(TestType::ROMANA, 2, true);
    ASSERT_TRUE(t.start());
    Cls2_MainController& c = *t.controller();
    EXPECT_FALSE(c.textReadScreen->IsHidden());
    // One key, three results, depending on what is open: it closes the reading text, then with
    // nothing open asks to leave, then cancels that question. Escape never leaves the scene by
    // itself.
    t.h.pressKey(KeyCode::Escape);
    EXPECT_TRUE(c.textReadScreen->IsHidden());
    EXPECT_FALSE(c.dotsViewScreen->IsHidden());
    t.h.pressKey(KeyCode::Escape);
    EXPECT_FALSE(c.confirmExitScreen->IsHidden());
    t.h.pressKey(KeyCode::Escape);
    EXPECT_TRUE(c.confirmExitScreen->IsHidden());
    EXPECT_EQ(t.h.scenes().activeSceneName(), SceneNames::Tests);
}

TEST(Cls2_MainController, TheResultsButtonsGoHomeOrRunTheSameTestAgain) {
    TestScene t;
    t.registerContent(TestType::MATE, false, twoQuestions("Cap5Test2"));
    t.handOver(TestType::MATE, 5, false);
    ASSERT_TRUE(t.start());
    t.answer(true);
    t.next();
    t.answer(true);
    t.h.advanceSeconds(1.3);
    ASSERT_FALSE(t.controller()->finishScreen->IsHidden());
    t.click(RELOAD);
    t.h.advanceSeconds(3);
    EXPECT_EQ(t.h.scenes().activeSceneName(), SceneNames::Tests);
    EXPECT_EQ(linesWith(t.h, "Loading:clasa2_tests"), 1);
    // The reload builds a new question screen, so it is fetched again rather than kept from
    // before. The question and the score start from zero, while the handed-over test ID survives.
    ASSERT_NE(t.screen(), nullptr);
    EXPECT_EQ(t.screen()->questionIndex(), 0);
    EXPECT_EQ(ScoreKeeper::Instance().Score, 0);
    EXPECT_EQ(InterfaceDataHelper::testID(), "Cap5Test2");
    // The history has the finished test.
    ASSERT_TRUE(TestProgress::last("Cap5Test2", "2025"));
    EXPECT_EQ(TestProgress::last("Cap5Test2", "2025")->score, 2);
    EXPECT_EQ(TestProgress::last("Cap5Test2", "2025")->questions, 2);

    // The second run is worse, 1 of 2 after 2 of 2, so that the best and the latest result differ
    // and cannot be mixed up.
    t.answer(false);
    t.next();
    t.answer(true);
    t.h.advanceSeconds(1.3);
    t.click(HOME);
    t.h.advanceSeconds(3);
    EXPECT_EQ(t.h.scenes().activeSceneName(), SceneNames::Interface);
    EXPECT_EQ(TestProgress::history().size(), 2u);
    EXPECT_EQ(TestProgress::best("Cap5Test2", "2025")->score, 2);
    EXPECT_EQ(TestProgress::last("Cap5Test2", "2025")->score, 1);
}

TEST(QuestionReader, ReadsTheQuestionThenEachAnswerAsShownAndStopsAtAnAnswer) {
    TestScene t;
    t.handOver(TestType::MATE, 1, true);
    ASSERT_TRUE(t.start());
    const std::string speaker = SCREEN + "/ReadAloud";
    ASSERT_TRUE(t.active(speaker));
    QuestionReader& reader = *t.get<QuestionReader>(speaker);
    t.click(speaker);
    EXPECT_TRUE(reader.isReading());
    EXPECT_EQ(playing("VOICE"), std::vector<std::string>{"Cap1Test2_q1"});
    // The answers follow, in the order they are shown, each enlarged while it is read.
    std::vector<std::string> heard;
    std::vector<Button*> pointed;
    // At most 1200 frames, so a reader that never finishes makes the checks below fail instead of
    // hanging the test.
    for (int frame = 0; frame < 60 * 20 && reader.isReading(); ++frame) {
        t.h.step();
        for (auto& name : playing("VOICE"))
            if (heard.empty() || heard.back() != name) heard.push_back(name);
        if (Button* b = reader.readingAnswer(); b && (pointed.empty() || pointed.back() != b))
            pointed.push_back(b);
    }
    AnswerContainer& answers = *t.screen()->answersContainer();
    const auto shown = answers.shownButtons();
    // One clip for the question and one for each answer shown.
    ASSERT_EQ(heard.size(), 1 + shown.size());
    EXPECT_EQ(pointed, shown);
    const auto& data = t.screen()->currentTest()->answers;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Clips are numbered from 1 in the order of the data, not as shuffled on the screen. If
        // the data were "1", "2", "3" and "3" were shown first, the first answer heard would be
        // _a3. A text not found gives a number past the last answer, and the comparison fails.
        const auto k = std::find(data.begin(), data.end(), answers.answersTextArray[i]) - data.begin() + 1;
        EXPECT_EQ(heard[i + 1], "Cap1Test2_q1_a" + std::to_string(k));
    }
    // Again, and an answer stops it at once.
    t.click(speaker);
    EXPECT_TRUE(reader.isReading());
    t.answer(true);
    EXPECT_FALSE(reader.isReading());
    EXPECT_TRUE(playing("VOICE").empty());
}

TEST(QuestionReader, AQuestionWithoutAClipHasNoSpeaker) {
    TestScene t;
    // Gives chapter 9 real questions, so the test does start; what it lacks is a recorded voice
    // for "Cap9Test2".
    t.registerContent(TestType::MATE, false, twoQuestions("Cap9Test2"));
    t.handOver(TestType::MATE, 9, false);
    ASSERT_TRUE(t.start());
    t.h.step();
    EXPECT_FALSE(t.active(SCREEN + "/ReadAloud"));
}

TEST(Cls2_MainController, TheKeyboardAloneAnswersAndContinues) {
    TestScene t;
    t.registerContent(TestType::MATE, false, twoQuestions("Cap2Test2"));
    t.handOver(TestType::MATE, 2, false);
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.waitForAnswers());
    t.h.advanceSeconds(0.8);
    EventSystem* events = EventSystem::current();
    // Keyboard navigation must be on without any pointer or key having been used first.
    ASSERT_TRUE(events && events->keyboardNavigation());
    Button* correct = t.screen()->answersContainer()->correctButton();
    // Tab moves the focus by an order this test does not fix, so it goes on until the right answer
    // has it. The limit of 12 ends the search, and the check after it reports a button that was
    // never reached.
    for (int i = 0; i < 12 && events->focused() != correct; ++i)
        t.h.pressKey(KeyCode::Tab);
    ASSERT_EQ(events->focused(), correct);
    t.h.pressKey(KeyCode::Return);
    EXPECT_EQ(ScoreKeeper::Instance().Score, 1);
    t.h.advanceSeconds(1.3);
    for (int i = 0; i < 12 && events->focused() != t.controller()->testCompletedScreen->continueButton.get();
         ++i)
        t.h.pressKey(KeyCode::Tab);
    // If the focus never got to the continue button, Return would not move on and the question
    // index below would still be 0.
    t.h.pressKey(KeyCode::Return);
    EXPECT_EQ(t.screen()->questionIndex(), 1);
    EXPECT_TRUE(t.controller()->testCompletedScreen->IsHidden());
}
