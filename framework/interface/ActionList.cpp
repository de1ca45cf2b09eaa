#include "interface/ActionList.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"

#include <stdexcept>

namespace KivUtils::Interface::InterfacePlayList {

using namespace platform;
using Events::EventType;
using Events::NavigationEventParams;
using Events::NavigationEventSystem;
using Events::NavigationTargetType;
using Video::MovieConfig;

namespace {
struct ChapterSlot {
    std::vector<std::shared_ptr<ActionList>> chapters;
    int currentChapterIndex = -1;
};
ChapterSlot& slot() { return Common::staticSlot<ChapterSlot>(); }
} // namespace

ActionList::ActionList(std::shared_ptr<std::vector<InterfaceAction>> actions)
    : actions(actions ? std::move(actions) : std::make_shared<std::vector<InterfaceAction>>()) {}

int ActionList::AddCapitol(std::shared_ptr<std::vector<InterfaceAction>> tempActions) {
    auto& list = slot().chapters;
    list.push_back(std::make_shared<ActionList>(std::move(tempActions)));
    return static_cast<int>(list.size()) - 1;
}

std::vector<std::shared_ptr<ActionList>>& ActionList::chapters() { return slot().chapters; }
int ActionList::currentChapterIndex() { return slot().currentChapterIndex; }
void ActionList::currentChapterIndex(int index) { slot().currentChapterIndex = index; }

ActionList* ActionList::currentChapter() {
    auto& s = slot();
    // -1 is not a valid choice here: callers choose a chapter first.
    if (s.currentChapterIndex < 0 || s.currentChapterIndex >= static_cast<int>(s.chapters.size())) return nullptr;
    return s.chapters[static_cast<std::size_t>(s.currentChapterIndex)].get();
}

InterfaceAction* ActionList::CurrentAction() {
    if (actions->empty()) return nullptr;
    if (currentIndex >= static_cast<int>(actions->size())) return &actions->back();
    return getActionAt(currentIndex);
}

bool ActionList::NextAction() {
    if (currentIndex + 1 < static_cast<int>(actions->size())) {
        ++currentIndex;
        return true;
    }
    return false;
}

InterfaceAction* ActionList::getActionAt(int index) {
    if (index < 0 || index >= static_cast<int>(actions->size())) return nullptr;
    return &(*actions)[static_cast<std::size_t>(index)];
}

void ActionList::ProccessAction(bool advanceBeforeProccess) {
    Console::log(PROCESSING_CALLED);
    const int size = static_cast<int>(actions->size());
    if (advanceBeforeProccess) {
        ++currentIndex;
        // NONE actions show nothing: moving on passes over them, so that the end of a movie
        // never stops on one (the player would be left on a finished movie).
        while (currentIndex >= 0 && currentIndex < size &&
               (*actions)[static_cast<std::size_t>(currentIndex)].type == ActionType::NONE)
            ++currentIndex;
    }
    // A list stepped back past its start begins again at its first action.
    if (currentIndex < 0) currentIndex = 0;
    if (currentIndex < size) {
        const InterfaceAction& action = (*actions)[static_cast<std::size_t>(currentIndex)];
        if (action.type != ActionType::NONE) Proccess(action);
        return;
    }
    // The chapter is finished: rest on its last action that is not NONE, so that the chapter
    // screen shows where it ended. (A chapter of NONE actions only, refused at start-up,
    // rests on its first action instead of stepping out of the list.)
    currentIndex = size - 1;
    while (currentIndex > 0 && (*actions)[static_cast<std::size_t>(currentIndex)].type == ActionType::NONE)
        --currentIndex;
    if (currentIndex < 0) currentIndex = 0;
    Navigation::Navigator::getInstance().LoadLevel(Navigation::Navigator::INTERFACE_SCENE);
}

void ActionList::Proccess(const InterfaceAction& targetAction) {
    Console::log(std::string(PROCESSING) + targetAction.ToString());
    switch (targetAction.type) {
    case ActionType::GAME:
    case ActionType::JUMPER: {
        const auto targetType = targetAction.subType == ActionSubType::GAME_DIFICULTY
                                    ? NavigationTargetType::GAME_DIFICULTY
                                    : NavigationTargetType::GAME;
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, targetType, targetAction.target));
        return;
    }
    case ActionType::MOVIE:
    case ActionType::NONE: break;
    }
    MovieConfig::Create(targetAction.target + ".mp4", std::string(), std::string(), true, true,
                        targetAction.subType == ActionSubType::PART, false, true, MovieConfig::MovieType::NORMAL,
                        false);
    const std::string& active = SceneManager::current().activeSceneName();
    if (active != PLAYER_SCENE && active != ANDROID_PLAYER_SCENE) {
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
        return;
    }
    // The player is showing: it takes the new configuration and plays it in place.
    if (auto* player = SceneManager::current().activeScene().componentOfType<Video::FullscreenPlayer>())
        player->GetConfig();
    else
        Console::logError("The player scene is active but holds no FullscreenPlayer; " + targetAction.target +
                          ".mp4 is not played.");
}

int ActionList::indexOf(const CapitolInterface::IElement& element) {
    for (std::size_t i = 0; i < actions->size(); ++i) {
        auto parsed = (*actions)[i].parseName();
        if (parsed && parsed->getElementID() == element.getElementID() &&
            parsed->getElementType() == element.getElementType())
            return static_cast<int>(i);
    }
    throw std::runtime_error(NO_MATCHING_ACTION);
}

InterfaceAction& ActionList::getActionFromElement(const CapitolInterface::IElement& activeELement) {
    return (*actions)[static_cast<std::size_t>(indexOf(activeELement))];
}

void ActionList::setCurrentActionFromElement(const CapitolInterface::IElement& activeELement) {
    currentIndex = indexOf(activeELement);
}

} // namespace KivUtils::Interface::InterfacePlayList
