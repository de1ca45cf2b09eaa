#pragma once
// What an action of a chapter playlist does when it is processed.

#include <optional>
#include <string_view>

namespace KivUtils::Interface::InterfacePlayList {

enum class ActionType { GAME = 0, MOVIE = 1, JUMPER = 2, NONE = 3 };

enum class ActionSubType { NONE = 0, PART = 1, GAME_INTRO = 2, GAME_DIFICULTY = 3, NON_VISUAL = 4, NONE_BLOCKING_OUTRO = 5 };

const char* toString(ActionType type);
const char* toString(ActionSubType subType);
// The member of that exact name, none for any other text.
std::optional<ActionType> actionTypeFromName(std::string_view name);
std::optional<ActionSubType> actionSubTypeFromName(std::string_view name);

} // namespace KivUtils::Interface::InterfacePlayList
