/*
 * Wires both buttons to one handler, which stores the difficulty and then advances the chapter's
 * playlist, in that order so that the game opened next can read the choice.
 */
#include "interface/DificultySelector.h"

#include "core/Log.h"
#include "events/MouseEventSystem.h"
#include "interface/ActionList.h"
#include "interface/DificultyLevel.h"
#include "interface/navigation/Navigator.h"

namespace KivUtils::Interface {

using InterfacePlayList::ActionList;
using Navigation::Navigator;

void DificultySelector::start() {
    // A button that is not set is logged and skipped, so the other one is still wired.
    for (auto* button : {medieButton.get(), mareButton.get()}) {
        if (!button) {
            platform::Console::logError("DificultySelector: a difficulty button is not set.", this);
            continue;
        }
        button->getOrAddComponent<KivUtils::Events::MouseEventSystem>().MouseEvent.subscribe(
            this, &DificultySelector::dificultySelect);
    }
}

void DificultySelector::dificultySelect(platform::SceneObject* target,
                                        KivUtils::Events::MouseEventType type) {
    if (type != KivUtils::Events::MouseEventType::CLICK || clicked) return;
    // Returns before clicked is set, so a click made during a scene load is dropped and a later
    // one still counts.
    if (const Navigator* nav = Navigator::instance(); nav && nav->isLoading()) return;
    clicked = true;
    // Only the medium button gives MEDIUM; another target, or none, counts as HIGH.
    DificultyLevel::SelectedDifficulty(target && target == medieButton.get() ? DificultyLevel::MEDIUM
                                                                             : DificultyLevel::HIGH);
    if (ActionList* chapter = ActionList::currentChapter()) {
        chapter->ProccessAction(true);
        return;
    }
    // Opened without a chapter (straight from the command line): no game follows.
    platform::Console::logWarning(
        "DificultySelector: no chapter is chosen; going back to the main interface.", this);
    Navigator::getInstance().LoadLevel(Navigator::INTERFACE_SCENE);
}

} // namespace KivUtils::Interface
