#pragma once
// Tweens: values animated over time with an ease, a delay and completion callbacks.
//
//   tweenPosition(obj, {2, 0, 0}, 0.5).ease(Ease::OutBack).delay(0.2).onComplete([] { ... });
//
// A tween whose target is destroyed dies with it, silently. Handles are weak: a handle
// to a finished or killed tween does nothing.

#include "core/Clock.h"
#include "core/Math.h"
#include "core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class SceneObject;
class TweenManager;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutExpo, OutBack, InOutSine, Default = OutQuad };
float evaluateEase(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    Tween& ease(Ease e);
    Tween& delay(double seconds);
    // Runs on unscaled time: unaffected by the time scale (and by a pause that sets it to 0).
    Tween& ignoreTimeScale(bool ignore = true);
    Tween& loops(int count, LoopType type = LoopType::Restart); // -1: forever
    Tween& onComplete(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);
    Tween& pause();
    Tween& play();

    // Kill, optionally jumping to the end first (end value applied, completion called).
    void kill(bool complete = false);
    void complete() { kill(true); }
    bool isActive() const;
    bool isPlaying() const;
    double elapsed() const; // seconds since start, delay included
    double duration() const;
    std::uint64_t id() const { return _id; }
    explicit operator bool() const { return isActive(); }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* m, std::uint64_t id) : _manager(m), _id(id) {}
    TweenManager* _manager = nullptr;
    std::uint64_t _id = 0;
};

// A timeline of tweens, intervals and callbacks, itself a tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& append(Tween t);                 // after everything so far
    Sequence& join(Tween t);                   // alongside the last appended item
    Sequence& insert(double atSeconds, Tween t);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(double atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(TweenManager* m, std::uint64_t id) : Tween(m, id) {}
};

// `begin` runs when the tween starts (after its delay) and captures the start value;
// it returns the function that applies an eased progress 0..1.
using TweenBegin = std::function<std::function<void(float)>()>;

Tween tweenCustom(const Object* target, double duration, TweenBegin begin);
Tween tweenFloat(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                 double duration);
Tween tweenVec3(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                double duration);
Tween tweenColor(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                 double duration);
Tween tweenPosition(SceneObject& target, Vec3 end, double duration);
Tween tweenLocalPosition(SceneObject& target, Vec3 end, double duration);
Tween tweenLocalScale(SceneObject& target, Vec3 end, double duration);
Tween tweenRotation(SceneObject& target, Vec3 endEuler, double duration);
// An empty tween that only waits (a timer with callbacks).
Tween tweenDelay(double duration);
Sequence sequence();

// Kills every tween on this target; returns how many.
int killTweens(const Object* target, bool complete = false);

} // namespace platform
