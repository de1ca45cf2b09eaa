#pragma once
// The grade-2 test scene ("clasa2_tests"): the layout Layouts/Clasa2Tests.json with its screens,
// the question screen of each subject (Layouts/Prefabs/Tests/QuestionScreen<Subject>.json), the
// dots and the fireworks, and the test content of both book editions, read from
// Resources/Tests when the scene loads.
//
// The test comes from InterfaceDataHelper (the book fills it). When nothing was handed over
// (the scene started on its own: `kivapp --scene clasa2_tests`) it runs its debug start with
// the documented default test, Cap1Test1 of the 2026 edition from its first question; the
// command line's `--test` hands over any other one.

#include "core/SceneManager.h"
#include "core/Template.h"
#include "tests/TestType.h"

#include <string>
#include <string_view>

inline constexpr const char* Clasa2TestsLayout = "Clasa2Tests";
inline constexpr const char* DotLayout = "Prefabs/Tests/Dot";
inline constexpr const char* FireworksLayout = "Prefabs/Tests/Fireworks";

// The debug start's test: chapter 1, Romanian, the newer edition, from the first question.
inline constexpr TestType DEBUG_TEST_TYPE = TestType::ROMANA;
inline constexpr int DEBUG_TEST_CHAPTER = 1;
inline constexpr bool DEBUG_TEST_NEW_BOOK = true;

void buildClasa2TestsScene(platform::Scene& scene);
platform::SceneAssets clasa2TestsAssets();

// "Prefabs/Tests/QuestionScreenRomana" and so on.
std::string questionScreenLayout(TestType type);
// The question screen of a subject, wired: a UITestScreen on its root.
platform::Template questionScreenPrefab(TestType type);
platform::Template dotPrefab();
// Its particles are drawn over the screens.
platform::Template fireworksPrefab();
