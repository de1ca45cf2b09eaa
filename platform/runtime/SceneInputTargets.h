#pragma once
// What the recorder and replayer name by object path: the UI's elements first (see
// ui/UiInputTargets.h), and where the pointer is on no UI element, the clickable world object
// under it: the one with a 2D collider whose renderer draws on top (sorting layer, then
// order; an object drawing nothing counts below any that draws). A world object's rectangle
// on screen is its collider's box as the main camera shows it.

#include "ui/UiInputTargets.h"

namespace platform {

class SceneInputTargets : public InputTargets {
public:
    std::optional<InputElement> elementAt(Vec2 screen) override;
    std::optional<std::string> keyElement() override { return _ui.keyElement(); }
    std::optional<ScreenQuad> locate(std::string_view path) override;
    void giveKeys(std::string_view path) override { _ui.giveKeys(path); }

private:
    UiInputTargets _ui;
};

} // namespace platform
