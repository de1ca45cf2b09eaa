#pragma once
// The engine: owns the scenes, the routines, the tweens and the input state, and runs
// one frame in this order:
//   1. platform events -> input state       6. late step
//   2. start for new components             7. drawing
//   3. physics steps at the fixed step      8. end-of-frame routines
//   4. frame step                           9. deferred destruction, scene swaps
//   5. routines, then tweens

#include "core/Clock.h"
#include "core/Event.h"
#include "core/Input.h"
#include "core/RoutineScheduler.h"
#include "core/SceneManager.h"
#include "core/Subsystem.h"
#include "core/Time.h"

#include <memory>
#include <vector>

namespace platform {

class Component;
class SceneObject;
class TweenManager;

class Engine {
public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the main thread's). Throws when none exists.
    static Engine& current();
    static Engine* currentOrNull();

    Clock& clock() { return _clock; }
    const FrameTime& frameTime() const { return _time; }
    FrameTime& frameTimeMutable() { return _time; }
    SceneManager& scenes() { return *_scenes; }
    RoutineScheduler& routines() { return _routines; }
    TweenManager& tweens() { return *_tweens; }
    InputState& input() { return _input; }

    // Physics steps per frame are capped so that a long pause cannot snowball.
    int maxFixedStepsPerFrame = 8;

    void addSubsystem(Subsystem& s) { _subsystems.push_back(&s); }
    void removeSubsystem(Subsystem& s);

    void step();
    bool inFrame() const { return _inFrame; }

    // Destruction: deferred to the end of the frame (optionally after a delay), or at once.
    void destroy(SceneObject& object, double delaySeconds = 0);
    void destroy(Component& component, double delaySeconds = 0);
    void destroyImmediate(SceneObject& object);
    void destroyImmediate(Component& component);

    // Tells every component and subsystem that the application ends.
    void shutdown();
    void notifyPause(bool paused);
    void notifyFocus(bool focused);

    // Used by scene objects as components come and go.
    void registerComponent(Component& c);
    void unregisterComponent(Component& c);
    void queueStart(Component& c);
    std::size_t componentCount() const { return _liveComponents; }

private:
    void startPending();
    void runFixedSteps();
    void processDestroys();
    void retire(Component& c); // its last hooks, then out of the frame loop
    template <class F> void forEachComponent(F&& call);

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        Ticks due = 0;
    };

    Clock& _clock;
    FrameTime _time;
    Ticks _lastClock = 0;
    bool _firstFrame = true;
    std::unique_ptr<SceneManager> _scenes;
    RoutineScheduler _routines;
    std::unique_ptr<TweenManager> _tweens;
    InputState _input;
    std::vector<Subsystem*> _subsystems;
    std::vector<Component*> _components; // update order; destroyed ones leave a null
    std::size_t _liveComponents = 0;
    bool _componentsHaveGaps = false;
    std::vector<Component*> _startQueue;
    std::vector<PendingDestroy> _destroyQueue;
    bool _inFrame = false;
    bool _shutDown = false;
    Engine* _previous = nullptr;
};

// Free helpers with the engine's usual spelling.
void destroy(SceneObject& object, double delaySeconds = 0);
void destroy(Component& component, double delaySeconds = 0);
void destroyImmediate(SceneObject& object);
void destroyImmediate(Component& component);
void dontDestroyOnLoad(SceneObject& object);

} // namespace platform
