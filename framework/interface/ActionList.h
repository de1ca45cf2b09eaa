#pragma once
// The chapters as playlists: one list of actions per chapter, filled at start-up from the
// product configuration. Processing an action plays its movie (in the player scene, or in
// place when the player is already showing), opens its game (through the difficulty
// selector when asked) or jumps to its scene; past the end of the list the main interface
// comes back.

#include "interface/IElement.h"
#include "interface/InterfaceAction.h"

#include <memory>
#include <vector>

namespace KivUtils::Interface::InterfacePlayList {

class ActionList {
public:
    static constexpr const char* PROCESSING_CALLED = "Action list processing called!";
    static constexpr const char* PROCESSING = "Processing:";
    static constexpr const char* NO_MATCHING_ACTION = "Could not find action with same definition as element!";
    // The scenes the player may be in when a movie action is processed.
    static constexpr const char* PLAYER_SCENE = "VideoPlayer";
    static constexpr const char* ANDROID_PLAYER_SCENE = "AndroidVideoPlayer";

    explicit ActionList(std::shared_ptr<std::vector<InterfaceAction>> actions);

    // Appends a chapter over the given list (shared, not copied); returns its index.
    static int AddCapitol(std::shared_ptr<std::vector<InterfaceAction>> tempActions);
    static std::vector<std::shared_ptr<ActionList>>& chapters();
    static int currentChapterIndex();
    static void currentChapterIndex(int index);
    // The chosen chapter, or none when the index is not below the number of chapters.
    static ActionList* currentChapter();

    std::shared_ptr<std::vector<InterfaceAction>> actions;
    int currentIndex = 0;

    // The action at currentIndex, or the last one at or past the end; none when empty.
    InterfaceAction* CurrentAction();
    bool NextAction();
    InterfaceAction* getActionAt(int index);
    void Reset() { currentIndex = 0; }

    // Runs the current action, or with the flag the next one that is not NONE. A current NONE
    // action does nothing. Past the end the list rests on its last action that is not NONE
    // (the first one when every action is NONE) and the main interface is loaded.
    void ProccessAction(bool advanceBeforeProccess);
    void Proccess(const InterfaceAction& targetAction);
    // The first action whose name parses to the element's kind and number; none matching
    // throws std::runtime_error(NO_MATCHING_ACTION).
    InterfaceAction& getActionFromElement(const CapitolInterface::IElement& activeELement);
    void setCurrentActionFromElement(const CapitolInterface::IElement& activeELement);

private:
    int indexOf(const CapitolInterface::IElement& element);
};

} // namespace KivUtils::Interface::InterfacePlayList
