#pragma once
// "Drumul buburuzei" (cap1game1), the board game of the numbers up to 100: a board of number
// cells hides a way of consecutive numbers (46, 47, 48, ...) from the ladybug's cell to the
// flower's. The child moves the ladybug one cell at a time by clicking the neighbouring cell
// that holds the next number; any other cell costs a heart. Reaching the flower wins (die(1)),
// losing the last heart loses (die(0)); either way the game's outro movie follows. The score
// kept for the child: 100, 75 or 50 for 3, 2 or 1 hearts left, 0 for a lost game.

#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"
#include "games/GameSounds.h"
#include "games/GridPoint.h"
#include "games/GridRep.h"
#include "interface/game/LifeHUD.h"
#include "interface/game/MainGameScript.h"
#include "ui/SpriteKeyFocus.h"
#include "ui/TextMesh.h"

#include <vector>

class NumberPathGame : public KivUtils::Interface::MainGameScript {
public:
    using GridPoint = KivUtils::GameUtil::GridPoint;

    // Set in the scene.
    platform::Ref<platform::SceneObject> board; // with its GridConstrucor, or rows of cells
    platform::Ref<platform::SceneObject> walker;
    platform::Ref<platform::TextMesh> prompt;
    platform::Ref<KivUtils::GameUtil::LifeHUD> lives;
    platform::Ref<GameSounds> sounds;
    // Tab or the arrows move a focus over the cells, Enter chooses (filled in when the board is built).
    platform::Ref<SpriteKeyFocus> keys;
    int pathLength = 8;
    int firstNumberMin = 11;
    int firstNumberMax = 88;
    // Where the ladybug sits on its cell (its upper-left corner, leaving the number readable).
    platform::Vec3 walkerOffset{-0.45f, 0.42f, 0};
    // Seconds between the last move and the outro.
    double endDelay = 1.5;

    // What the board holds (row by row), the way, and how far the ladybug has come.
    const std::vector<GridPoint>& path() const { return _path; }
    int valueAt(GridPoint p) const;
    int stepsTaken() const { return _step; }
    bool finished() const { return _finished; }
    static float scoreFor(int livesLeft);

    void cellClick(platform::SceneObject* cell, KivUtils::Events::MouseEventType type);

protected:
    void start() override;

private:
    void layOut();
    void showPrompt();
    void end(bool won);
    platform::SceneObject* cellAt(GridPoint p) const;

    platform::Ref<KivUtils::GameUtil::GridRep> _grid;
    std::vector<GridPoint> _path;
    std::vector<int> _values;
    int _step = 0;
    bool _finished = false;
};
