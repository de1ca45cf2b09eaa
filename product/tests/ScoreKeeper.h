#pragma once
// The score of the running test: correct answers so far and whether the last one was right.
// A component of the test scene (not the framework's game score keeper); asking for the
// instance when none is alive makes a fresh "Score Keeper" object.

#include "core/Component.h"

#include <cstdint>

class ScoreKeeper : public platform::Component {
public:
    static constexpr const char* OBJECT_NAME = "Score Keeper";

    // Registers itself as the instance, replacing any earlier keeper.
    ScoreKeeper();

    std::int32_t Score = 0;
    bool IsCorrect = false;

    // The keeper registered last while it is alive; otherwise a new one on a new object.
    static ScoreKeeper& Instance();
    void ResetScore() { Score = 0; }
};
