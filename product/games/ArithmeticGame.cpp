/*
 * Runs a round of typed arithmetic exercises. start() configures the generator and asks the first
 * question; typed keys fill the typer until check() judges the answer, and a delayed
 * nextQuestion() goes on or ends the round. Input is ignored while _waiting, _cannotStart or
 * gameIsDead is set, so the pause after a judged exercise cannot judge it again.
 */
#include "games/ArithmeticGame.h"

#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "games/GameScores.h"
#include "interface/game/StarsScoreHelper.h"

using namespace platform;
using KivUtils::Interface::StarsGameEnd;
using KivUtils::Interface::StarsScoreHelper;
using KivUtils::MathUtil::MathKeyType;
using KivUtils::MathUtil::MathOperation;
using KivUtils::MathUtil::SimpleCalc;

std::string ArithmeticGame::question(const SimpleCalc& calc) {
    // Indexed by the operation's numeric value, so the order here must follow MathOperation.
    static constexpr const char* signs[] = {" + ", " - ", " × ", " : "};
    return std::to_string(calc.FirstTerm()) + signs[static_cast<int>(calc.operation())] +
           std::to_string(calc.SecondTerm()) + " =";
}

void ArithmeticGame::start() {
    if (keyboard) keyboard->MathKeyPressed.subscribe(this, &ArithmeticGame::onKey);
    if (!generator) return stopWith(CANNOT_START);
    generator->Configure();
    // configured is read only after Configure() has run. The key subscription stays in place on
    // failure, but _cannotStart makes onKey() return.
    if (!generator->configured) return stopWith(CANNOT_START);
    nextQuestion();
}

void ArithmeticGame::stopWith(const std::string& message) {
    // Settings no exercise can meet: the child is told, and the close button leads back.
    _cannotStart = true;
    _calc.reset();
    if (typer) typer->canType = false;
    if (exercise) exercise->text("");
    if (progress) progress->text("");
    say(message, "#1E1E3C");
}

void ArithmeticGame::say(const std::string& text, const char* colour) {
    if (!feedback) return;
    // Empty text is set without colour tags, which is why say("", "") can clear the line.
    feedback->text(text.empty() ? "" : std::string("<color=") + colour + ">" + text + "</color>");
}

void ArithmeticGame::nextQuestion() {
    _waiting = false;
    // Tested before the new question is registered: with questionCount 8, the call that finds 7
    // asked still gives the eighth exercise, and the call that finds 8 ends the round.
    if (totalAskedQuestions >= questionCount) {
        // The score is kept before the outro screen takes over.
        const int stars = StarsScoreHelper::iGeter().GetScore(StarsGameEnd::percentage(goodAnswerCount, totalAskedQuestions));
        GameScores::record(SceneManager::current().activeSceneName(), static_cast<float>(stars));
        die();
        return;
    }
    _calc = generator->GenerateCalc(true);
    if (!_calc) return stopWith(CANNOT_START);
    // Registered only once an exercise exists, so a failed draw is not counted, and before the
    // texts below, which show the new count.
    RegisterQuestion();
    Console::log("ArithmeticGame: exercise " + std::to_string(totalAskedQuestions) + " of " +
                     std::to_string(questionCount) + ": " + _calc->ToString(),
                 this);
    _tries = 0;
    if (exercise) exercise->text(question(*_calc));
    if (progress)
        progress->text("Exercițiul " + std::to_string(totalAskedQuestions) + " din " + std::to_string(questionCount));
    say("", "");
    if (typer) {
        typer->Clear();
        typer->canType = true;
    }
}

void ArithmeticGame::onKey(MathKeyType type, int, SceneObject*) {
    if (_waiting || _cannotStart || gameIsDead) return;
    // The = key makes no tap; check() plays its own sound when there is an answer to judge.
    if (type == MathKeyType::EQUAL) return check();
    if (sounds) sounds->play("Tap");
}

void ArithmeticGame::update() {
    if (_waiting || _cannotStart || gameIsDead || !typer) return;
    // The computer's keyboard types too: digits, Backspace, Enter.
    for (int d = 0; d <= 9; ++d)
        if (Input::getKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d)) ||
            Input::getKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + d))) {
            // Digits from the computer's keyboard go straight to the typer and not through
            // onKey(), so the tap is played here.
            typer->onMathKey(MathKeyType::NUMBER, d, nullptr);
            if (sounds) sounds->play("Tap");
        }
    if (Input::getKeyDown(KeyCode::Backspace)) typer->onMathKey(MathKeyType::DELETE, -1, nullptr);
    // Handled after the digits, so a digit pressed in the same frame as Enter is part of the
    // checked answer.
    if (Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::KeypadEnter)) check();
}

void ArithmeticGame::check() {
    // An empty answer box costs no try.
    if (!_calc || !typer || typer->IsEmpty()) return;
    const int answer = typer->Value();
    // The exercise with the child's answer, read as a typed exercise.
    std::optional<SimpleCalc> read;
    // Keeps the exercise up to and including its = sign and appends the typed text: if ToString()
    // gives "38+5=43" and the child typed 42, the parser receives "38+5=42". This relies on
    // ToString() containing an = sign.
    const auto result = SimpleCalc::FromString(_calc->ToString().substr(0, _calc->ToString().find('=') + 1) +
                                                   typer->ValueText(),
                                               read);
    // Any other parse result counts as a wrong answer.
    const bool right = result == SimpleCalc::ParseResult::SUCCES;
    // The second try is registered too; _tries only decides the messages and whether another try
    // is given.
    RegisterAnswer(answer, right);
    if (right) {
        if (sounds) sounds->play("Right");
        say(_tries == 0 ? "Bravo!" : "Acum e bine!", "#1F7A35");
        typer->canType = false;
        // Set before the delayed call: without it, another Enter during the pause would judge the
        // same exercise again and schedule a second nextQuestion().
        _waiting = true;
        invoke([this] { nextQuestion(); }, nextDelay);
        return;
    }
    if (sounds) sounds->play("Wrong");
    // The first wrong answer raises _tries to 1 and leaves the exercise open; the second raises it
    // to 2 and falls through to showing the result.
    if (++_tries < 2) {
        say("Mai încearcă!", "#C62828");
        typer->Clear();
        return;
    }
    say("Rezultatul este " + std::to_string(_calc->getResult()) + ".", "#1F62B8");
    if (exercise) exercise->text(question(*_calc) + " " + std::to_string(_calc->getResult()));
    typer->Clear();
    typer->canType = false;
    _waiting = true;
    invoke([this] { nextQuestion(); }, showDelay);
}
