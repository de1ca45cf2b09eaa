/*
 * Waits, frame by frame, until the elements of the shown chapter know what they are, then hangs a
 * star display under each game and does nothing more. Scores are fetched once for the whole
 * chapter and indexed by the game's number. Since the work happens once, a score that changes
 * later does not alter displays already placed.
 */
#include "scenes/InterfaceCapitol/ChapterGameStars.h"

#include "games/GameScores.h"
#include "interface/ActionList.h"
#include "interface/capitol/Element.h"
#include "interface/game/StarsScoreHelper.h"
#include "layout/Prefab.h"

#include <algorithm>

using namespace platform;
using KivUtils::Interface::StarsScoreHelper;
using KivUtils::Interface::CapitolInterface::CapElementType;
using KivUtils::Interface::CapitolInterface::Element;
using KivUtils::Interface::InterfacePlayList::ActionList;

// Counts by the star's own active flag, so the result does not depend on whether the display's
// parents are visible.
int ChapterGameStars::starsShown(const SceneObject& display) {
    int n = 0;
    for (std::size_t i = 0; i < display.childCount(); ++i)
        if (const SceneObject* full = display.child(i).findChild("Full"); full && full->activeSelf()) ++n;
    return n;
}

void ChapterGameStars::update() {
    if (_placed) return;
    // The chapter the screen shows (the first one when none is chosen, as the screen does).
    const int index = std::max(ActionList::currentChapterIndex(), 0);
    // No root for this chapter means there is nothing to wait for, so the search ends here for
    // good.
    if (index >= static_cast<int>(capitols.size()) || !capitols[static_cast<std::size_t>(index)]) {
        _placed = true;
        return;
    }
    SceneObject& root = *capitols[static_cast<std::size_t>(index)];
    std::vector<Element*> games;
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        Element* e = root.child(i).getComponent<Element>();
        if (!e) continue;
        // Nothing has been created yet and _placed is still false, so the next frame starts the
        // scan again from the beginning.
        if (e->tryToResolve) return; // named elements learn their kind in their first frame
        if (e->type == CapElementType::GAME && e->ElementID > 0) games.push_back(e);
    }
    _placed = true;
    if (games.empty()) return;
    int count = 0;
    // The highest number, not the number of games, sizes the request: games 1, 2 and 4 need four
    // scores, since game 4 reads index 3.
    for (Element* e : games) count = std::max(count, e->ElementID);
    const std::vector<float> scores = GameScores::forChapter(index + 1, count);
    const Template stars = prefab(GameStarsLayout);
    for (Element* e : games) {
        SceneObject& display = stars.instantiate(&e->sceneObject());
        display.name("Stars");
        display.transform().localPosition({0, offsetY, 0});
        const int won = StarsScoreHelper::starsFor(scores[static_cast<std::size_t>(e->ElementID - 1)]);
        for (int s = 0; s < 3; ++s) {
            SceneObject* star = display.findChild("Star" + std::to_string(s + 1));
            if (!star) continue;
            // Exactly one of the pair is shown: with two stars won, stars 1 and 2 show Full and
            // star 3 shows Empty.
            if (auto* full = star->findChild("Full")) full->setActive(s < won);
            if (auto* empty = star->findChild("Empty")) empty->setActive(s >= won);
        }
    }
}
