/*
 * Runs the flight from row to row. ask() makes a row current and sets how far the bee may fly;
 * update() looks for a flower of that row within reach and passes it to touched(), which grays out
 * a wrong one or closes the row and asks the next. After the last row, flyHome() waits for the bee
 * to near the hive, then ends the game and records the stars.
 */
#include "games/BeeMeadowGame.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "games/ArrowKeyMover.h"
#include "games/GameScores.h"
#include "games/GameSounds.h"
#include "gfx/SpriteRenderer.h"
#include "interface/game/GameControl.h"
#include "interface/game/StarsScoreHelper.h"
#include "scenes/SceneNames.h"
#include "ui/Label.h"
#include "ui/TextMesh.h"
#include "visual/FloatingText.h"
#include "visual/KIVGrayscale.h"
#include "visual/ObjectSequenceNumberDisplay.h"
#include "visual/ScalingBar.h"

#include <cmath>

using namespace platform;
using KivUtils::Visual::KIVGrayscale;
using KivUtils::Visual::ScalingBar;

namespace {
constexpr Color GoldText{0.55f, 0.36f, 0.02f, 1};
constexpr Color OutOfPlayText{0.45f, 0.45f, 0.45f, 1};
} // namespace

void BeeMeadowGame::start() {
    // Restart on the outro screen comes back here.
    KivUtils::Interface::GameControl::lastOutroCapIndex(CHAPTER);
    KivUtils::Interface::GameControl::lastOutroGameIndex(GAME);
    if (collected) collected->setNumber(0);
    if (progress) progress->precentage(0);
    // ask(0) would index an empty vector. update() stays idle as well, because _current 0 is not
    // below a size of 0.
    if (rows.empty()) {
        Console::logError("The bee's meadow has no rows of flowers.", this);
        return;
    }
    // The rows as drawn (the seed decides them), for reading a run back.
    std::string drawn = "cap4game1 rows:";
    for (const Row& r : rows) {
        drawn += " " + r.question.text() + " (";
        for (std::size_t i = 0; i < r.question.answers.size(); ++i)
            drawn += (i ? ", " : "") + std::to_string(r.question.answers[i]);
        drawn += ");";
    }
    Console::log(drawn);
    ask(0);
}

// The row must be a valid index into rows. Each call registers one question, so a row is to be
// asked once.
void BeeMeadowGame::ask(int row) {
    _current = row;
    RegisterQuestion();
    const Row& r = rows[std::size_t(row)];
    if (questionLabel) questionLabel->text(r.question.text());
    // The bee may reach this row, not pass it.
    if (bee && r.object) bee->maxX = r.object->transform().position().x;
}

void BeeMeadowGame::update() {
    if (_finished || !bee || _current >= int(rows.size())) return;
    const Vec3 at = bee->transform().position();
    for (Flower& f : rows[std::size_t(_current)].flowers) {
        // A wrong flower stays where it is, close to the bee; without the inPlay test it would be
        // judged again in each frame.
        if (!f.inPlay || !f.object) continue;
        const Vec3 p = f.object->transform().position();
        // Distance in the plane, without z: offsets of 0.9 and 0.6 give about 1.08 and touch,
        // while 0.9 and 0.9 give about 1.27 and do not.
        if (std::hypot(p.x - at.x, p.y - at.y) > TOUCH_DISTANCE) continue;
        touched(f);
        return; // one flower a frame: the row may have changed
    }
}

void BeeMeadowGame::touched(Flower& flower) {
    Row& row = rows[std::size_t(_current)];
    // Judged by the flower's value, not by its place in the row.
    const bool right = flower.value == row.question.right();
    // A right flower after a wrong one is no first-try answer: nothing more to count.
    if (!right || !answered) RegisterAnswer(flower.value, right);
    if (!right) {
        if (sounds) sounds->play("Wrong");
        grayOut(flower);
        return;
    }
    if (sounds) sounds->play("Collect");
    ++_collected;
    if (collected) collected->setNumber(_collected);
    KivUtils::Visual::FloatingText::makeFloatingText("+1",
                                                     flower.object->transform().position() + Vec3{0, 0.6f, 0},
                                                     GoldText, "Fonts/LiberationSans-Bold");
    // Cleared before the loop below, so the collected flower is not grayed out with the others.
    flower.inPlay = false;
    flower.object->setActive(false); // the bee took it
    for (Flower& other : row.flowers)
        if (other.inPlay) grayOut(other);
    // _current still names the row just answered, hence the + 1: the third right flower of 8 rows
    // passes 3 and 8.
    if (progress) progress->precentage(ScalingBar::calculatePrecentage(_current + 1, int(rows.size())));
    if (_current + 1 < int(rows.size())) {
        ask(_current + 1);
        return;
    }
    // One past the last index, so update() returns before indexing rows during the flight home,
    // while _finished is still false.
    _current = int(rows.size());
    if (questionLabel) questionLabel->text("Zboară acasă, la stup!");
    if (hintLabel) hintLabel->text("Ai cules toate florile bune.");
    // The limit was the last row's position. If it stayed there, a bee held short of the hive
    // would keep flyHome() waiting.
    if (hive) bee->maxX = hive->transform().position().x;
    startRoutine(flyHome());
}

void BeeMeadowGame::grayOut(Flower& flower) {
    // Cleared before the object test, so a flower without an object leaves play too.
    flower.inPlay = false;
    if (!flower.object) return;
    flower.object->getOrAddComponent<KIVGrayscale>().SetGrayScale();
    if (auto* text = flower.object->getComponentInChildren<TextMesh>()) text->color(OutOfPlayText);
}

Routine BeeMeadowGame::flyHome() {
    // The wait ends one unit before the hive, inside the bee's limit at the hive itself: a hive at
    // x 50 gives 49. Without a hive the mark is 0.
    const float home = hive ? hive->transform().position().x - 1.0f : 0.0f;
    // The bee is tested again after each frame, since the reference may have become empty while
    // the routine was suspended.
    while (bee && bee->transform().position().x < home)
        co_await NextFrame{};
    _finished = true;
    if (bee) bee->canMove = false;
    if (questionLabel) questionLabel->text("Bravo!");
    if (hintLabel) hintLabel->text("Ai ajuns acasă.");
    if (sounds) sounds->play("Finish");
    co_await WaitSeconds{END_DELAY};
    // Has to run before record(), which reads the score back from StarsScoreHelper.
    die(); // the percentage goes to StarsScoreHelper, the outro screen is asked for
    // The child's best stars for this game, shown on the chapter screen.
    GameScores::record(SceneNames::Cap4Game1, float(KivUtils::Interface::StarsScoreHelper::GetScore()));
}
