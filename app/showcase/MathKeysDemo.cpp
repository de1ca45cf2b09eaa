/*
 * Runs arithmetic exercises in a loop. Drawing an exercise clears the answer and opens it for
 * typing; the Equal key then has the exercise and the typed digits joined into one text, which
 * SimpleCalc parses and judges. A right answer locks typing and schedules the next exercise, while
 * any other result leaves the same one up for another try. The typer's canType flag is the lock
 * that both steps rely on.
 */
#include "MathKeysDemo.h"

#include "core/Component.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "games/MathKeyboard.h"
#include "games/MathNumberTyper.h"
#include "games/SimpleCalc.h"
#include "games/SimpleCalcGenerator.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "layout/LayoutAssets.h"
#include "prefabs/MathKeysPrefabs.h"
#include "ui/TextMesh.h"

#include <optional>
#include <string>

namespace {

using namespace platform;
using KivUtils::GameUtil::NumberRange;
using KivUtils::MathUtil::MathKeyboard;
using KivUtils::MathUtil::MathKeyType;
using KivUtils::MathUtil::MathNumberTyper;
using KivUtils::MathUtil::MathOperation;
using KivUtils::MathUtil::SimpleCalc;
using KivUtils::MathUtil::SimpleCalcGenerator;

constexpr Color RIGHT{0.17f, 0.55f, 0.22f, 1};
constexpr Color WRONG{0.78f, 0.2f, 0.2f, 1};
constexpr Color PLAIN{0.118f, 0.118f, 0.235f, 1};
constexpr double NEXT_EXERCISE_DELAY = 1.5;

class MathKeysDemoController : public Component {
public:
    Ref<TextMesh> exercise, feedback, score;
    Ref<MathNumberTyper> typer;
    Ref<MathKeyboard> keyboard;
    Ref<SimpleCalcGenerator> generator;

protected:
    void start() override {
        // Subscribed before the first exercise is drawn. Without a keyboard the exercise still
        // appears, but nothing can trigger a check.
        if (keyboard) keyboard->MathKeyPressed.subscribe(this, &MathKeysDemoController::keyPressed);
        next();
    }

private:
    void keyPressed(MathKeyType type, int, SceneObject*) {
        // Only Equal matters here; connectTyper links the keypad to the answer boxes separately.
        if (type == MathKeyType::EQUAL) check();
    }

    void next() {
        // A missing generator and one with nothing left both give an empty value, and both end in
        // the closing message below.
        _calc = generator ? generator->GenerateCalc(true) : std::nullopt;
        if (typer) typer->Clear();
        if (!_calc) {
            say("Gata, nu mai am exerciții. Bravo!", RIGHT);
            if (exercise) exercise->text("");
            // Nothing calls next again after this point, so typing stays locked for good.
            if (typer) typer->canType = false;
            return;
        }
        // The minus shown is the typographic sign; check builds its text for the parser with a
        // plain hyphen, so the two strings are not interchangeable.
        if (exercise)
            exercise->text(std::to_string(_calc->FirstTerm()) + (isSum() ? " + " : " − ") +
                           std::to_string(_calc->SecondTerm()) + " =");
        if (typer) typer->canType = true;
        say("Scrie rezultatul cu tastele, apoi apasă =", PLAIN);
    }

    bool isSum() const { return _calc && _calc->operation() == MathOperation::ADDITION; }

    void check() {
        // canType also guards the pause after a right answer: a second Equal in that time would
        // count the same answer twice and schedule a second next.
        if (!_calc || !typer || !typer->canType) return;
        // The typed answer is read as the whole exercise, as a game checks it.
        std::string typed = std::to_string(_calc->FirstTerm()) + (isSum() ? "+" : "-") +
                            std::to_string(_calc->SecondTerm()) + "=" + typer->ValueText();
        std::optional<SimpleCalc> read;
        // For 42 − 17 with 25 typed, the text is "42-17=25". With nothing typed it ends at the
        // equals sign, and EMPTY_TERM is answered with a request to write the result first.
        switch (SimpleCalc::FromString(typed, read)) {
        case SimpleCalc::ParseResult::SUCCES:
            ++_right;
            if (score) score->text("Răspunsuri corecte: " + std::to_string(_right));
            say("Corect! Bravo!", RIGHT);
            typer->canType = false;
            invoke([this] { next(); }, NEXT_EXERCISE_DELAY);
            break;
        case SimpleCalc::ParseResult::EMPTY_TERM:
            say("Scrie întâi rezultatul.", WRONG);
            break;
        case SimpleCalc::ParseResult::WRONG_RESULT:
            say("Nu este corect. Mai încearcă!", WRONG);
            break;
        default:
            say("Nu am înțeles răspunsul. Mai încearcă!", WRONG);
            break;
        }
    }

    void say(const std::string& text, Color color) {
        if (!feedback) return;
        feedback->text(text);
        feedback->color(color);
    }

    std::optional<SimpleCalc> _calc;
    int _right = 0;
};

} // namespace

void buildMathKeysDemo(Scene&) {
    Layout::load(MathKeysDemoLayout)->instantiate(nullptr, [](SceneObject& root) {
        auto& c = root.addComponent<MathKeysDemoController>();
        c.exercise = bind<TextMesh>(root, "Exercise");
        c.feedback = bind<TextMesh>(root, "Feedback");
        c.score = bind<TextMesh>(root, "Score");
        SceneObject* pad = bindObject(root, "Keypad");
        SceneObject* answer = bindObject(root, "Answer");
        if (pad) wireMathKeyboard(*pad);
        if (answer) wireMathNumberTyper(*answer, 2); // answers up to 99
        // The handles are set only when both parts exist and are connected. Otherwise both stay
        // empty, and the controller skips the typing and the checking.
        if (pad && answer && connectTyper(*answer, *pad)) {
            c.typer = answer->getComponent<MathNumberTyper>();
            c.keyboard = pad->getComponent<MathKeyboard>();
        }
        auto& generator = root.addComponent<SimpleCalcGenerator>();
        generator.useSubstraction = true;
        generator.firstTermRange = NumberRange(10, 99, "first");
        generator.secondTermRange = NumberRange(1, 99, "second");
        // Matches the two digits that the typer accepts and leaves out results such as 60 + 50 =
        // 110 or 10 − 20 = −10, which the term ranges alone would allow.
        generator.resultRange = NumberRange(0, 99, "result");
        // Called once the operation and the ranges are set, and before the controller gets the
        // generator to draw from.
        generator.Configure();
        c.generator = &generator;
    });
}

SceneAssets mathKeysDemoAssets() {
    return layoutAssets({MathKeysDemoLayout}).sceneAssets();
}
