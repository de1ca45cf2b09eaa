#pragma once
// "Socotim repede" (cap2game1, cap3game1), the sums of the chapters on addition and
// subtraction: exercises from the scene's SimpleCalcGenerator (without or with carrying and
// borrowing, as the chapter teaches, easier or harder as the difficulty selector chose), the
// answer typed on the on-screen keypad into the answer boxes (or with the keyboard's digits,
// Backspace and Enter) and checked with the keypad's = key. A wrong answer may be tried once
// more; then the right result is shown. Each question counts when its first answer is right;
// after the last one the game ends in the outro screen with its stars, and the star score is
// kept for the child.

#include "core/Ref.h"
#include "core/SceneObject.h"
#include "games/GameSounds.h"
#include "games/MathKeyType.h"
#include "games/MathKeyboard.h"
#include "games/MathNumberTyper.h"
#include "games/SimpleCalc.h"
#include "games/SimpleCalcGenerator.h"
#include "interface/game/StarsMainGameScript.h"
#include "ui/TextMesh.h"

#include <optional>
#include <string>

class ArithmeticGame : public KivUtils::Interface::StarsMainGameScript<int> {
public:
    static constexpr const char* CANNOT_START = "Exercițiile nu pot fi pregătite acum. Apasă X ca să te întorci.";

    // Set in the scene.
    platform::Ref<KivUtils::MathUtil::SimpleCalcGenerator> generator;
    platform::Ref<KivUtils::MathUtil::MathKeyboard> keyboard;
    platform::Ref<KivUtils::MathUtil::MathNumberTyper> typer;
    platform::Ref<platform::TextMesh> exercise;
    platform::Ref<platform::TextMesh> progress;
    platform::Ref<platform::TextMesh> feedback;
    platform::Ref<GameSounds> sounds;
    int questionCount = 8;
    double nextDelay = 1.2;  // after a right answer
    double showDelay = 2.2;  // after the right result is shown

    const std::optional<KivUtils::MathUtil::SimpleCalc>& current() const { return _calc; }
    bool cannotStart() const { return _cannotStart; }
    // The text of an exercise as the child reads it: "38 + 5 =".
    static std::string question(const KivUtils::MathUtil::SimpleCalc& calc);

    void onKey(KivUtils::MathUtil::MathKeyType type, int value, platform::SceneObject* key);

protected:
    void start() override;
    void update() override;

private:
    void nextQuestion();
    void check();
    void say(const std::string& text, const char* colour);
    void stopWith(const std::string& message);

    std::optional<KivUtils::MathUtil::SimpleCalc> _calc;
    int _tries = 0;
    bool _waiting = false;
    bool _cannotStart = false;
};
