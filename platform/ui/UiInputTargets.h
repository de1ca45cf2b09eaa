#pragma once
// The UI's answers to the input recorder and replayer (gfx/InputTargets.h): the element a
// pointer acts on is the nearest object at or above the topmost hit that handles pointer
// events; the element that takes the keys is the input field being edited or the focus
// of keyboard navigation. Elements are named by object path.

#include "gfx/InputTargets.h"

#include <cstdint>

namespace platform {

class UiInputTargets : public InputTargets {
public:
    std::optional<InputElement> elementAt(Vec2 screen) override;
    std::optional<std::string> keyElement() override;
    std::optional<ScreenQuad> locate(std::string_view path) override;
    void giveKeys(std::string_view path) override;

private:
    // Lays the canvases out once per frame: the events of a frame all meet the same layout.
    void layOut();
    std::int64_t _laidOut = -1;
};

} // namespace platform
