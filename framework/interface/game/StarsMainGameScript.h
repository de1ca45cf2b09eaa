#pragma once
// A game scored in stars: it registers each question it asks and each answer given; only a
// right answer given first counts. die() turns the share of questions answered right at the
// first try into a percentage (StarsScoreHelper) and loads the outro screen "Outro".
//
//   RegisterQuestion();                      // a new question
//   RegisterAnswer(typed, typed == right);   // each answer the child gives
//   die();                                   // after the last question

#include "core/Log.h"
#include "interface/game/MainGameScript.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace KivUtils::Interface {

// What every stars game shares, whatever its answers are.
class StarsGameEnd {
public:
    static constexpr const char* OUTRO_SCENE = "Outro";
    static constexpr const char* USE_DIE = "Use die() without int param isntead!";
    static constexpr const char* TOO_MANY_GOOD =
        "Something went wrong! Correct answer count cannot be bigger than the number of questions asked!";
    static constexpr const char* NO_QUESTION = "Call RegisterQuestion first!";
    static constexpr const char* ALREADY_REGISTERED =
        "Did not register good answer, since one was already registered for this question!";
    static constexpr const char* NO_LIST = "Call RegisterBadAnswer or ResetBadAnswers first!";

    // good × 100 / asked in single precision, rounded half to even; 0 without questions.
    static int percentage(int good, int asked);
    // Stores the percentage, logs it and loads the outro screen; false (with the error) when
    // more answers were right than questions were asked.
    static bool finish(int good, int asked, const platform::Object* context);
};

template <class AnswerType> class StarsMainGameScript : public MainGameScript {
public:
    bool keepBadAnswers = false;
    std::optional<std::vector<AnswerType>> badAnswers;
    int totalAskedQuestions = 0;
    int goodAnswerCount = 0;
    bool answered = false;

    void RegisterQuestion() {
        if (!keepBadAnswers || !badAnswers) badAnswers.emplace();
        answered = false;
        ++totalAskedQuestions;
    }

    // Whether the answer was registered: a right first answer, or a wrong one not given before.
    bool RegisterAnswer(const AnswerType& answer, bool isGood) {
        if (!badAnswers) {
            platform::Console::logError(StarsGameEnd::NO_QUESTION, this);
            return false;
        }
        if (!answered) {
            answered = true;
            if (isGood) {
                ++goodAnswerCount;
                return true;
            }
        }
        if (!isGood && IsUniqueBadAnswer(answer)) {
            badAnswers->push_back(answer);
            return true;
        }
        platform::Console::logWarning(StarsGameEnd::ALREADY_REGISTERED, this);
        return false;
    }

    bool IsUniqueBadAnswer(const AnswerType& answer) const {
        if (!badAnswers) {
            platform::Console::logWarning(StarsGameEnd::NO_LIST, this);
            return false;
        }
        return std::find(badAnswers->begin(), badAnswers->end(), answer) == badAnswers->end();
    }

    void die(int /*state*/) override {
        platform::Console::logWarning(StarsGameEnd::USE_DIE, this);
        die();
    }
    void die() {
        gameIsDead = true;
        recordForRestart();
        StarsGameEnd::finish(goodAnswerCount, totalAskedQuestions, this);
    }
};

} // namespace KivUtils::Interface
