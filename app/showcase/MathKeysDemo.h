#pragma once
// "mathkeys_demo": the math keypad typing into the answer boxes of an exercise drawn by the
// exercise generator (sums and differences up to 100). Delete takes the last digit back,
// Equal checks the typed answer through SimpleCalc::FromString: right answers count and
// bring the next exercise, a wrong or empty one says so. Look: Layouts/MathKeysDemo.json
// with the keypad and answer prefabs; behaviour: here.

#include "core/SceneManager.h"

inline constexpr const char* MathKeysDemoLayout = "MathKeysDemo";

void buildMathKeysDemo(platform::Scene& scene);
platform::SceneAssets mathKeysDemoAssets();
