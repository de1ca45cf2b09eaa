/*
 * Collects the problems of one chapter as text with the place of the entry at fault. A chapter
 * with nothing but NONE actions yields a single problem and ends the check; otherwise each GAME or
 * JUMPER action is tested against the caller's sceneExists, and other types are passed over.
 */
#include "interface/ChapterCheck.h"

#include <algorithm>

namespace KivUtils::Interface::InterfacePlayList {

namespace {
constexpr const char* DIFFICULTY_SCENE = "DifficultySelector";

std::string chapterName(int chapter) {
    return "chapter " + std::to_string(chapter) + " (cap" + std::to_string(chapter + 1) + ")";
}
} // namespace

std::vector<ChapterProblem> checkChapter(int chapter, const std::vector<InterfaceAction>& actions,
                                         const SceneExists& sceneExists) {
    std::vector<ChapterProblem> problems;
    const std::string name = chapterName(chapter);
    // all_of is true for an empty list as well, so this one test covers both cases and the message
    // tells them apart.
    if (std::all_of(actions.begin(), actions.end(), [](const InterfaceAction& a) { return a.type == ActionType::NONE; })) {
        problems.push_back({-1, "", name + (actions.empty() ? " has no actions" : " has only NONE actions") +
                                        ": it has nothing to play"});
        return problems;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const InterfaceAction& a = actions[i];
        if (a.type != ActionType::GAME && a.type != ActionType::JUMPER) continue;
        const std::string where = name + ", action " + std::to_string(i) + " (" + a.ToString() + ")";
        if (a.target.empty()) {
            problems.push_back({int(i), "target", where + ": a " + toString(a.type) + " action needs a scene name"});
            continue;
        }
        if (!sceneExists(a.target))
            problems.push_back({int(i), "target", where + ": no scene is named \"" + a.target + "\""});
        // A separate test, not an else: one action can report both its own missing scene and the
        // missing selector.
        if (a.subType == ActionSubType::GAME_DIFICULTY && !sceneExists(DIFFICULTY_SCENE))
            problems.push_back({int(i), "subType",
                                where + ": the difficulty selector scene \"" + std::string(DIFFICULTY_SCENE) +
                                    "\" does not exist"});
    }
    return problems;
}

} // namespace KivUtils::Interface::InterfacePlayList
