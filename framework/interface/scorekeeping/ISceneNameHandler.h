#pragma once
// Turns a chapter and a game number into a game's scene name and back; the same name keys
// the game's score in a profile's score file.

#include <string>
#include <utility>

namespace KivUtils::Interface::Scorekeeping {

class ISceneNameHandler {
public:
    virtual ~ISceneNameHandler() = default;
    virtual std::string contruct(int cap, int game) const = 0;
    // {chapter, game}.
    virtual std::pair<int, int> parse(const std::string& name) const = 0;
};

// "cap" + chapter + "game" + game (cap3game2). Parsing a name without both numbers is caller
// misuse (std::invalid_argument).
class DefaultSceneNameHandler : public ISceneNameHandler {
public:
    std::string contruct(int cap, int game) const override;
    std::pair<int, int> parse(const std::string& name) const override;
};

} // namespace KivUtils::Interface::Scorekeeping
