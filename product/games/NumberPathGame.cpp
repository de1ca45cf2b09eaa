/*
 * Runs a board game in which the player clicks through a hidden run of consecutive numbers.
 * start() prepares the grid, has layOut() choose the way and fill the cells, and only then
 * subscribes to clicks and places the walker. Each click goes through cellClick(), which compares
 * the clicked position with the next point of _path, advances _step or takes a life, and hands
 * over to end() at the goal or when no life is left. _path, _values and _step are the shared
 * state: _path[_step] is where the walker stands.
 */
#include "games/NumberPathGame.h"

#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/Tween.h"
#include "events/MouseEventSystem.h"
#include "games/GameScores.h"
#include "games/GridConstrucor.h"
#include "games/Randomizer.h"

#include <algorithm>
#include <set>
#include <string>

using namespace platform;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::GameUtil::GridConstrucor;
using KivUtils::GameUtil::GridRep;
using KivUtils::GameUtil::Randomizer;

namespace {
// 47 becomes 74 and 40 becomes 4; a single digit comes back unchanged.
int reversedDigits(int v) { return v >= 10 ? (v % 10) * 10 + v / 10 : v; }
// A missing cell or part is ignored, so a layout may leave out a marker.
void show(SceneObject* cell, const char* part, bool on) {
    if (!cell) return;
    if (SceneObject* o = cell->findChild(part)) o->setActive(on);
}
} // namespace

float NumberPathGame::scoreFor(int livesLeft) {
    switch (livesLeft) {
    case 3: return 100;
    case 2: return 75;
    case 1: return 50;
    default: return livesLeft > 3 ? 100 : 0;
    }
}

// x is the row and y the column: with 6 columns, (2, 3) is at index 2 * 6 + 3 = 15. Off the board
// the result is -1.
int NumberPathGame::valueAt(GridPoint p) const {
    if (!_grid || !_grid->Exists(p)) return -1;
    return _values[static_cast<std::size_t>(p.x * _grid->cols() + p.y)];
}

SceneObject* NumberPathGame::cellAt(GridPoint p) const { return _grid ? _grid->getChild(p) : nullptr; }

void NumberPathGame::start() {
    if (!board) {
        Console::logError("NumberPathGame: no board is set.", this);
        return;
    }
    if (auto* construct = board->getComponent<GridConstrucor>()) construct->build();
    _grid = board->getComponent<GridRep>();
    if (!_grid) _grid = &board->addComponent<GridRep>();
    if (_grid->rows() < 2 || _grid->cols() < 2 || pathLength < 2 || pathLength > _grid->rows() * _grid->cols()) {
        Console::logError("NumberPathGame: the board is too small for the way.", this);
        return;
    }
    // The walker and the prompt below read _path, so the layout comes first.
    layOut();
    for (SceneObject* cell : *_grid) {
        if (!cell) continue;
        cell->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(this, &NumberPathGame::cellClick);
        if (keys) keys->targets.emplace_back(cell);
    }
    if (walker) walker->transform().position(cellAt(_path.front())->transform().position() + walkerOffset);
    showPrompt();
}

void NumberPathGame::layOut() {
    const int rows = _grid->rows(), cols = _grid->cols();
    // The way: a walk from a random cell through neighbours not yet on it; a walk that runs
    // into a corner starts again (a 4 x 6 board needs a handful of tries at most).
    std::vector<GridPoint> neighbours;
    for (int attempt = 0; attempt < 500 && static_cast<int>(_path.size()) < pathLength; ++attempt) {
        // Each attempt starts over with a one-cell way, so nothing of a stuck walk is kept.
        _path = {_grid->getRandomPoint()};
        while (static_cast<int>(_path.size()) < pathLength) {
            _grid->getNeighbors(_path.back(), false, neighbours);
            std::erase_if(neighbours, [&](GridPoint n) { return std::find(_path.begin(), _path.end(), n) != _path.end(); });
            if (neighbours.empty()) break;
            _path.push_back(neighbours[static_cast<std::size_t>(Randomizer(neighbours).getRandom(true))]);
        }
    }
    const int first = Randomizer(firstNumberMin, firstNumberMax).getRandom(true);
    std::set<int> onPath;
    for (int i = 0; i < pathLength; ++i) onPath.insert(first + i);
    // The other cells hold the mistakes a child makes when counting: a ten too far or too
    // near, the digits swapped, a number skipped.
    std::vector<int> pool;
    // For a way 46 to 53, 46 gives 56, 36 and 64, while 48 is dropped as part of the way; v + 2
    // adds something new only at the end, 54 and 55. Keeping the way's numbers out means each of
    // them stands on one cell alone.
    for (int v : onPath)
        for (int d : {v + 10, v - 10, reversedDigits(v), v + 2})
            if (d >= 1 && d <= 99 && !onPath.count(d) && std::find(pool.begin(), pool.end(), d) == pool.end())
                pool.push_back(d);
    Randomizer pick(pool, true);
    _values.assign(static_cast<std::size_t>(rows * cols), 0);
    // Every cell gets a mistake first; the loop below then overwrites the cells of the way.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) _values[static_cast<std::size_t>(r * cols + c)] = pool[static_cast<std::size_t>(pick.getRandom())];
    std::string way;
    for (int i = 0; i < pathLength; ++i) {
        _values[static_cast<std::size_t>(_path[static_cast<std::size_t>(i)].x * cols + _path[static_cast<std::size_t>(i)].y)] = first + i;
        way += " " + _path[static_cast<std::size_t>(i)].ToString();
    }
    Console::log("NumberPathGame: the way from " + std::to_string(first) + ":" + way);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            SceneObject* cell = cellAt({r, c});
            if (!cell) continue;
            if (SceneObject* label = cell->findChild("Number"))
                if (auto* text = label->getComponent<TextMesh>()) text->text(std::to_string(valueAt({r, c})));
            show(cell, "Visited", false);
            show(cell, "Wrong", false);
            show(cell, "Goal", false);
        }
    show(cellAt(_path.front()), "Visited", true);
    show(cellAt(_path.back()), "Goal", true);
}

void NumberPathGame::showPrompt() {
    if (!prompt) return;
    const std::string next = std::to_string(valueAt(_path[static_cast<std::size_t>(_step)]) + 1);
    prompt->text(_step == 0 ? "Du buburuza la floare! Caută numărul " + next + "." : "Caută numărul " + next + ".");
}

void NumberPathGame::cellClick(SceneObject* cell, MouseEventType type) {
    if (type != MouseEventType::CLICK || _finished || gameIsDead || !cell || _path.empty()) return;
    const GridPoint at = _grid->getPositionOfDirectChild(cell);
    if (at.x < 0) return;
    const GridPoint here = _path[static_cast<std::size_t>(_step)];
    // Cells already walked, the current one included, cost nothing.
    if (at == here || std::find(_path.begin(), _path.begin() + _step, at) != _path.begin() + _step) return;
    // _step + 1 stays inside the way because reaching the last cell sets _finished, which stops
    // further clicks above.
    if (at == _path[static_cast<std::size_t>(_step + 1)]) {
        ++_step;
        show(cell, "Visited", true);
        if (walker) tweenPosition(*walker, cell->transform().position() + walkerOffset, 0.3).ease(Ease::OutQuad);
        // Leaving here lets end() play its own sound instead of the step's and keeps the prompt
        // from asking for a number past the goal.
        if (_step == pathLength - 1) return end(true);
        if (sounds) sounds->play("Step");
        return showPrompt();
    }
    if (sounds) sounds->play("Wrong");
    show(cell, "Wrong", true);
    invoke([c = Ref<SceneObject>(cell)] { show(c.get(), "Wrong", false); }, 0.6);
    // Without a LifeHUD the count is 0, so the first wrong click loses.
    const int left = lives ? lives->decreaseLifes() : 0;
    if (left == 0) end(false);
}

void NumberPathGame::end(bool won) {
    // Set before the delayed die(), so clicks during endDelay change nothing.
    _finished = true;
    const int left = lives ? lives->currentLifes() : 0;
    if (prompt) prompt->text(won ? "Bravo! Buburuza a ajuns la floare!" : "Buburuza s-a rătăcit.");
    if (sounds) sounds->play(won ? "Win" : "Again");
    GameScores::record(SceneManager::current().activeSceneName(), won ? scoreFor(left) : 0.0f);
    invoke([this, won] { die(won ? WON : 0); }, endDelay);
}
