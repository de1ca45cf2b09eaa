#pragma once
// The grade-2 test scene on the harness, driven the way a child drives it: elements found by
// their object paths and clicked at their centres, time advanced on the manual clock.

#include "ReferencePicture.h"
#include "core/ObjectPath.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "media/AudioClip.h"
#include "scenes/Clasa2Tests/Clasa2TestsScene.h"
#include "scenes/SceneNames.h"
#include "testing/Harness.h"
#include "tests/Cls2_MainController.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/TestID.h"
#include "tests/screens/AnswerContainer.h"
#include "tests/screens/QuestionContainer.h"
#include "tests/screens/UITestScreen.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include "PlaylistStandIns.h"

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

inline std::filesystem::path goldenDir() {
    return std::filesystem::path(KIV_SOURCE_DIR) / "tests/product/golden/tests";
}

// Test content made in code: one subject of one edition.
struct Content {
    std::shared_ptr<TestsScriptableObject> tests =
        std::make_shared<TestsScriptableObject>("Tests.json (test)");
    std::shared_ptr<TestsSpritesLoadHelper> sprites =
        std::make_shared<TestsSpritesLoadHelper>("Sprites.json (test)");
    std::shared_ptr<TextsLoadHelper> texts = std::make_shared<TextsLoadHelper>("Texts.json (test)");

    VisualTest& test(const std::string& id) {
        for (auto& t : tests->tests)
            if (t && t->ID == id) return const_cast<VisualTest&>(*t);
        auto t = std::make_shared<VisualTest>();
        t->ID = id;
        t->testsDefinitions.emplace();
        tests->tests.push_back(t);
        return *t;
    }
    Content& question(const std::string& id, std::string text, std::vector<std::string> answers) {
        auto& list = *test(id).testsDefinitions;
        list.push_back(std::make_shared<VisualTestDefinition>(
            VisualTestDefinition{std::int32_t(list.size() + 1), std::move(text), std::move(answers)}));
        return *this;
    }
    // Pictures of question `number` (from 1): answer pictures and a question picture `height` pixels high.
    Content& pictures(const std::string& id, int number, int answerPictures, int questionHeight = 0) {
        std::shared_ptr<SpriteArrayDefinition> definition;
        for (auto& d : sprites->spritesArrayDefintion)
            if (d && d->DefinitionID == id) definition = std::const_pointer_cast<SpriteArrayDefinition>(d);
        if (!definition) {
            definition = std::make_shared<SpriteArrayDefinition>();
            definition->DefinitionID = id;
            sprites->spritesArrayDefintion.push_back(definition);
        }
        auto exercise = std::make_shared<SpritesDefinition>();
        exercise->exerciseID = number;
        for (int i = 0; i < answerPictures; ++i)
            exercise->answerSprites.emplace_back(
                "answer" + std::to_string(i),
                Sprite::create(Texture::solid(Color(0.2f * float(i), 0.5f, 0.8f, 1), 200, 200)));
        if (questionHeight > 0)
            exercise->questionSprite = TestPicture(
                "question", Sprite::create(Texture::solid(Color(0.9f, 0.6f, 0.2f, 1), 300, questionHeight)));
        definition->ExerciceDefinitions.push_back(exercise);
        return *this;
    }
    Content& page() {
        texts->allTexts.push_back(std::make_shared<Texts>(
            Texts{TestPicture("page", Sprite::create(Texture::solid(Color(1, 1, 0.9f, 1), 1000, 700)))}));
        return *this;
    }
    TestDataSet set() const { return {tests, sprites, texts}; }
};

struct TestScene {
    Harness h;

    explicit TestScene(HarnessOptions options = {}) : h(std::move(options)) {
        h.scenes().registerScene(SceneNames::Tests, buildClasa2TestsScene, clasa2TestsAssets());
        // Where the result's home button and the exit lead.
        h.scenes().registerScene(SceneNames::Interface, [](Scene& s) { s.createObject("Home"); });
        testsupport::registerPlaylistStandIns(h.scenes());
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

    // The real scene, adjusted before anything in it starts (its content, its configuration).
    void registerLab(std::function<void(Cls2_MainController&)> adjust) {
        h.scenes().registerScene(
            SceneNames::Tests,
            [adjust](Scene& s) {
                buildClasa2TestsScene(s);
                SceneObject* root = s.findIncludingInactive("Clasa2Tests");
                ASSERT_NE(root, nullptr);
                adjust(*root->getComponent<Cls2_MainController>());
            },
            clasa2TestsAssets());
    }
    // A lab whose subject `type` of the edition runs `content`.
    void registerContent(TestType type, bool isNewBook, Content content) {
        registerLab([type, isNewBook, content](Cls2_MainController& c) {
            for (auto& configuration : c.testTypeConfigurations)
                if (configuration && configuration->type == type)
                    (isNewBook ? configuration->newData : configuration->legacyData) = content.set();
        });
    }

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
    // Once the answers have grown in (0.5 s, the last 0.3 s later), as a child sees them.
    void answer(bool correct) {
        ASSERT_TRUE(waitForAnswers());
        h.advanceSeconds(0.8);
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
