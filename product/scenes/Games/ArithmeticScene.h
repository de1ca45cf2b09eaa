#pragma once
// Socotim repede, the sums game of chapter 2 (cap2game1: without carrying or borrowing) and of
// chapter 3 (cap3game1: every exercise carries or borrows): the layouts Layouts/cap2game1.json
// and cap3game1.json, run by ArithmeticGame, whose generator settings come from the chapter and
// the difficulty the selector recorded; the close button and Escape go back to the chapter screen.

#include "core/SceneManager.h"
#include "games/SimpleCalcGenerator.h"
#include "scenes/SceneNames.h"

// The generator's settings of a game and a difficulty (DificultyLevel: 0 medium, 1 high).
void configureArithmetic(KivUtils::MathUtil::SimpleCalcGenerator& generator, const std::string& scene,
                         int difficulty);

void buildCap2Game1Scene(platform::Scene& scene);
void buildCap3Game1Scene(platform::Scene& scene);
platform::SceneAssets cap2Game1Assets();
platform::SceneAssets cap3Game1Assets();
