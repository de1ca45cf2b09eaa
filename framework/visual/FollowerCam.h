#pragma once
// A camera that follows a target on the chosen axes, directly or damped with a look-ahead in
// the direction the target moves, optionally kept within [minX, maxX] and [minY, maxY].

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"

namespace platform {
class Transform;
class SceneObject;
} // namespace platform

namespace KivUtils::Visual {

class FollowerCam : public platform::Component {
public:
    enum class UpdateType { Frame = 0, PhysicsStep = 1, LateFrame = 2 };

    platform::Ref<platform::SceneObject> target;
    bool followOnX = false;
    bool followOnY = false;
    bool constrainedOnX = false;
    bool constrainedOnY = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool useSmoothFollow = false;
    bool useOffsetForSmooth = false;
    float smoothing = 0.8f; // damping time, seconds
    UpdateType updateToUse = UpdateType::Frame;

    platform::Vec3 offset;           // camera position minus target position at start
    platform::Vec3 originalPosition; // camera position at start
    platform::Vec3 targetLastPostion;
    platform::Vec3 lookAheadPosition;
    platform::Vec3 currentVelocity;

    void InitCamera();

    // The critically damped approach from current to wanted over `smoothTime`, no speed limit.
    static platform::Vec3 smoothDamp(platform::Vec3 current, platform::Vec3 wanted, platform::Vec3& velocity,
                                     float smoothTime, float deltaTime);

protected:
    void start() override { InitCamera(); }
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void move();
};

} // namespace KivUtils::Visual
