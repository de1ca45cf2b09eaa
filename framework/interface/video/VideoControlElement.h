#pragma once
// One control of the movie player that slides out of view when the pointer rests and back in
// when it moves: a UI element by its anchored position (x, y), any other object by its world
// position. Every move runs at the same speed: `speed` is the time of the whole way between
// the two positions.

#include "core/Component.h"
#include "core/Math.h"
#include "core/Tween.h"
#include "visual/TimeCalculator.h"

#include <optional>

namespace KivUtils::Interface::Video {

class VideoControlElement : public platform::Component {
public:
    platform::Vec3 visiblePosition;
    platform::Vec3 hiddenPosition;
    bool showing = true;
    platform::Tween moveTween;
    std::optional<Visual::TimeCalculator> tCalc;

    void Show(float speed);
    void Hide(float speed);
    void SetPosition(float speed, platform::Vec3 position);
    void killCurrent(bool complete);

    // Where the element is now, in the space it moves in.
    platform::Vec3 currentPosition() const;
};

} // namespace KivUtils::Interface::Video
