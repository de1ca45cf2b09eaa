// Processing of the chapter playlists (kept apart from the list itself).

#include "core/Log.h"
#include "core/SceneManager.h"
#include "interface/ActionList.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/MovieConfig.h"

#include <stdexcept>

namespace KivUtils::Interface::InterfacePlayList {

using Events::EventType;
using Events::NavigationEventParams;
using Events::NavigationEventSystem;
using Events::NavigationTargetType;
using platform::Console;

void ActionList::ProccessAction(bool advanceBeforeProccess) {
    Console::log("Action list processing called!");
    // The index moves before it is compared with the size, so advancing from the last action lands
    // on size and counts as the end of the chapter.
    if (advanceBeforeProccess) ++currentIndex;
    const int size = static_cast<int>(actions->size());
    if (currentIndex < size) {
        // A NONE action is passed over silently and the index stays on it.
        if (CurrentAction()->type != ActionType::NONE) Proccess(*CurrentAction());
        return;
    }
    currentIndex = size - 1;
    // Steps back over trailing NONE actions: for MOVIE, GAME, NONE the index goes from 2 to 1. It
    // stops at 0 whatever the type there.
    while (currentIndex > 0 && (*actions)[static_cast<std::size_t>(currentIndex)].type == ActionType::NONE)
        --currentIndex;
    Navigation::Navigator::getInstance().LoadLevel(Navigation::Navigator::INTERFACE_SCENE);
}

void ActionList::Proccess(InterfaceAction& targetAction) {
    Console::log("Processing:" + targetAction.ToString());
    auto& events = NavigationEventSystem::getInstance();
    // Types other than these two go on to the movie part below; ProccessAction keeps NONE from
    // getting here.
    if (targetAction.type == ActionType::GAME || targetAction.type == ActionType::JUMPER) {
        const auto kind = targetAction.subType == ActionSubType::GAME_DIFICULTY ? NavigationTargetType::GAME_DIFICULTY
                                                                                : NavigationTargetType::GAME;
        events.dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, kind, targetAction.target));
        return;
    }
    // The movie's name travels in this configuration, not in the event below, whose target is
    // empty, so it must be created before navigation starts.
    Video::MovieConfig::Create(targetAction.target + ".mp4", "", "", true, true,
                               targetAction.subType == ActionSubType::PART, false, true,
                               Video::MovieConfig::MovieType::NORMAL, false);
    const std::string scene = platform::SceneManager::current().activeSceneName();
    if (scene != Navigation::Navigator::PLAYER_SCENE && scene != "AndroidVideoPlayer")
        events.dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
}

// Actions whose name does not parse are skipped, and the first match wins. The reference points
// into the actions vector, so it lasts only until that vector reallocates.
InterfaceAction& ActionList::getActionFromElement(const CapitolInterface::IElement& activeELement) {
    for (auto& action : *actions) {
        const auto element = action.parseName();
        if (element && element->getElementID() == activeELement.getElementID() &&
            element->getElementType() == activeELement.getElementType())
            return action;
    }
    throw std::runtime_error("Could not find action with same definition as element!");
}

void ActionList::setCurrentActionFromElement(const CapitolInterface::IElement& activeELement) {
    InterfaceAction& action = getActionFromElement(activeELement);
    // The vector is contiguous, so the distance from its first element is the index. When nothing
    // matches, the lookup throws before this and currentIndex keeps its value.
    currentIndex = static_cast<int>(&action - actions->data());
}

} // namespace KivUtils::Interface::InterfacePlayList
