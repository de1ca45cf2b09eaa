/*
 * Builds scene names from a chapter and a game number and takes them apart again, so 3 and 2 give
 * cap3game2 and that name gives {3, 2}.
 */
#include "interface/scorekeeping/ISceneNameHandler.h"

#include "common/StringUtils.h"

#include <stdexcept>

namespace KivUtils::Interface::Scorekeeping {

std::string DefaultSceneNameHandler::contruct(int cap, int game) const {
    return "cap" + std::to_string(cap) + "game" + std::to_string(game);
}

std::pair<int, int> DefaultSceneNameHandler::parse(const std::string& name) const {
    const auto at = name.find("game");
    if (name.rfind("cap", 0) != 0 || at == std::string::npos)
        throw std::invalid_argument("Not a game scene name: " + name);
    // In cap12game3 "game" starts at 5: two characters from 3 give 12, the rest from 9 gives 3.
    const std::string cap = name.substr(3, at - 3);
    const std::string game = name.substr(at + 4);
    const auto c = Common::StringUtils::parseInt(cap);
    const auto g = Common::StringUtils::parseInt(game);
    if (!c || !g) throw std::invalid_argument("Not a game scene name: " + name);
    return {*c, *g};
}

} // namespace KivUtils::Interface::Scorekeeping
