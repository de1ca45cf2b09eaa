/*
 * Ends a game and hands over to its outro movie. The active scene's name supplies the numbers:
 * recordForRestart stores them for the outro screen, and die uses the game number to name the
 * movie. The movie is configured first, then a navigation event asks for the player scene, and
 * last the chapter's playlist advances.
 */
#include "interface/game/MainGameScript.h"

#include "common/StringUtils.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "interface/ActionList.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/game/GameControl.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/MovieConfig.h"
#include "sound/SoundManager.h"

namespace KivUtils::Interface {

using Events::EventType;
using Events::NavigationEventParams;
using Events::NavigationTargetType;
using InterfacePlayList::ActionList;
using Video::MovieConfig;

std::optional<std::pair<int, int>> MainGameScript::gameOf(const std::string& sceneName) {
    const auto at = sceneName.find("game");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also guarantees that "game" is found at 3 or later, which keeps at - 3 from underflowing.
    if (sceneName.rfind("cap", 0) != 0 || at == std::string::npos) return std::nullopt;
    const auto cap = Common::StringUtils::parseInt(std::string_view(sceneName).substr(3, at - 3));
    // For "cap2game5", at is 4: the chapter is the one character from 3, the game what follows
    // from 8.
    const auto game = Common::StringUtils::parseInt(std::string_view(sceneName).substr(at + 4));
    if (!cap || !game) return std::nullopt;
    return std::pair{*cap, *game};
}

std::string MainGameScript::outroMovie(int chapterIndex, int game, int state) {
    // Chapter index 0, game 2 and a win give "c1o2g.mp4"; the index counts from zero, the file
    // names from one.
    return "c" + std::to_string(chapterIndex + 1) + "o" + std::to_string(game) + (state == WON ? "g" : "b") + ".mp4";
}

void MainGameScript::recordForRestart() {
    if (auto game = gameOf(platform::SceneManager::current().activeSceneName())) {
        GameControl::lastOutroCapIndex(game->first);
        GameControl::lastOutroGameIndex(game->second);
    }
}

void MainGameScript::die(int state) {
    if (gameIsDead) {
        platform::Console::logWarning(DIE_TWICE, this);
        return;
    }
    // Set before the work starts, so a game whose scene name has no number counts as ended too.
    gameIsDead = true;
    recordForRestart();

    // The game number is what follows "game" once every "cap" is taken out of the name.
    std::string name = platform::SceneManager::current().activeSceneName();
    for (auto at = name.find("cap"); at != std::string::npos; at = name.find("cap")) name.erase(at, 3);
    const auto at = name.find("game");
    const auto game = at == std::string::npos ? std::nullopt
                                              : Common::StringUtils::parseInt(std::string_view(name).substr(at + 4));
    if (auto sound = Sound::SoundManager::instance()) sound->StopAll();
    auto& events = Events::NavigationEventSystem::getInstance();
    if (!game) {
        // No outro can be named: the child goes back to the chapter screen instead.
        platform::Console::logError("Scene " + platform::SceneManager::current().activeSceneName() +
                                        " carries no game number: no outro movie to play.",
                                    this);
        events.dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::CAPITOL, ""));
        return;
    }

    MovieConfig::Create(outroMovie(ActionList::currentChapterIndex(), *game, state),
                        std::string(Navigation::Navigator::CAPITOL_SCENE), std::string(), true, true, false, true, true,
                        MovieConfig::MovieType::NORMAL, false);
    events.dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
    // Reached only when an outro was requested; the early return above leaves the playlist where
    // it is.
    if (ActionList* chapter = ActionList::currentChapter()) chapter->ProccessAction(true);
}

} // namespace KivUtils::Interface
