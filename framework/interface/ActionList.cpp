#include "interface/ActionList.h"

#include "common/StaticSlot.h"

namespace KivUtils::Interface::InterfacePlayList {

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

} // namespace KivUtils::Interface::InterfacePlayList
