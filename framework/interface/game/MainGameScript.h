#pragma once
// The base of a game scene (named cap<N>game<M>). A game ends once, with die(state): every
// sound stops, the outro movie of the chapter, game and outcome plays (c<N>o<M>g.mp4 when
// won, c<N>o<M>b.mp4 when lost) with Restart and Continue, and the chapter's playlist moves
// past the game. Later calls only warn.

#include "core/Component.h"

#include <optional>
#include <string>
#include <utility>

namespace KivUtils::Interface {

class MainGameScript : public platform::Component {
public:
    static constexpr const char* DIE_TWICE = "Cannot call die more than 1 time!!!";
    static constexpr int WON = 1;

    bool gameIsDead = false;

    // 1: won; any other value: lost.
    virtual void die(int state);

    // {chapter, game} of a scene named cap<N>game<M>; none for another name.
    static std::optional<std::pair<int, int>> gameOf(const std::string& sceneName);
    // The outro movie's file name for the chosen chapter, this game and the outcome.
    static std::string outroMovie(int chapterIndex, int game, int state);

protected:
    // Records the active scene's chapter and game for the outro screen's Restart.
    static void recordForRestart();
};

} // namespace KivUtils::Interface
