#pragma once
// A game that remembers the wrong answers already given, to tell a repeated mistake from a
// new one.

#include "core/Log.h"
#include "interface/game/MainGameScript.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace KivUtils::Interface {

template <class AnswerType> class GenericMainGameScript : public MainGameScript {
public:
    static constexpr const char* NO_LIST = "Call RegisterBadAnswer or ResetBadAnswers first!";

    // None until first use.
    std::optional<std::vector<AnswerType>> badAnswers;

    // Appends a wrong answer not given before; whether it did.
    bool RegisterBadAnswer(const AnswerType& answer) {
        if (!badAnswers) badAnswers.emplace();
        if (!IsUniqueBadAnswer(answer)) return false;
        badAnswers->push_back(answer);
        return true;
    }
    bool IsUniqueBadAnswer(const AnswerType& answer) const {
        if (!badAnswers) {
            platform::Console::logWarning(NO_LIST, this);
            return false;
        }
        return std::find(badAnswers->begin(), badAnswers->end(), answer) == badAnswers->end();
    }
    void ResetBadAnswers() { badAnswers.emplace(); }
};

} // namespace KivUtils::Interface
