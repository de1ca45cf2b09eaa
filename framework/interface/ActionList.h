#pragma once
// The chapters as playlists: one list of actions per chapter, filled at start-up from the
// product configuration. (Processing the actions lives with the chapter interface.)

#include "interface/InterfaceAction.h"

#include <memory>
#include <vector>

namespace KivUtils::Interface::InterfacePlayList {

class ActionList {
public:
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

    // Runs the current action, or the next one when the flag is set; past the end of the list
    // it rests on the last action that is not NONE and loads the main interface.
    void ProccessAction(bool advanceBeforeProccess);
    void Proccess(InterfaceAction& targetAction);
    // The first action whose name describes the element; throws std::runtime_error("Could
    // not find action with same definition as element!") when none does.
    InterfaceAction& getActionFromElement(const CapitolInterface::IElement& activeELement);
    void setCurrentActionFromElement(const CapitolInterface::IElement& activeELement);
};

} // namespace KivUtils::Interface::InterfacePlayList
