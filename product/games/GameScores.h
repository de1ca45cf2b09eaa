#pragma once
// The games' scores of the child playing now (the main interface's current profile), through
// the framework's score keeper: the best star score of each game (0, 50, 75 or 100) in the
// profile's score file. A change of profile opens that child's file at the next use.

#include "interface/scorekeeping/ScoreKeeper.h"

#include <string>
#include <vector>

class GameScores {
public:
    // The keeper of the current profile, opened when there is none or it is another child's.
    static KivUtils::Interface::Scorekeeping::ScoreKeeper& keeper();
    // Keeps the score when it beats the stored one.
    static void record(const std::string& gameScene, float starScore);
    // Games 1 .. count of a chapter (from 1), additional stored games included.
    static std::vector<float> forChapter(int chapter, int count);
};
