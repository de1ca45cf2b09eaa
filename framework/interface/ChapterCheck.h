#pragma once
// What makes a chapter of the product configuration unplayable: only NONE actions (past its
// end the list has nothing to rest on), or a game or jump to a scene the application does
// not have. Start-up logs each problem; `--validate-content` lists them.

#include "interface/InterfaceAction.h"

#include <functional>
#include <string>
#include <vector>

namespace KivUtils::Interface::InterfacePlayList {

struct ChapterProblem {
    int action = -1;   // the action's place in the chapter; -1: the chapter as a whole
    std::string field; // the action's member at fault ("target"), empty for the chapter
    std::string text;  // what is wrong, naming the entry
};

using SceneExists = std::function<bool(const std::string& sceneName)>;

// `chapter` is the chapter's place in the configuration, from 0 (its button is cap<chapter+1>).
std::vector<ChapterProblem> checkChapter(int chapter, const std::vector<InterfaceAction>& actions,
                                         const SceneExists& sceneExists);

} // namespace KivUtils::Interface::InterfacePlayList
