// The screens of a grade-2 test on the real scene, with content made for each case: the typed
// question, the answer layouts and their shuffle, the clicks, the dots, the result, the continue
// prompt, the exit confirmation and the reading text.

#include "TestSceneFixture.h"
#include "common/ArrayUtils.h"
#include "core/Engine.h"
#include "interface/navigation/Navigator.h"
#include "tests/ScoreKeeper.h"
#include "tests/screens/TypedText.h"
#include "tests/screens/UIConfirmExitScreen.h"
#include "tests/screens/UIDotsViewScreen.h"
#include "tests/screens/UISetFinishedScreen.h"
#include "tests/screens/UITestCompletedScreen.h"
#include "tests/screens/UITextReadScreen.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"

#include <cmath>
#include <stdexcept>

using namespace testscene;
using KivUtils::Common::ArrayUtils;
using KivUtils::Interface::Navigation::Navigator;

namespace {

// Content is looked up by this ID, so it has to equal what makeTestID gives for chapter 2 and
// MATE, the values Lab hands over. The log text expected in the unconfigured-screen test shows the
// same string.
const std::string ID = "Cap2Test2";

// Construction registers the scene and hands over the chapter but does not load anything. A test
// calls start() first, because screen() and controller() give null until the scene exists.
struct Lab : TestScene {
    // A maths test of chapter 2 in the older edition, made of `content`.
    explicit Lab(Content content) {
        // The content is put into the controller when the scene is built, not here. Content holds
        // shared pointers, so a test that keeps its own copy still looks at the same objects as
        // the scene.
        registerContent(TestType::MATE, false, std::move(content));
        // The edition flag must agree with the one given to registerContent: false there fills
        // legacyData, and false here asks for the older edition.
        handOver(TestType::MATE, 2, false);
    }
    // Container 0 holds the text layout and container 1 the picture layout. Both helpers
    // dereference screen(), so they need a started scene.
    AnswerContainer& texts() { return *screen()->answerContainers[0]; }
    AnswerContainer& pictures() { return *screen()->answerContainers[1]; }
};

// The first answer of each list is the correct one. The lists have four, two and three entries, so
// moving on also changes how many buttons are shown.
Content threeQuestions() {
    Content c;
    c.question(ID, "Cât face <b>2 + 2</b>?", {"4", "5", "22", "3"})
        .question(ID, "Și 3 + 3?", {"6", "7"})
        .question(ID, "Dar 4 + 4?", {"8", "9", "44"});
    return c;
}

// Runs f and gives the message of an std::invalid_argument. Any other exception passes through and
// fails the test, and the fallback text makes a missing throw readable in the failed comparison.
template <class F> std::string thrown(F&& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "nothing thrown";
}

} // namespace

TEST(TypedText, ShowsWholeCharactersAndKeepsTheMarkupWhole) {
    const std::string text = "Cât face <b>34 + 25</b>?";
    // Tags count for nothing and a letter of several bytes counts once: "Cât face " is 9, "34 +
    // 25" is 7 and "?" is 1, together 17.
    EXPECT_EQ(visibleCharacterCount(text), 17u);
    // The unwritten rest stays in the string under a colour with zero alpha, so the label holds
    // the full sentence from the first letter on.
    EXPECT_EQ(typedPrefix(text, 1), "C<color=#00000000>ât face <b>34 + 25</b>?</color>");
    EXPECT_EQ(typedPrefix(text, 2), "Câ<color=#00000000>t face <b>34 + 25</b>?</color>");
    // 11 is the 9 characters before the bold part plus "34", so the cut falls inside the tag. The
    // bold tag then closes within the hidden span, and the two pairs of tags overlap instead of
    // nesting.
    EXPECT_EQ(typedPrefix(text, 11), "Cât face <b>34<color=#00000000> + 25</b>?</color>");
    // With nothing left to hide, no colour tag is added. A count beyond the end, such as 99, gives
    // the same result as 17.
    EXPECT_EQ(typedPrefix(text, 17), text);
    EXPECT_EQ(typedPrefix(text, 99), text);
    // A '<' that opens no tag is a character; a colour of the hidden part would show it.
    EXPECT_EQ(visibleCharacterCount("3 < 5"), 5u);
    // The text's own colour tags are left out of the hidden part, so one opening and one closing
    // tag remain.
    EXPECT_EQ(typedPrefix("a<color=red>b</color>", 1), "a<color=#00000000>b</color>");
    EXPECT_EQ(visibleCharacterCount(""), 0u);
}

TEST(QuestionContainer, TypesAShortQuestionAndShowsAWideOneAtOnce) {
    Content c;
    c.question(ID, "Ce vezi?", {"a", "b"})
        .question(ID, std::string("Pe o masă sunt mere, pere, prune, caise, piersici și struguri. ") +
                          "Câte fructe sunt pe masă în total, dacă mai vin încă două?",
                  {"a", "b"});
    Lab lab(c);
    ASSERT_TRUE(lab.start());
    // This reference is used again after the second question comes up: the screen keeps one
    // question container and refills it.
    QuestionContainer& question = *lab.screen()->questionContainer;
    EXPECT_TRUE(question.isTyping());
    // The first letter at once.
    EXPECT_EQ(question.questionText->text(), "C<color=#00000000>e vezi?</color>");
    EXPECT_FALSE(lab.screen()->canClick());
    // 8 characters: written and answered 8 x 0.025 = 0.2 s after the start.
    lab.h.step(10); // 10/60 s
    // 10 steps are about 0.167 s, still short of the 0.2 s the eight characters need.
    EXPECT_FALSE(lab.screen()->canClick());
    lab.h.step(2);  // 12/60 s = 0.2 s
    EXPECT_TRUE(lab.screen()->canClick());
    EXPECT_EQ(question.questionText->text(), "Ce vezi?");

    // The fixture waits until the answers can be clicked, lets them grow and clicks. next() then
    // presses the continue prompt, which brings up the second question. No further wait follows,
    // so a question that was still being typed would fail the checks below.
    lab.answer(true);
    lab.next();
    // Wider than 1000 pixels on one line: all at once, answers with it.
    EXPECT_FALSE(question.isTyping());
    EXPECT_TRUE(lab.screen()->canClick());
    EXPECT_EQ(question.questionText->text(), lab.screen()->currentTest()->question);
    // Guards the test's own premise: if the sample sentence came out narrower than the limit, the
    // checks above would no longer cover the wide case.
    EXPECT_GT(question.skinForManagementStyle.calcWidth(question.questionText->text()), QuestionContainer::MAX_STRING_LENGTH);
}

// Correctness has to follow the button and not the position, since the shuffle moves the first
// answer to a different slot from one call to the next.
TEST(AnswerContainer, TheFirstAnswerOfTheDataIsCorrectWhereverTheShufflePutsIt) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    ASSERT_TRUE(lab.waitForAnswers());
    AnswerContainer& answers = lab.texts();
    std::set<int> places;
    for (unsigned seed = 0; seed < 24; ++seed) {
        // A fixed seed for each round makes the shuffles repeatable, so a failure can be
        // reproduced.
        ArrayUtils::seed(seed);
        answers.ShowTextAnswers({"4", "5", "22", "3"}, false, TextAnchor::MiddleCenter);
        ASSERT_NE(answers.correctButton(), nullptr);
        EXPECT_EQ(answers.correctButton()->getComponentInChildren<Label>()->text(), "4");
        places.insert(answers.slotOf(answers.correctButton()));
    }
    // Of four possible slots at least three must turn up over the 24 seeds. A shuffle that left
    // the answer where it was would give just one.
    EXPECT_GE(places.size(), 3u);

    // Two answers: the first two buttons only, the correct one among them.
    for (unsigned seed = 0; seed < 8; ++seed) {
        ArrayUtils::seed(seed);
        answers.ShowTextAnswers({"6", "7"}, false, TextAnchor::MiddleCenter);
        EXPECT_EQ(answers.shownButtons().size(), 2u);
        EXPECT_TRUE(answers.answerButtons[0]->sceneObject().activeSelf());
        EXPECT_TRUE(answers.answerButtons[1]->sceneObject().activeSelf());
        EXPECT_FALSE(answers.answerButtons[2]->sceneObject().activeSelf());
        EXPECT_FALSE(answers.answerButtons[3]->sceneObject().activeSelf());
        EXPECT_GE(answers.slotOf(answers.correctButton()), 0);
    }
    // More answers than buttons: the correct one is always kept (and the excess reported).
    answers.ShowTextAnswers({"1", "2", "3", "4", "5", "6"}, false, TextAnchor::MiddleCenter);
    // Six answers are cut to four buttons. Shuffling first and cutting afterwards could lose "1",
    // which would leave a question without a correct button.
    EXPECT_EQ(answers.shownButtons().size(), 4u);
    EXPECT_EQ(answers.correctButton()->getComponentInChildren<Label>()->text(), "1");
    EXPECT_TRUE(lab.h.hasLog(LogKind::Error, "AnswerContainer: 6 answers for 4 buttons"));
}

TEST(AnswerContainer, ResetsItsButtonsAndGrowsThemInOneAfterAnother) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    ASSERT_TRUE(lab.waitForAnswers());
    AnswerContainer& answers = lab.texts();
    // Leaves the label as a long answer might: sizing itself, with another font size. Showing new
    // answers has to undo both, or the old settings would carry over to the next question.
    answers.answersTexts[0]->autoSizing(true);
    answers.answersTexts[0]->fontSize(50);
    answers.ShowTextAnswers({"4", "5", "22", "3"}, false, TextAnchor::MiddleCenter);
    EXPECT_FALSE(answers.answersTexts[0]->autoSizing());
    EXPECT_EQ(answers.answersTexts[0]->fontSize(), 30.0f);
    // Scale 0 at once; button i starts i x 0.1 s later and takes 0.5 s.
    for (Button* b : answers.shownButtons()) EXPECT_EQ(b->sceneObject().transform().localScale().x, 0.0f);
    // At 0.2 s button 0 is 0.4 of the way through its time but must already be above 0.8, so the
    // growth is fast at first and not linear. Button 3 starts at 0.3 s and is still at 0.
    lab.h.advanceSeconds(0.2);
    EXPECT_GT(answers.answerButtons[0]->sceneObject().transform().localScale().x, 0.8f);
    EXPECT_EQ(answers.answerButtons[3]->sceneObject().transform().localScale().x, 0.0f);
    // 0.9 s in total, past the 0.3 s delay and 0.5 s growth of the last button.
    lab.h.advanceSeconds(0.7);
    for (Button* b : answers.shownButtons()) EXPECT_FLOAT_EQ(b->sceneObject().transform().localScale().x, 1.0f);
    // A long answer sizes itself to its slot.
    answers.ShowTextAnswers({std::string(120, 'a'), "b"}, false, TextAnchor::MiddleCenter);
    // The shuffle may put the 120 letters in either of the two slots, so the test reads the slot
    // from the shown strings before checking the labels.
    const int longSlot = answers.answersTextArray[0].size() > 1 ? 0 : 1;
    EXPECT_TRUE(answers.answersTexts[std::size_t(longSlot)]->autoSizing());
    EXPECT_FALSE(answers.answersTexts[std::size_t(1 - longSlot)]->autoSizing());
}

TEST(UITestScreen, PictureAnswersUseTheSecondLayoutAndAnEmptyListTheFirst) {
    Content c = threeQuestions();
    // Question 1 gets three answer pictures. Question 2 has a picture entry whose answer list is
    // empty, which must count as having no answer pictures and fall back to the text layout.
    c.pictures(ID, 1, 3).pictures(ID, 2, 0);
    Lab lab(c);
    ASSERT_TRUE(lab.start());
    ASSERT_TRUE(lab.waitForAnswers());
    EXPECT_EQ(lab.screen()->answersContainer(), &lab.pictures());
    EXPECT_TRUE(lab.active(PICTURE_ANSWERS));
    EXPECT_FALSE(lab.active(TEXT_ANSWERS));
    EXPECT_EQ(lab.pictures().shownButtons().size(), 3u);
    // The correct picture is element 0 of the data, wherever it is shown.
    AnswerContainer& pictures = lab.pictures();
    // Buttons and images share the slot index, so the slot of the correct button also finds the
    // picture it shows.
    const int slot = pictures.slotOf(pictures.correctButton());
    EXPECT_EQ(pictures.answerImages[std::size_t(slot)]->sprite(),
              lab.screen()->currentSpriteDefinition()->answerSprites[0].sprite());
    lab.answer(true);
    lab.next();
    ASSERT_TRUE(lab.waitForAnswers());
    EXPECT_EQ(lab.screen()->answersContainer(), &lab.texts());
    EXPECT_TRUE(lab.active(TEXT_ANSWERS));
    EXPECT_FALSE(lab.active(PICTURE_ANSWERS));
}

// In these cases two columns need both a tall enough picture and three questions: 250 px gives two
// columns with 3 questions but one with 2, and 150 px gives one even with 3. The alignment goes by
// height alone, since 300 px sits at the bottom for either question count.
TEST(UITestScreen, TheQuestionPictureDecidesTheColumnsAndTheAlignment) {
    struct Case {
        int pictureHeight;
        int questions;
        int columns;
        TextAnchor alignment;
    };
    for (const Case& k : {Case{250, 3, 2, TextAnchor::MiddleCenter}, Case{300, 3, 2, TextAnchor::LowerCenter},
                          Case{150, 3, 1, TextAnchor::MiddleCenter}, Case{250, 2, 1, TextAnchor::MiddleCenter},
                          Case{300, 2, 1, TextAnchor::LowerCenter}}) {
        SCOPED_TRACE(std::to_string(k.pictureHeight) + " px in a test of " + std::to_string(k.questions));
        Content c;
        for (int q = 0; q < k.questions; ++q) c.question(ID, "Câte sunt?", {"1", "2", "3", "4"});
        // No answer pictures are given, so the text layout stays in use and its grid is the one to
        // check.
        c.pictures(ID, 1, 0, k.pictureHeight);
        Lab lab(c);
        ASSERT_TRUE(lab.start());
        ASSERT_TRUE(lab.waitForAnswers());
        GridLayoutGroup& grid = *lab.texts().gridLayout;
        EXPECT_EQ(grid.constraintCount, k.columns);
        EXPECT_EQ(grid.cellSize, k.columns == 2 ? lab.texts().twoColumnVec : lab.texts().oneColumnVec);
        EXPECT_EQ(grid.childAlignment, k.alignment);
        // Shown at its own size.
        EXPECT_TRUE(lab.active(SCREEN + "/Question/Picture"));
        EXPECT_EQ(lab.get<RectTransform>(SCREEN + "/Question/Picture")->size(), Vec2(300, float(k.pictureHeight)));
    }
}

TEST(UITestScreen, AnswersWithoutAQuestionPictureMoveUp) {
    Content c = threeQuestions();
    // The picture belongs to question 2, so question 1 shows the raised position and question 2
    // the normal one, 50 lower.
    c.pictures(ID, 2, 0, 250);
    Lab lab(c);
    ASSERT_TRUE(lab.start());
    ASSERT_TRUE(lab.waitForAnswers());
    // The same layout object serves both questions, so this reference can be read again after the
    // change.
    RectTransform& rect = *lab.get<RectTransform>(TEXT_ANSWERS);
    const float raised = rect.anchoredPosition().y;
    EXPECT_FALSE(lab.active(SCREEN + "/Question/Picture"));
    lab.answer(true);
    lab.next();
    ASSERT_TRUE(lab.waitForAnswers());
    EXPECT_FLOAT_EQ(raised - rect.anchoredPosition().y, 50.0f);
    EXPECT_TRUE(lab.active(SCREEN + "/Question/Picture"));
}

TEST(UITestScreen, AWrongClickShowsTheCorrectAnswerAndTheScoreCountsOnlyCorrectOnes) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    std::vector<std::pair<bool, bool>> answered;
    lab.screen()->OnAnswerClicked.subscribe([&](bool correct, bool complete) { answered.push_back({correct, complete}); });
    ASSERT_TRUE(lab.waitForAnswers());
    AnswerContainer& answers = lab.texts();
    // Lets the last button finish growing, so that the click meets buttons of full size. The steps
    // of answer() are written out here because the path of the wrong button is needed afterwards.
    lab.h.advanceSeconds(0.8);
    const std::string wrong = lab.answerPath(false);
    lab.click(wrong);
    Button* wrongButton = lab.get<Button>(wrong);
    EXPECT_FALSE(wrongButton->interactable());
    EXPECT_EQ(answers.correctButton()->getComponent<Image>()->color(), answers.correctColor);
    // The index moves on with the answer itself, before the continue prompt is clicked.
    EXPECT_EQ(lab.screen()->questionIndex(), 1);
    EXPECT_EQ(ScoreKeeper::Instance().Score, 0);
    EXPECT_TRUE(lab.h.hasLog("BAD!"));
    // Further clicks on this question change nothing.
    lab.click(objectPath(answers.correctButton()->sceneObject()));
    EXPECT_EQ(answered.size(), 1u);
    EXPECT_EQ(ScoreKeeper::Instance().Score, 0);

    lab.next();
    lab.answer(true);
    EXPECT_EQ(ScoreKeeper::Instance().Score, 1);
    EXPECT_TRUE(lab.h.hasLog("GOOD ANSWER!"));
    lab.next();
    lab.answer(true);
    // The second value becomes true with the answer to the last question. The ignored click on the
    // correct button leaves no entry, so there are three entries for three questions and a score
    // of 2.
    EXPECT_EQ(answered, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {true, true}}));
    EXPECT_EQ(ScoreKeeper::Instance().Score, 2);
}

TEST(UITestScreen, MissingDataIsAnArgumentErrorAndAnUnconfiguredScreenRendersNothing) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    // A screen on an object of its own has had no data from the controller, unlike the one in the
    // running scene.
    auto& host = SceneObject::create("Host");
    auto& screen = host.addComponent<UITestScreen>();
    auto tests = std::make_shared<TestsScriptableObject>();
    EXPECT_EQ(thrown([&] { screen.ConfigureData(nullptr, std::make_shared<TestsSpritesLoadHelper>(), nullptr); }),
              "Value cannot be null. (Parameter 'testsData')");
    // Valid tests with missing sprites must not leave the screen half configured, which the next
    // check confirms.
    EXPECT_EQ(thrown([&] { screen.ConfigureData(tests, nullptr, nullptr); }),
              "Value cannot be null. (Parameter 'spritesData')");
    EXPECT_FALSE(screen.isConfigured());
    // Rendering without data is reported in the log instead of thrown. The ID in the message comes
    // from the handover, as this screen has no test of its own.
    screen.RenderTest();
    EXPECT_TRUE(lab.h.hasLog(LogKind::Error, "Cannot render test 'Cap2Test2': UITestScreen data was not configured."));
    EXPECT_EQ(thrown([&] { host.addComponent<UIDotsViewScreen>().ConfigureData(nullptr); }),
              "Value cannot be null. (Parameter 'configuredTestsData')");
    EXPECT_EQ(thrown([&] { host.addComponent<UISetFinishedScreen>().ConfigureData(nullptr); }),
              "Value cannot be null. (Parameter 'configuredTestsData')");
    EXPECT_EQ(thrown([&] { host.addComponent<UITextReadScreen>().ConfigureData(nullptr); }),
              "Value cannot be null. (Parameter 'configuredTextsLoadHelper')");
    // The texts may be missing.
    screen.ConfigureData(tests, std::make_shared<TestsSpritesLoadHelper>(), nullptr);
    EXPECT_TRUE(screen.isConfigured());
}

TEST(UIDotsViewScreen, TenQuestionsTenDotsTheFirstEnlargedAboutASecondLater) {
    Content c;
    for (int q = 0; q < 10; ++q) c.question(ID, "Câte?", {"1", "2"});
    Lab lab(c);
    ASSERT_TRUE(lab.start());
    UIDotsViewScreen& dots = *lab.controller()->dotsViewScreen;
    ASSERT_EQ(dots.dots().size(), 10u);
    // The first dot must not have grown past its normal size at 0.95 s, yet must be at 1.25 by 1.3
    // s, which places the enlargement between the two.
    lab.h.advanceSeconds(0.95);
    EXPECT_LE(dots.dots()[0]->sceneObject().transform().localScale().x, 1.0f);
    lab.h.advanceSeconds(0.35);
    EXPECT_NEAR(dots.dots()[0]->sceneObject().transform().localScale().x, 1.25f, 0.01f);
    EXPECT_LE(dots.dots()[9]->sceneObject().transform().localScale().x, 1.0f); // only the current one

    lab.answer(false);
    EXPECT_EQ(dots.dots()[0]->color(), dots.wrongColor);
    // Colouring a dot also moves the index on, so the enlargement passes to dot 1 without the
    // continue prompt being clicked.
    EXPECT_EQ(dots.dotIndex(), 1);
    lab.h.advanceSeconds(0.6);
    EXPECT_NEAR(dots.dots()[0]->sceneObject().transform().localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(dots.dots()[1]->sceneObject().transform().localScale().x, 1.25f, 0.01f);
    // Past the last dot nothing happens.
    for (int i = 0; i < 12; ++i) dots.ColorCurrentDot(true, true);
    EXPECT_EQ(dots.dotIndex(), 10);
    EXPECT_EQ(dots.dots()[9]->color(), dots.correctColor);
}

TEST(UISetFinishedScreen, ShowsTheScoreInTheSubjectsLookOrStaysHiddenWithItsError) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    UISetFinishedScreen& finish = *lab.controller()->finishScreen;
    // The score is set directly, without playing the test. In the message the 2 comes from here
    // and the 3 from the number of questions.
    ScoreKeeper::Instance().Score = 2;
    finish.Show();
    EXPECT_FALSE(finish.IsHidden());
    EXPECT_EQ(finish.msgText->text(),
              "Testul s-a încheiat. Ai răspuns corect la <b>2</b> din <b>3</b> întrebări.");
    EXPECT_EQ(finish.panelImage->sprite(), finish.GetVisuals(TestType::MATE)->panelSprite);
    EXPECT_EQ(finish.homeButtonImage->sprite(), finish.GetVisuals(TestType::MATE)->homeButtonSprite);
    EXPECT_EQ(finish.reloadButtonImage->sprite(), finish.GetVisuals(TestType::MATE)->reloadButtonSprite);
    // Shows that the subjects differ in look; with one shared sprite the comparisons above could
    // not tell whether the right visuals were picked.
    EXPECT_NE(finish.GetVisuals(TestType::ROMANA)->panelSprite, finish.GetVisuals(TestType::MATE)->panelSprite);

    UISetFinishedScreen& bare = SceneObject::create("Bare").addComponent<UISetFinishedScreen>();
    bare.Show();
    EXPECT_TRUE(lab.h.hasLog(LogKind::Error, "Finish screen has no test data configured."));
    // An empty test list is enough to get past the missing-data error, so the next Show() fails on
    // the visuals instead.
    bare.ConfigureData(std::make_shared<TestsScriptableObject>());
    // A copy, so that removing a sprite does not change the visuals of the scene's own finish
    // screen.
    auto halfDone = std::make_shared<TestTypeFinishedVisuals>(*finish.GetVisuals(TestType::MATE));
    halfDone->reloadButtonSprite.reset();
    // The null entry has to be skipped, and an entry lacking one of its sprites counts as not
    // configured, so the panel stays hidden instead of appearing incomplete.
    bare.typeVisuals = {nullptr, halfDone};
    bare.Show();
    EXPECT_TRUE(lab.h.hasLog(LogKind::Error, "Finish screen visuals are not configured for MATE."));
    EXPECT_TRUE(bare.IsHidden());
}

TEST(UISetFinishedScreen, ItsButtonsDoNothingWhileASceneIsLoading) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    UISetFinishedScreen& finish = *lab.controller()->finishScreen;
    finish.Show();
    // Starts a load and takes no step afterwards, so the load is still pending when the buttons
    // are tried.
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Interface"));
    // Drops the messages of the load just started; a "Loading:" found later can then only come
    // from the finish screen.
    lab.h.clearLogs();
    finish.Hide();
    finish.ReloadTest();
    EXPECT_FALSE(finish.IsHidden());
    EXPECT_FALSE(lab.h.hasLog("Loading:"));
    EXPECT_FALSE(lab.h.hasLog(LogKind::Warning, "Could not load level"));
}

TEST(UITestCompletedScreen, GrowsInThenLetsOneContinueThrough) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    UITestCompletedScreen& prompt = *lab.controller()->testCompletedScreen;
    int continues = 0;
    prompt.OnContinueClick.subscribe([&] { ++continues; });
    prompt.Show();
    EXPECT_EQ(prompt.buttonImage->sprite(), prompt.mateButtonSprite);
    EXPECT_FALSE(prompt.continueButton->interactable()); // not before it has grown
    // Pressing a button that is not interactable raises no event, so an early press is lost and
    // not kept for later.
    prompt.continueButton->press();
    EXPECT_EQ(continues, 0);
    lab.h.advanceSeconds(0.3);
    EXPECT_FLOAT_EQ(prompt.continueButton->sceneObject().transform().localScale().x, prompt.continueButtonScale);
    EXPECT_TRUE(prompt.continueButton->interactable());
    lab.click(CONTINUE);
    // A second call straight after the click must not count again: the first continue hides the
    // prompt and locks its events until it is shown anew.
    prompt.Continue();
    EXPECT_EQ(continues, 1);
    EXPECT_TRUE(prompt.IsHidden());
    EXPECT_TRUE(prompt.eventsLocked());
    // Shown again: one more.
    prompt.Show();
    lab.h.advanceSeconds(0.3);
    // Showing the prompt released the lock for one continue. The first press uses it up and the
    // second is ignored, so the count goes from 1 to 2.
    prompt.continueButton->press();
    prompt.continueButton->press();
    EXPECT_EQ(continues, 2);
}

TEST(UIConfirmExitScreen, RomanianAndWritingShareTheirPanelMathsHasItsOwn) {
    Lab lab(threeQuestions());
    ASSERT_TRUE(lab.start());
    UIConfirmExitScreen& exit = *lab.controller()->confirmExitScreen;
    // Checked first because two missing sprites would compare as equal and let the loop below
    // pass.
    ASSERT_TRUE(exit.roPanelSprite && exit.matePanelSprite);
    for (auto [type, sprite] : {std::pair{TestType::ROMANA, exit.roPanelSprite}, {TestType::SCRIS, exit.roPanelSprite},
                                {TestType::MATE, exit.matePanelSprite}}) {
        // The panel is chosen when the screen is shown, from the type handed over at that moment,
        // so the type has to be set before Show().
        InterfaceDataHelper::type(type);
        exit.Show();
        EXPECT_EQ(exit.panelImage->sprite(), sprite) << testTypeName(type);
        exit.DoCancel();
        EXPECT_TRUE(exit.IsHidden());
    }
    int confirmed = 0;
    // Subscribed after the cancels above, so the count is about DoExit() alone.
    exit.OnExitConfirm.subscribe([&] { ++confirmed; });
    exit.Show();
    exit.DoExit();
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(exit.IsHidden());
}

TEST(UITextReadScreen, ShowsTheSetsPageOrReportsThatThereIsNone) {
    Content c = threeQuestions();
    // Two pages with a sprite each, so the comparison below can tell which one is shown.
    c.page().page();
    Lab lab(c);
    ASSERT_TRUE(lab.start());
    UITextReadScreen& read = *lab.controller()->textReadScreen;
    // Sets count from 1 and the list from 0: set 2 shows element 1.
    InterfaceDataHelper::setIndex(2);
    read.Show();
    EXPECT_FALSE(read.IsHidden());
    EXPECT_EQ(read.viewImage->sprite(), c.texts->allTexts[1]->textSprite->sprite());
    // Closed before the next case, so that the check there is about Show() refusing a set and not
    // about a page left open.
    read.Hide();
    // With two pages there is nothing for set 7. The screen logs this and stays hidden, without
    // reading past the list.
    InterfaceDataHelper::setIndex(7);
    read.Show();
    EXPECT_TRUE(read.IsHidden());
    EXPECT_TRUE(lab.h.hasLog(LogKind::Error, "No reading text is configured for set 7."));
    // No text data at all has its own message, apart from the one for a set without a page.
    UITextReadScreen& bare = SceneObject::create("Bare").addComponent<UITextReadScreen>();
    bare.Show();
    EXPECT_TRUE(lab.h.hasLog(LogKind::Error, "Text read screen has no text data configured."));
    EXPECT_TRUE(bare.IsHidden());
}
