#pragma once
// The grade-2 test scene on the harness, driven the way a child drives it: elements found by
// their object paths and clicked at their centres, time advanced on the manual clock.

#include "ReferencePicture.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "gfx/GraphicsSystem.h"
#include "media/AudioClip.h"
#include "core/ObjectPath.h"
#include "scenes/Clasa2Tests/Clasa2TestsScene.h"
#include "scenes/SceneNames.h"
#include "tests/Cls2_MainController.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/TestID.h"
#include "tests/screens/AnswerContainer.h"
#include "tests/screens/QuestionContainer.h"
#include "tests/screens/UITestScreen.h"
#include "testing/Harness.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testscene {

using namespace platform;

// The question screen's objects, from the scene's root.
inline const std::string SCREEN = "Clasa2Tests/TestCanvas/SpawnContainer/QuestionScreen/Root";
inline const std::string TEXT_ANSWERS = SCREEN + "/Answers/Text";
inline const std::string PICTURE_ANSWERS = SCREEN + "/Answers/Pictures";
inline const std::string CLOSE = SCREEN + "/Close";
inline const std::string CONTINUE = "Clasa2Tests/TestCanvas/Continue/Root/Button";
inline const std::string READ_CLOSE = "Clasa2Tests/TestCanvas/TextRead/Root/Close";
inline const std::string EXIT_YES = "Clasa2Tests/TestCanvas/ConfirmExit/Root/Panel/Yes";
inline const std::string EXIT_NO = "Clasa2Tests/TestCanvas/ConfirmExit/Root/Panel/No";
inline const std::string HOME = "Clasa2Tests/TestCanvas/Finish/Root/Panel/Home";
inline const std::string RELOAD = "Clasa2Tests/TestCanvas/Finish/Root/Panel/Reload";

inline std::filesystem::path goldenDir() { return std::filesystem::path(KIV_SOURCE_DIR) / "tests/product/golden/tests"; }

struct TestScene {
    Harness h;

    explicit TestScene(HarnessOptions options = {}) : h(std::move(options)) {
        h.scenes().registerScene(SceneNames::Tests, buildClasa2TestsScene, clasa2TestsAssets());
        // Where the result's home button and the exit lead.
        h.scenes().registerScene(SceneNames::Interface, [](Scene& s) { s.createObject("Home"); });
    }

    // What the book hands over for chapter `chapter` of a subject.
    void handOver(TestType type, int chapter, bool isNewBook, int questionIndex = 0) {
        InterfaceDataHelper::type(type);
        InterfaceDataHelper::testID(makeTestID(chapter, type));
        InterfaceDataHelper::setIndex(chapter);
        InterfaceDataHelper::isNewBook(isNewBook);
        InterfaceDataHelper::questionIndex(questionIndex);
    }
    bool start() { return h.loadScene(SceneNames::Tests); }

    SceneObject* find(const std::string& path) { return findByObjectPath(path); }
    template <class T> T* get(const std::string& path) {
        SceneObject* o = find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    Cls2_MainController* controller() { return get<Cls2_MainController>("Clasa2Tests"); }
    UITestScreen* screen() { return controller() ? controller()->currentTestContainer.get() : nullptr; }
    bool active(const std::string& path) { return find(path) != nullptr; }

    Vec2 centre(const std::string& path) {
        SceneObject* o = find(path);
        EXPECT_NE(o, nullptr) << "no active object at " << path;
        if (!o) return {};
        Rect r = o->getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A child's click: moved there, pressed, released.
    void click(const std::string& path) {
        const Vec2 at = centre(path);
        h.pointerMove(at);
        h.step();
        h.click(at);
    }

    // Until the current question's answers can be clicked (its text written).
    bool waitForAnswers(double seconds = 10) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (screen() && screen()->canClick()) return true;
            h.step();
        }
        return screen() && screen()->canClick();
    }
    // The path of the shown answer button that holds the correct answer, or of a wrong one.
    std::string answerPath(bool correct) {
        AnswerContainer* c = screen() ? screen()->answersContainer() : nullptr;
        if (!c) return {};
        for (Button* b : c->shownButtons())
            if ((b == c->correctButton()) == correct) return objectPath(b->sceneObject());
        return {};
    }
    void answer(bool correct) {
        ASSERT_TRUE(waitForAnswers());
        const std::string path = answerPath(correct);
        ASSERT_FALSE(path.empty());
        click(path);
    }
    // After an answer: the continue prompt, grown and ready, clicked.
    void next() {
        h.advanceSeconds(1.3);
        ASSERT_TRUE(active(CONTINUE));
        click(CONTINUE);
    }
    // The reading text of a Romanian test closed.
    void closeReading() {
        if (active(READ_CLOSE)) click(READ_CLOSE);
    }

    PixelImage picture() {
        auto* g = h.runtime().backend<GraphicsSystem>();
        g->drawFrame();
        return g->readPixels();
    }
    void expectPicture(const std::string& name, double tolerance = 0.0005) {
        testsupport::expectMatchesReference(picture(), goldenDir() / (name + ".png"), tolerance);
    }
};

} // namespace testscene
