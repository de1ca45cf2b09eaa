/*
 * Builds the test screen and wires Cls2_MainController to its parts. buildClasa2TestsScene first
 * creates the global controller, the init monitor and the message box, then instantiates the
 * layout, where wireScene binds the dots, continue, reading, finish and exit screens by path and
 * loads the question data of one subject and edition. Question screens, dots and fireworks are
 * handed over as templates. Subject and edition come from InterfaceDataHelper, or from the debug
 * constants when its test ID is empty.
 */
#include "scenes/Clasa2Tests/Clasa2TestsScene.h"

#include "core/SceneObject.h"
#include "gfx/ParticleSystem.h"
#include "gfx/SpriteRenderer.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/ui/MessageBox.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "layout/Prefab.h"
#include "media/AudioSource.h"
#include "prefabs/DialogPrefabs.h"
#include "scenes/DebugConfig.h"
#include "tests/Cls2_MainController.h"
#include "tests/GlobalController.h"
#include "tests/InterfaceDataHelper.h"
#include "tests/TestDataLoader.h"
#include "tests/screens/AnswerContainer.h"
#include "tests/screens/QuestionContainer.h"
#include "tests/screens/QuestionReader.h"
#include "tests/screens/UIConfirmExitScreen.h"
#include "tests/screens/UIDotsViewScreen.h"
#include "tests/screens/UISetFinishedScreen.h"
#include "tests/screens/UITestCompletedScreen.h"
#include "tests/screens/UITestScreen.h"
#include "tests/screens/UITextReadScreen.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"

using namespace platform;
using KivUtils::Interface::Navigation::SceneInitMonitor;
using KivUtils::Interface::UI::MessageBox;

namespace {

// The loops below make one set of finish pictures and one question screen per entry, so a new type
// has to be added here and in questionScreenLayout.
constexpr TestType ALL_TYPES[] = {TestType::ROMANA, TestType::MATE, TestType::SCRIS};

// A scene may cover its first question for this long at most: the loading screen never waits
// on a scene that cannot report.
constexpr float READY_TIMEOUT_SECONDS = 10.0f;

// How wide a question or an answer is on one line, for the typing and the font sizing.
TextStyle measuringStyle(float size) {
    TextStyle style;
    style.font = Font::load("Fonts/LiberationSans-Regular");
    style.fontSize = size;
    return style;
}

// Answer slots in two columns: half the one-column width, less half the grid's spacing.
constexpr Vec2 ONE_COLUMN_CELL{880, 76};
// Two cells of 430 with a gap of 20 fill the 880 of one column, so both arrangements are equally
// wide.
constexpr Vec2 TWO_COLUMN_CELL{430, 76};

// Passes a missing object on as null, so a caller can bind, add and test in one if and leave out a
// screen the layout lacks.
template <class T> T* addTo(SceneObject* object) {
    return object ? &object->addComponent<T>() : nullptr;
}

// Serves both answer layouts: pictures decides whether the Picture or the Text under each button
// is bound, and nothing is added to the other list.
void wireAnswers(SceneObject& root, AnswerContainer& container, const std::string& path, bool pictures) {
    container.gridLayout = platform::bind<GridLayoutGroup>(root, path);
    container.skinForManagementStyle = measuringStyle(AnswerContainer::ANSWER_FONT_SIZE);
    container.oneColumnVec = ONE_COLUMN_CELL;
    container.twoColumnVec = TWO_COLUMN_CELL;
    // Names count from 1 and the lists from 0: Answer3 is at index 2. A button that is not found
    // still takes its place, so buttons and contents keep the same index.
    for (int i = 1; i <= 4; ++i) {
        const std::string button = path + "/Answer" + std::to_string(i);
        container.answerButtons.emplace_back(platform::bind<Button>(root, button));
        if (pictures)
            container.answerImages.emplace_back(platform::bind<Image>(root, button + "/Picture"));
        else
            container.answersTexts.emplace_back(platform::bind<Label>(root, button + "/Text"));
    }
}

// The sprites of each look are kept on renderers under Looks in the layout and only read from
// there; a missing renderer gives null.
SpritePtr lookSprite(SceneObject& root, const std::string& path) {
    auto* renderer = platform::bind<SpriteRenderer>(root, "Looks/" + path);
    return renderer ? renderer->sprite() : nullptr;
}

void wireScene(SceneObject& root, bool debugStart) {
    auto& controller = root.addComponent<Cls2_MainController>();
    // Written on both kinds of start; further down, this function reads type and isNewBook back
    // only when debugStart is true.
    controller.type = DEBUG_TEST_TYPE;
    controller.capIndex = DEBUG_TEST_CHAPTER;
    controller.questionIndex = 0;
    controller.isNewBook = DEBUG_TEST_NEW_BOOK;

    // The audio sources serve as holders here: just their clips go to the controller.
    if (auto* good = platform::bind<AudioSource>(root, "Sounds/Good")) controller.goodFXClip = good->clip();
    if (auto* bad = platform::bind<AudioSource>(root, "Sounds/Bad")) controller.badFXClip = bad->clip();
    controller.spawnContainer = platform::bind<RectTransform>(root, "TestCanvas/SpawnContainer");
    controller.textReadButton = platform::bind<Button>(root, "TestCanvas/TextReadButton");

    if (auto* dots = addTo<UIDotsViewScreen>(bindObject(root, "TestCanvas/Dots"))) {
        // Root is a child of the object that carries the component, here and in the screens below,
        // so it can be switched without touching the component's own object.
        dots->_root = platform::bind<RectTransform>(root, "TestCanvas/Dots/Root");
        dots->dotContainer = platform::bind<RectTransform>(root, "TestCanvas/Dots/Root/Row");
        dots->dotTemplate = dotPrefab();
        controller.dotsViewScreen = dots;
    }
    if (auto* next = addTo<UITestCompletedScreen>(bindObject(root, "TestCanvas/Continue"))) {
        next->_root = platform::bind<RectTransform>(root, "TestCanvas/Continue/Root");
        next->continueButton = platform::bind<Button>(root, "TestCanvas/Continue/Root/Button");
        // 180 units: beside the answers (whose right edge ends before it), not over them.
        next->continueButtonScale = 0.5f;
        next->buttonImage = platform::bind<Image>(root, "TestCanvas/Continue/Root/Button");
        next->roButtonSprite = lookSprite(root, "ROMANA/ContinueButton");
        next->mateButtonSprite = lookSprite(root, "MATE/ContinueButton");
        next->scrisButtonSprite = lookSprite(root, "SCRIS/ContinueButton");
        controller.testCompletedScreen = next;
    }
    if (auto* read = addTo<UITextReadScreen>(bindObject(root, "TestCanvas/TextRead"))) {
        read->_root = platform::bind<RectTransform>(root, "TestCanvas/TextRead/Root");
        read->viewImage = platform::bind<Image>(root, "TestCanvas/TextRead/Root/Page");
        read->closeButton = platform::bind<Button>(root, "TestCanvas/TextRead/Root/Close");
        controller.textReadScreen = read;
    }
    if (auto* finish = addTo<UISetFinishedScreen>(bindObject(root, "TestCanvas/Finish"))) {
        const std::string panel = "TestCanvas/Finish/Root/Panel";
        finish->_root = platform::bind<RectTransform>(root, "TestCanvas/Finish/Root");
        finish->panelImage = platform::bind<Image>(root, panel);
        finish->msgText = platform::bind<Label>(root, panel + "/Message");
        finish->ok_button = platform::bind<Button>(root, panel + "/Home");
        finish->homeButtonImage = platform::bind<Image>(root, panel + "/Home");
        finish->reload_button = platform::bind<Button>(root, panel + "/Reload");
        finish->reloadButtonImage = platform::bind<Image>(root, panel + "/Reload");
        // The paths under Looks begin with what testTypeName returns, so the objects there must be
        // spelled the same way.
        for (TestType type : ALL_TYPES) {
            auto visuals = std::make_shared<TestTypeFinishedVisuals>();
            visuals->type = type;
            visuals->panelSprite = lookSprite(root, testTypeName(type) + "/FinishPanel");
            visuals->homeButtonSprite = lookSprite(root, testTypeName(type) + "/HomeButton");
            visuals->reloadButtonSprite = lookSprite(root, testTypeName(type) + "/ReloadButton");
            finish->typeVisuals.push_back(std::move(visuals));
        }
        controller.finishScreen = finish;
    }
    if (auto* exit = addTo<UIConfirmExitScreen>(bindObject(root, "TestCanvas/ConfirmExit"))) {
        const std::string panel = "TestCanvas/ConfirmExit/Root/Panel";
        exit->_root = platform::bind<RectTransform>(root, "TestCanvas/ConfirmExit/Root");
        exit->panelImage = platform::bind<Image>(root, panel);
        exit->confirmExitButton = platform::bind<Button>(root, panel + "/Yes");
        exit->cancelExitButton = platform::bind<Button>(root, panel + "/No");
        exit->roPanelSprite = lookSprite(root, "ExitPanelRomanian");
        exit->matePanelSprite = lookSprite(root, "ExitPanelMate");
        controller.confirmExitScreen = exit;
    }

    // The question screens, and the content of the test this scene runs: a scene runs one
    // test (the next one loads the scene again), so it reads only that subject and edition.
    const TestType wantedType = debugStart ? controller.type : InterfaceDataHelper::type();
    // Has to use the same source as wantedType, the debug values or the ones handed over;
    // otherwise the data of a mixed choice would be loaded.
    const bool wantedNewBook = debugStart ? controller.isNewBook : InterfaceDataHelper::isNewBook();
    for (TestType type : ALL_TYPES) {
        Template panel = questionScreenPrefab(type);
        controller.testsContainers.push_back(panel);
        TestTypeConfiguration configuration;
        configuration.type = type;
        configuration.panelTemplate = panel;
        // Fills one of two data slots: for MATE in the new edition that is newData of the MATE
        // entry, while its legacyData and the other two types keep what they start with.
        if (type == wantedType)
            (wantedNewBook ? configuration.newData : configuration.legacyData) =
                loadTestDataSet(bookEditionName(wantedNewBook), type);
        controller.testTypeConfigurations.emplace_back(std::move(configuration));
    }
    controller.fireworksTemplate = fireworksPrefab();
}

} // namespace

std::string questionScreenLayout(TestType type) {
    switch (type) {
    case TestType::MATE:
        return "Prefabs/Tests/QuestionScreenMate";
    case TestType::SCRIS:
        return "Prefabs/Tests/QuestionScreenScris";
    case TestType::ROMANA:
        // Leaves the switch for the return below, which also answers for a value outside the
        // cases.
        break;
    }
    return "Prefabs/Tests/QuestionScreenRomana";
}

Template questionScreenPrefab(TestType type) {
    // The template carries its wiring, a callback that gets the root of the screen, so paths here
    // start at Root and not at the scene's canvas.
    return prefab(questionScreenLayout(type), [](SceneObject& root) {
        auto& screen = root.addComponent<UITestScreen>();
        screen._root = platform::bind<RectTransform>(root, "Root");
        screen.questionInfoText = platform::bind<Label>(root, "Root/QuestionNumber");
        screen.setInfoText = platform::bind<Label>(root, "Root/Set");
        screen.closeButton = platform::bind<Button>(root, "Root/Close");
        if (auto* question = addTo<QuestionContainer>(bindObject(root, "Root/Question"))) {
            question->questionText = platform::bind<Label>(root, "Root/Question/Text");
            question->questionImage = platform::bind<Image>(root, "Root/Question/Picture");
            question->skinForManagementStyle = measuringStyle(24);
            screen.questionContainer = question;
        }
        // Text goes into answerContainers before pictures; if it is missing, the pictures move up,
        // so the position alone does not tell the kind.
        if (auto* text = addTo<AnswerContainer>(bindObject(root, "Root/Answers/Text"))) {
            wireAnswers(root, *text, "Root/Answers/Text", false);
            screen.answerContainers.emplace_back(text);
        }
        if (auto* pictures = addTo<AnswerContainer>(bindObject(root, "Root/Answers/Pictures"))) {
            wireAnswers(root, *pictures, "Root/Answers/Pictures", true);
            screen.answerContainers.emplace_back(pictures);
        }
        // Both layouts start hidden: a question shows the one it uses when it is written.
        for (auto& container : screen.answerContainers)
            if (container) container->sceneObject().setActive(false);
        if (auto* reader = addTo<QuestionReader>(bindObject(root, "Root/ReadAloud"))) {
            // Points to the screen component on the same root, so the button is tied to the screen
            // it belongs to.
            reader->screen = &screen;
            reader->readButton = platform::bind<Button>(root, "Root/ReadAloud");
        }
    });
}

Template dotPrefab() {
    return prefab(DotLayout);
}

Template fireworksPrefab() {
    return prefab(FireworksLayout, [](SceneObject& root) {
        // Applied to each particle system found under the root, so that no part of the effect
        // stays behind the interface.
        for (auto* particles : root.getComponentsInChildren<ParticleSystem>(true))
            particles->drawOverUi(true);
    });
}

void buildClasa2TestsScene(Scene& scene) {
    ensureProductConfig(scene);
    ensureLoadingScreen();
    // Nothing handed over: the scene was opened on its own, and starts its own test (whose
    // set the debug start leaves alone, so it is given here).
    const bool debugStart = InterfaceDataHelper::testID().empty();
    scene.createObject("GlobalController").addComponent<GlobalController>().IsDebug = debugStart;
    // A set index of 0 counts as not given; one set earlier is kept.
    if (debugStart && InterfaceDataHelper::setIndex() == 0) InterfaceDataHelper::setIndex(DEBUG_TEST_CHAPTER);
    // Created ahead of the layout, because the callback below hands the monitor to the controller.
    auto& monitor =
        scene.createObject("SceneInitMonitor").addComponent<SceneInitMonitor>(0.0f, READY_TIMEOUT_SECONDS);
    // Tells the child when the test cannot start.
    auto* box = messageBoxPrefab().instantiate().getComponent<MessageBox>();
    Layout::load(Clasa2TestsLayout)->instantiate(nullptr, [&monitor, box, debugStart](SceneObject& root) {
        // Comes first, as it adds the controller that is looked up next.
        wireScene(root, debugStart);
        if (auto* controller = root.getComponent<Cls2_MainController>()) {
            controller->initMonitor = &monitor;
            // box is null if the prefab's root has no MessageBox, and the controller then gets
            // null.
            controller->messageBox = box;
        }
    });
    EventSystem::getOrCreate().keyboardNavigation(true);
}

SceneAssets clasa2TestsAssets() {
    // The prefabs made from code are listed next to the scene's layout; the three question screens
    // must match the names questionScreenLayout returns.
    return layoutAssets({Clasa2TestsLayout, MessageBoxLayout, "Prefabs/Tests/QuestionScreenRomana",
                         "Prefabs/Tests/QuestionScreenMate", "Prefabs/Tests/QuestionScreenScris", DotLayout,
                         FireworksLayout})
        .sceneAssets();
}
