#pragma once
// The main camera's helper: keeps a fixed aspect (16:9 by default) by letterboxing the
// viewport. A window or resolution change is fitted on the frame it happens (before the
// drawing); the fit is also re-applied once a second.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"

namespace platform {
class Camera;
}

namespace KivUtils::Common {

class KIVCam : public platform::Component {
public:
    // The last created camera helper, or none.
    static KIVCam* Instance();

    platform::Ref<platform::Camera> attachedCamera;
    float targetaspect = 1.7777778f;

    // The pointer position in screen pixels, as the platform reports it.
    platform::Vec2 mousePosition() const;
    void updateAspect();
    void updateAspect(float sWidth, float sHeight);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    int _fittedWidth = 0; // the screen the last updateAspect() fitted
    int _fittedHeight = 0;
};

} // namespace KivUtils::Common
