// The grade-2 test scene as the book opens it: the navigator's loading screen fades in, the
// scene loads in the background (its pictures decoded on the loading thread), is built with
// the test's data (three JSON files of one subject and edition) and shows the first question's
// first typed letter. Timed on the wall clock from the moment the loading screen covers the view
// to the end of the frame that draws that letter. Target: under 150 ms. Cold: nothing cached
// (the first test of a session); warm: the pictures and fonts of an earlier load are cached.
// Then the frame that takes an answer's click and shows its feedback (within one frame: < 16.7 ms).
//   bench_product

#include "core/SceneObject.h"
#include "gfx/Texture.h"
#include "interface/ILoadingScreen.h"
#include "interface/LoadingScreen.h"
#include "interface/navigation/Navigator.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "scenes/Clasa2Tests/Clasa2TestsScene.h"
#include "scenes/SceneNames.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/TestID.h"
#include "tests/screens/AnswerContainer.h"
#include "tests/screens/QuestionContainer.h"
#include "tests/screens/UITestScreen.h"
#include "tests/Cls2_MainController.h"
#include "testing/Harness.h"
#include "ui/Button.h"
#include "ui/Font.h"
#include "ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;
using KivUtils::Interface::ILoadingScreen;
using KivUtils::Interface::LoadingScreen;
using KivUtils::Interface::Navigation::Navigator;

struct Book {
    Harness h;
    Book() {
        h.scenes().registerScene("Interface", [](Scene& s) { s.createObject("Book"); });
        h.scenes().registerScene(SceneNames::Tests, buildClasa2TestsScene, clasa2TestsAssets());
        Navigator::getInstance().setLoadingScreenTemplate<LoadingScreen>(loadingScreenPrefab());
        h.loadScene("Interface");
    }
    UITestScreen* screen() {
        SceneObject* root = h.scenes().activeScene().find("Clasa2Tests");
        auto* c = root ? root->getComponent<Cls2_MainController>() : nullptr;
        return c ? c->currentTestContainer.get() : nullptr;
    }
    // The book's click on a maths test of the newer edition; the seconds from "covered" to the letter.
    double open(int chapter) {
        InterfaceDataHelper::type(TestType::MATE);
        InterfaceDataHelper::testID(makeTestID(chapter, TestType::MATE));
        InterfaceDataHelper::setIndex(chapter);
        InterfaceDataHelper::isNewBook(true);
        Navigator& nav = Navigator::getInstance();
        nav.LoadLevel(SceneNames::Tests);
        std::optional<Clock::time_point> covered;
        nav.loadingScreen()->FadeDone().subscribe([&covered](ILoadingScreen&, int state) {
            if (state == 1) covered = Clock::now();
        });
        for (int frame = 0; frame < 600; ++frame) {
            h.step();
            if (!covered) continue;
            UITestScreen* s = screen();
            if (s && s->questionContainer && !s->questionContainer->questionText->text().empty())
                return std::chrono::duration<double>(Clock::now() - *covered).count();
        }
        return -1;
    }
    void back() {
        Navigator::getInstance().LoadLevel("Interface");
        h.advanceSeconds(3);
    }
};

void TestScene_FromTheBooksClickToTheFirstLetter(benchmark::State& state, bool cold) {
    Book book;
    int chapter = 0;
    for (auto _ : state) {
        if (cold) {
            Texture::clearCache();
            Font::clearCache();
        }
        const double seconds = book.open(1 + chapter++ % 6);
        if (seconds < 0) {
            state.SkipWithError("the first letter never showed");
            break;
        }
        state.SetIterationTime(seconds);
        book.back();
    }
}
BENCHMARK_CAPTURE(TestScene_FromTheBooksClickToTheFirstLetter, cold, true)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK_CAPTURE(TestScene_FromTheBooksClickToTheFirstLetter, warm, false)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

// The frame in which the pointer is released over an answer: the click, the dot, the sound,
// the correct answer's colour (and, when right, the fireworks), drawn.
void TestScene_AnswerClickToFeedback(benchmark::State& state) {
    Book book;
    for (auto _ : state) {
        state.PauseTiming();
        book.open(2);
        book.h.advanceSeconds(4); // the question written, its answers grown, the loading screen gone
        AnswerContainer* answers = book.screen()->answersContainer();
        Rect r = answers->shownButtons().front()->sceneObject().getComponent<RectTransform>()->screenRect();
        const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        book.h.pointerDown(at);
        book.h.step();
        book.h.pointerUp(at);
        state.ResumeTiming();
        book.h.step();
        state.PauseTiming();
        if (answers->canClick()) state.SkipWithError("the click was not taken");
        book.back();
        state.ResumeTiming();
    }
}
BENCHMARK(TestScene_AnswerClickToFeedback)->Unit(benchmark::kMillisecond)->Iterations(12);

} // namespace
