/*
 * Decides where the application goes when a movie ends, is skipped, left, continued or restarted.
 * Most requests split on the configuration: without action-list navigation they load a configured
 * scene, with it they drive the current chapter's list. Where the list is wanted but no chapter is
 * chosen, the target scene is the fallback. A missing configuration is accepted throughout and
 * leads to the main interface.
 */
#include "interface/video/DefaultVideoPlayerNavigator.h"

#include "core/Log.h"
#include "core/SceneManager.h"
#include "interface/ActionList.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/navigation/Navigator.h"

namespace KivUtils::Interface::Video {

using namespace platform;
using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::ActionType;
using Navigation::Navigator;

namespace {
std::string blankToInterface(const std::optional<std::string>& scene) {
    // A missing, empty or whitespace-only name counts as blank, since find_first_not_of finds
    // nothing in the last two.
    if (!scene || scene->find_first_not_of(" \t\r\n") == std::string::npos) return Navigator::INTERFACE_SCENE;
    return *scene;
}
} // namespace

std::string DefaultVideoPlayerNavigator::targetScene() const {
    return blankToInterface(config ? config->targetScene : std::nullopt);
}

void DefaultVideoPlayerNavigator::videoDone() {
    if (!followsActionList()) return loadScene(targetScene());
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) return loadScene(targetScene());
    const auto* action = chapter->CurrentAction();
    // Returning without navigating leaves the player on screen until continue or restart is
    // pressed; the non-blocking outro is exempt and goes on by itself.
    if (action && action->type == ActionType::GAME && action->subType != ActionSubType::NONE_BLOCKING_OUTRO) return;
    chapter->ProccessAction(true);
}

void DefaultVideoPlayerNavigator::doSkip() {
    if (!followsActionList()) {
        // Goes to the Navigator directly, so a skip does not depend on useLoadingScreen as
        // loadScene does.
        Navigator::getInstance().LoadLevel(targetScene());
        return;
    }
    if (ActionList* chapter = ActionList::currentChapter()) chapter->ProccessAction(true);
    else loadScene(targetScene());
}

void DefaultVideoPlayerNavigator::doContinue() {
    if (!followsActionList()) return loadScene(targetScene());
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) return loadScene(targetScene());
    const auto* action = chapter->CurrentAction();
    // The argument is true when there is no action or a NONE action to step past, and false when
    // the current action itself is to run.
    chapter->ProccessAction(!action || action->type == ActionType::NONE);
}

void DefaultVideoPlayerNavigator::doRestart() {
    // A configured previous scene wins over the action list, even when the list is in use.
    if (config && config->prevScene && !config->prevScene->empty()) {
        Navigator::getInstance().LoadLevel(*config->prevScene);
        return;
    }
    ActionList* chapter = ActionList::currentChapter();
    if (!chapter) return loadScene(targetScene());
    // The game before the outro runs again; the list never steps back past its start.
    if (chapter->currentIndex > 0) --chapter->currentIndex;
    chapter->ProccessAction(false);
}

void DefaultVideoPlayerNavigator::goBack() {
    if (!followsActionList()) return loadScene(blankToInterface(config ? config->prevScene : std::nullopt));
    Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<Events::NavigationEventParams>(Events::EventType::START, Events::NavigationTargetType::CAPITOL,
                                                        ""));
}

void DefaultVideoPlayerNavigator::loadScene(const std::string& levelName) {
    // The Navigator route is taken just when the configuration asks for the loading screen; a null
    // configuration loads the scene directly.
    if (config && config->useLoadingScreen) {
        Navigator::getInstance().LoadLevel(levelName);
        return;
    }
    Console::log("Loading " + levelName + " " + (config ? toString(*config) : std::string("(no configuration)")));
    SceneManager::current().loadSceneAsync(levelName);
}

} // namespace KivUtils::Interface::Video
