/*
 * Leaves a game by stepping the chapter's playlist back and requesting the chapter screen. A click
 * and Escape both go through doExit, which moves the playlist before it dispatches the START
 * event, so that the chapter screen finds the new position.
 */
#include "interface/game/GameCloseButton.h"

#include "core/Input.h"
#include "events/MouseEventSystem.h"
#include "interface/ActionList.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/navigation/Navigator.h"

namespace KivUtils::Interface {

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionType;

void GameCloseButton::awake() {
    sceneObject().getOrAddComponent<KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(this,
                                                                                      &GameCloseButton::handleClick);
}

void GameCloseButton::update() {
    if (platform::Input::getKeyDown(platform::KeyCode::Escape)) doExit();
}

void GameCloseButton::handleClick(platform::SceneObject*, KivUtils::Events::MouseEventType type) {
    if (type == KivUtils::Events::MouseEventType::CLICK) doExit();
}

void GameCloseButton::doExit() {
    if (!canExit) return;
    // Tested before canExit is cleared, so a press during a scene change does not use up the one
    // exit.
    if (const auto* nav = Navigation::Navigator::instance(); nav && nav->isLoading()) return;
    canExit = false;
    if (ActionList* chapter = ActionList::currentChapter()) {
        // Never before the first action: a chapter opens on it.
        if (chapter->currentIndex > 0) --chapter->currentIndex;
        // From index 4 the step above gives 3; if action 3 is NONE the loop goes on to 2 and stops
        // there when that is a real action. Position 0 is accepted whatever its type.
        while (chapter->currentIndex > 0) {
            const auto* action = chapter->getActionAt(chapter->currentIndex);
            if (!action || action->type != ActionType::NONE) break;
            --chapter->currentIndex;
        }
    }
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<Events::NavigationEventParams>(Events::EventType::START,
                                                        Events::NavigationTargetType::CAPITOL, ""));
}

} // namespace KivUtils::Interface
