/*
 * Wires the outro screen's two buttons to scene loads. The ended game stores its chapter and game
 * numbers in a static slot that outlives the scene change; restartScene builds the scene name from
 * them, and both handlers go through leave to the navigator.
 */
#include "interface/game/GameControl.h"

#include "common/StaticSlot.h"
#include "events/MouseEventSystem.h"
#include "interface/navigation/Navigator.h"

namespace KivUtils::Interface {

using Navigation::Navigator;

namespace {
struct OutroSlot {
    int cap = 0;
    int game = 0;
};
OutroSlot& outro() { return Common::staticSlot<OutroSlot>(); }
} // namespace

int GameControl::lastOutroCapIndex() { return outro().cap; }
void GameControl::lastOutroCapIndex(int cap) { outro().cap = cap; }
int GameControl::lastOutroGameIndex() { return outro().game; }
void GameControl::lastOutroGameIndex(int game) { outro().game = game; }

std::string GameControl::restartScene() {
    // With 2 and 5 recorded this gives "cap2game5".
    return "cap" + std::to_string(lastOutroCapIndex()) + "game" + std::to_string(lastOutroGameIndex());
}

void GameControl::awake() {
    // Either button may be left unset in the scene; it then gets no subscription.
    if (continueButton)
        continueButton->getOrAddComponent<KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(
            this, &GameControl::handleContinue);
    if (restartButton)
        restartButton->getOrAddComponent<KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(
            this, &GameControl::handleRestart);
}

void GameControl::handleContinue(platform::SceneObject*, KivUtils::Events::MouseEventType type) {
    if (type == KivUtils::Events::MouseEventType::CLICK) leave(Navigator::CAPITOL_SCENE);
}

void GameControl::handleRestart(platform::SceneObject*, KivUtils::Events::MouseEventType type) {
    if (type == KivUtils::Events::MouseEventType::CLICK) leave(restartScene());
}

void GameControl::leave(const std::string& scene) {
    Navigator& nav = Navigator::getInstance();
    // Restart also marks the pending parameter as CAPITOL, although it loads a game scene. The
    // parameter is null when no navigation event came before.
    if (nav.currentNavParam) nav.currentNavParam->targetType = Events::NavigationTargetType::CAPITOL;
    nav.LoadLevel(scene);
}

} // namespace KivUtils::Interface
