// The keypad showcase as a child uses it: the exercise's answer typed on the keypad and
// checked with Equal counts and brings the next exercise; a wrong or an empty answer says so.

#include "MathKeysDemo.h"
#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "scenes/SceneNames.h"
#include "testing/Harness.h"
#include "ui/TextMesh.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace platform;

namespace {

// Each test gets its own fixture, so score and exercise start afresh with the scene loaded here.
class MathKeysDemo : public ::testing::Test {
protected:
    Harness h;

    MathKeysDemo() {
        h.scenes().registerScene(SceneNames::MathKeysDemo, buildMathKeysDemo, mathKeysDemoAssets());
        h.loadScene(SceneNames::MathKeysDemo);
    }
    static std::string text(const std::string& name) {
        return SceneObject::find("MathKeysDemo")->findChild(name)->getComponent<TextMesh>()->text();
    }
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    void press(const std::string& key) {
        SceneObject* k = SceneObject::find("MathKeysDemo")->findChild("Keypad/" + key);
        ASSERT_NE(k, nullptr) << key;
        // The keys are world objects, so their position goes through the camera to become a click
        // point.
        Vec3 s = Camera::main()->worldToScreenPoint(k->transform().position());
        h.click({s.x, s.y});
    }
    void type(int number) {
        // 83 presses Key8, then Key3. A negative number would ask for a key named "Key-".
        for (char c : std::to_string(number))
            press(std::string("Key") + c);
    }
    // "38 + 45 =" or "52 − 17 =": its result.
    static int answerOf(const std::string& exercise) {
        int a = 0, b = 0;
        const bool minus = exercise.find("−") != std::string::npos;
        std::sscanf(exercise.c_str(), "%d", &a);
        // The minus here is not the ASCII hyphen but a character of three bytes in UTF-8, hence
        // the skip of 3 against 1 for "+". For "52 − 17 =" the first scan stops after 52, the
        // second starts at " 17 =", and the result is 35.
        std::sscanf(exercise.c_str() + exercise.find(minus ? "−" : "+") + (minus ? 3 : 1), "%d", &b);
        return minus ? a - b : a + b;
    }
};

} // namespace

TEST_F(MathKeysDemo, ARightAnswerCountsAndBringsTheNextExercise) {
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
    const std::string first = text("Exercise");
    ASSERT_FALSE(first.empty());
    const int answer = answerOf(first);
    ASSERT_GE(answer, 0);
    ASSERT_LE(answer, 99);
    type(answer);
    press("Equal");
    EXPECT_EQ(text("Feedback"), "Corect! Bravo!");
    EXPECT_EQ(text("Score"), "Răspunsuri corecte: 1");
    // The praise stays up for a while, so time has to pass before the next exercise can be read.
    h.advanceSeconds(1.6);
    EXPECT_NE(text("Exercise"), first); // never the same exercise twice
    EXPECT_EQ(text("Feedback"), "Scrie rezultatul cu tastele, apoi apasă =");
}

TEST_F(MathKeysDemo, AWrongOrEmptyAnswerIsSaidAndCanBeTypedAgain) {
    const std::string exercise = text("Exercise");
    const int answer = answerOf(exercise);
    press("Equal");
    EXPECT_EQ(text("Feedback"), "Scrie întâi rezultatul.");
    // Off by one, yet never more than two digits: 45 becomes 46, but 99 becomes 98.
    type(answer == 99 ? 98 : answer + 1);
    press("Equal");
    EXPECT_EQ(text("Feedback"), "Nu este corect. Mai încearcă!");
    EXPECT_EQ(text("Score"), "Răspunsuri corecte: 0");
    // Two presses are enough for the longest wrong answer.
    for (int i = 0; i < 2; ++i)
        press("Delete");
    type(answer);
    press("Equal");
    EXPECT_EQ(text("Feedback"), "Corect! Bravo!");
    // No time is advanced after Equal, so the solved exercise is still showing.
    EXPECT_EQ(text("Exercise"), exercise);
}
