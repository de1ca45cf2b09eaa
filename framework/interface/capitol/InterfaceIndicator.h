#pragma once
// The usual indicator: two markers, one for lessons (position 0) and one for games
// (position 1); the one of the highlighted element's kind shows, the other hides.

#include "core/Ref.h"
#include "core/SceneObject.h"
#include "interface/capitol/Indicator.h"

#include <array>

namespace KivUtils::Interface::CapitolInterface {

class InterfaceIndicator : public Indicator {
public:
    static constexpr std::size_t LESSON_MARKER = 0;
    static constexpr std::size_t GAME_MARKER = 1;

    void UpdateIndicator(Element& interfaceElement) override;

    std::array<platform::Ref<platform::SceneObject>, 2> indicators;
};

} // namespace KivUtils::Interface::CapitolInterface
