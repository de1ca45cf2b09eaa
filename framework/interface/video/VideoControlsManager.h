#pragma once
// Hides the movie player's controls when the pointer has rested for `inputDelay` seconds and
// brings them back at the next movement or press.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "interface/video/VideoControlElement.h"

#include <vector>

namespace KivUtils::Interface::Video {

class VideoControlsManager : public platform::Component {
public:
    std::vector<platform::Ref<VideoControlElement>> elements;
    float moveSpeed = 0.5f;
    float inputDelay = 4.0f;
    double lastInput = 0;
    platform::Vec3 lastMousePosition;

protected:
    void start() override;
    void update() override;

private:
    static platform::Vec3 pointer();
};

} // namespace KivUtils::Interface::Video
