/*
 * Runs the chapter screen from the playlist position kept in ActionList. start picks a root and
 * sorts its elements into the lesson and game lists, then SelectActive turns the current action
 * into a highlighted element. A click changes only the highlight; handlePlay carries the highlight
 * back into the playlist and starts it. Element, root and button references may be empty, so they
 * are tested before use.
 */
#include "interface/capitol/CapitolInterface.h"

#include "core/Input.h"
#include "core/Log.h"
#include "events/MouseEventSystem.h"
#include "interface/ActionList.h"
#include "interface/navigation/Navigator.h"

#include <string>

namespace KivUtils::Interface::CapitolInterface {

using InterfacePlayList::ActionList;
using InterfacePlayList::ActionSubType;
using InterfacePlayList::InterfaceAction;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using Navigation::Navigator;
using platform::Console;
using platform::SceneObject;

// Stores the highlight first, because JumpTo reads its target from _activeElement.
void CapitolInterface::ActiveELement(Element* element) {
    _activeElement = element;
    JumpTo();
}

std::vector<Element*> CapitolInterface::currentCapitolElements() const {
    std::vector<Element*> out;
    for (const auto& e : _currentCapitolElements)
        if (Element* element = e.get()) out.push_back(element);
    return out;
}

SceneObject* CapitolInterface::chooseRoot() {
    const int count = static_cast<int>(capitols.size());
    int index = ActionList::currentChapterIndex();
    // This fallback needs both a root and a loaded chapter; otherwise the index stays negative and
    // the check below reports it.
    if (index < 0 && count > 0 && !ActionList::chapters().empty()) {
        // Opened without a chapter (from the command line, a test): the first one, chosen
        // too, so that its playlist answers the clicks.
        Console::logWarning("No chapter was chosen; the chapter screen shows chapter 1.", this);
        index = 0;
        ActionList::currentChapterIndex(0);
    }
    // Covers a negative index, one past the last root and an unset root. The message counts from
    // 1, so index 2 is reported as chapter 3.
    if (index < 0 || index >= count || !capitols[static_cast<std::size_t>(index)]) {
        Console::logError("The chapter screen has no root for chapter " + std::to_string(index + 1) +
                              " (it has " + std::to_string(count) + ").",
                          this);
        return nullptr;
    }
    return capitols[static_cast<std::size_t>(index)].get();
}

void CapitolInterface::start() {
    SceneObject* root = chooseRoot();
    _currentCapitol = root;
    if (root) {
        root->setActive(true);
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            SceneObject& child = root->child(i);
            Element* element = child.getComponent<Element>();
            if (!element) continue;
            // Must run before the kind is read: a name such as "game2" turns the default LESSON
            // into GAME, and the element would otherwise land in the lesson list.
            element->resolvePending();
            if (element->getElementType() == CapElementType::GAME)
                gameElements.emplace_back(element);
            else
                lessonElements.emplace_back(element);
            auto& events = child.getOrAddComponent<MouseEventSystem>();
            events.hasDoubleClick = true;
            events.MouseEvent.subscribe(this, &CapitolInterface::doElementClick);
            _currentCapitolElements.emplace_back(element);
        }
        // Comes after the loop because it searches the two lists filled there.
        SelectActive();
    }
    // The buttons are wired even when no root was found, so the back button still leaves the
    // screen.
    if (auto* back = backButton.get())
        back->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(this,
                                                                         &CapitolInterface::handleGoBack);
    else
        Console::logError("The chapter screen has no back button.", this);
    if (auto* play = playButton.get())
        play->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(this, &CapitolInterface::handlePlay);
    else
        Console::logError("The chapter screen has no play button.", this);
}

void CapitolInterface::SelectActive() {
    ActionList* chapter = ActionList::currentChapter();
    InterfaceAction* action = chapter ? chapter->CurrentAction() : nullptr;
    // With no current action, the one a position earlier is tried: at currentIndex 5 that is
    // position 4.
    if (!action && chapter) action = chapter->getActionAt(chapter->currentIndex - 1);
    if (!action) {
        // With no action at all the first lesson is highlighted, if there is one.
        if (!lessonElements.empty()) ActiveELement(lessonElements.front().get());
        return;
    }
    if (skipNoneVisual) {
        // Step on to the first action that has an element; at the end of the list there is
        // none, and the highlight stays.
        while (action->subType == ActionSubType::NON_VISUAL) {
            // This steps the chapter's own playlist, not a local position, so the skipped actions
            // stay skipped after the highlight is set.
            if (!chapter->NextAction()) return;
            action = chapter->CurrentAction();
        }
    }
    const auto described = action->parseName();
    if (!described) return;
    // Kind and number must both match, and the first match in child order wins. When neither list
    // has one, the highlight stays as it was.
    for (const auto& e : lessonElements)
        if (Element* element = e.get(); element && element->isSameElementMetadata(*described)) {
            ActiveELement(element);
            return;
        }
    for (const auto& e : gameElements)
        if (Element* element = e.get(); element && element->isSameElementMetadata(*described)) {
            ActiveELement(element);
            return;
        }
}

void CapitolInterface::JumpTo() {
    Element* element = _activeElement.get();
    Indicator* marker = indicator.get();
    if (!element || !marker) return;
    const platform::Vec3 at = element->transform().position();
    const platform::Vec3 was = marker->transform().position();
    // Only x and y follow the element; the marker keeps its own z, and with it its depth in the
    // scene.
    marker->transform().position({at.x, at.y, was.z});
    marker->UpdateIndicator(*element);
}

void CapitolInterface::doElementClick(SceneObject* targetObject, MouseEventType type) {
    if (type == MouseEventType::DOUBLE_CLICK) {
        // Passed on as CLICK because handlePlay ignores other types. What starts is the
        // highlighted element, not targetObject.
        handlePlay(targetObject, MouseEventType::CLICK);
    } else if (type == MouseEventType::CLICK) {
        if (Element* element = targetObject ? targetObject->getComponent<Element>() : nullptr)
            ActiveELement(element);
    }
}

void CapitolInterface::handlePlay(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    Element* element = _activeElement.get();
    ActionList* chapter = ActionList::currentChapter();
    if (!element || !chapter) {
        Console::logWarning("Play: no element is highlighted or no chapter is chosen.", this);
        return;
    }
    // One start at a time: a click during the scene change would move the playlist under it.
    if (const Navigator* nav = Navigator::instance(); nav && nav->isLoading()) return;
    // The playlist has to point at the highlighted element before ProccessAction runs, or it would
    // process the action it stood on before.
    chapter->setCurrentActionFromElement(*element);
    chapter->ProccessAction(false);
}

void CapitolInterface::handleGoBack(SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) goHome();
}

void CapitolInterface::goHome() {
    Navigator::getInstance().LoadLevel(Navigator::INTERFACE_SCENE);
}

void CapitolInterface::update() {
    if (platform::Input::getKeyDown(platform::KeyCode::Escape)) goHome();
}

} // namespace KivUtils::Interface::CapitolInterface
