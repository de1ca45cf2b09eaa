#pragma once
// What a navigation is about: first a request (START), then, the same object, its
// completion notice (COMPLETE).

#include <string>

namespace KivUtils::Interface::Events {

enum class EventType { START = 0, COMPLETE = 1 };

enum class NavigationTargetType { CAPITOL = 0, GAME = 1, GAME_DIFICULTY = 2, MOVIE = 3, MAIN = 4 };

class NavigationEventParams {
public:
    NavigationEventParams(EventType type, NavigationTargetType targetType, std::string navigationTarget)
        : type(type), targetType(targetType), navigationTarget(std::move(navigationTarget)) {}

    EventType type;
    NavigationTargetType targetType;
    // For GAME the game's scene name; otherwise a free label ("" or "intro").
    std::string navigationTarget;
};

} // namespace KivUtils::Interface::Events
