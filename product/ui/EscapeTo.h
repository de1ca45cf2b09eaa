#pragma once
// Escape leaves the screen for another scene, through the navigator (which refuses it while a
// scene change is under way).

#include "core/Component.h"

#include <string>

class EscapeTo : public platform::Component {
public:
    explicit EscapeTo(std::string scene) : scene(std::move(scene)) {}
    std::string scene;

protected:
    void update() override;
};
