/*
 * Builds both sums games with one shared routine; only the name passed in differs, and it picks
 * the layout as well as the generator's settings. The root receives the game and the generator,
 * and the game is then handed the keypad, the typer, the texts and the sounds found by name in the
 * layout. The product configuration is ensured before the layout is instantiated.
 */
#include "scenes/Games/ArithmeticScene.h"

#include "games/ArithmeticGame.h"
#include "games/GameSounds.h"
#include "interface/DificultyLevel.h"
#include "interface/game/GameCloseButton.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "prefabs/MathKeysPrefabs.h"
#include "scenes/DebugConfig.h"

using namespace platform;
using KivUtils::GameUtil::NumberRange;
using KivUtils::Interface::DificultyLevel;
using KivUtils::Interface::GameCloseButton;
using KivUtils::MathUtil::MathKeyboard;
using KivUtils::MathUtil::MathNumberTyper;
using KivUtils::MathUtil::SimpleCalcGenerator;

// Two choices decide everything: a name other than cap3game1 gets the chapter 2 settings, and a
// difficulty other than HIGH gets the easier ranges.
void configureArithmetic(SimpleCalcGenerator& g, const std::string& scene, int difficulty) {
    const bool high = difficulty == DificultyLevel::HIGH;
    g.useAddition = true;
    g.useSubstraction = true;
    if (scene == SceneNames::Cap3Game1) {
        // Chapter 3: adding and subtracting with carrying and borrowing (38 + 5, 52 - 7; harder:
        // 38 + 45, 72 - 36).
        g.canHaveTrecere = true;
        // Allowing and demanding are separate switches, and here both are on, so that 34 + 5 does
        // not qualify while 38 + 5 does.
        g.mustHaveTrecere = true;
        g.firstTermRange = NumberRange::fromSettings(11, 89, "first");
        g.secondTermRange = high ? NumberRange::fromSettings(11, 89, "second") : NumberRange::fromSettings(2, 9, "second");
        // The terms alone could leave two digits: 89 + 45 is 134, which this range excludes.
        g.resultRange = NumberRange::fromSettings(10, 99, "result");
    } else {
        // Chapter 2: without carrying or borrowing (34 + 5, 47 - 3; harder: 43 + 25, 68 - 34).
        g.canHaveTrecere = false;
        g.mustHaveTrecere = false;
        g.firstTermRange = high ? NumberRange::fromSettings(10, 99, "first") : NumberRange::fromSettings(10, 59, "first");
        g.secondTermRange = high ? NumberRange::fromSettings(10, 99, "second") : NumberRange::fromSettings(1, 9, "second");
        // Still needed without carrying: 75 + 32 carries nothing in the units yet gives 107, and
        // 68 - 64 borrows nothing yet gives 4; both lie outside 10 to 99.
        g.resultRange = high ? NumberRange::fromSettings(10, 99, "result") : NumberRange::fromSettings(10, 59, "result");
    }
}

namespace {

void build(const char* name) {
    Layout::load(name)->instantiate(nullptr, [name](SceneObject& root) {
        auto& game = root.addComponent<ArithmeticGame>();
        auto& generator = root.addComponent<SimpleCalcGenerator>();
        // The difficulty is read here, once per build, so the recorded choice must be in place
        // before the scene is built.
        configureArithmetic(generator, name, DificultyLevel::SelectedDifficulty());
        game.generator = &generator;
        SceneObject* keypad = bindObject(root, "Keypad");
        SceneObject* answer = bindObject(root, "Answer");
        // Each part is optional: when the layout has no such object, its wiring is skipped and the
        // game's field is left as it was.
        if (keypad) {
            wireMathKeyboard(*keypad);
            game.keyboard = keypad->getComponent<MathKeyboard>();
        }
        if (answer) {
            wireMathNumberTyper(*answer, 3);
            game.typer = answer->getComponent<MathNumberTyper>();
        }
        // Joins two objects wired above, so it needs both of them and must come after their
        // wiring.
        if (keypad && answer) connectTyper(*answer, *keypad);
        game.exercise = bind<TextMesh>(root, "Exercise");
        game.progress = bind<TextMesh>(root, "Progress");
        game.feedback = bind<TextMesh>(root, "Feedback");
        if (SceneObject* sounds = bindObject(root, "Sounds")) game.sounds = &sounds->addComponent<GameSounds>();
        if (SceneObject* close = bindObject(root, "Close")) close->addComponent<GameCloseButton>();
    });
}

// The keypad and typer layouts are listed next to the game's own so that they are loaded with it.
SceneAssets assetsOf(const char* name) {
    return layoutAssets({name, MathKeyboardLayout, MathNumberTyperLayout}).sceneAssets();
}

} // namespace

void buildCap2Game1Scene(Scene& scene) {
    ensureProductConfig(scene);
    build(SceneNames::Cap2Game1);
}
void buildCap3Game1Scene(Scene& scene) {
    ensureProductConfig(scene);
    build(SceneNames::Cap3Game1);
}
SceneAssets cap2Game1Assets() { return assetsOf(SceneNames::Cap2Game1); }
SceneAssets cap3Game1Assets() { return assetsOf(SceneNames::Cap3Game1); }
