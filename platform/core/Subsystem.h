#pragma once

namespace platform {

// A back-end plugged into the frame loop (window and input, physics, drawing, audio,
// video). Each hook runs at its place in Engine::step; all default to nothing.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void beginFrame() {}                  // 1: platform events into the input state
    virtual void physicsStep(double /*dt*/) {}     // 3: after the components' physics step
    virtual void afterUpdate() {}                 // 5: with routines and tweens (media clocks)
    virtual void render() {}                      // 7: drawing
    virtual void endFrame() {}                    // 8: after end-of-frame routines
    virtual void shutdown() {}                    // once, before the engine goes away
};

} // namespace platform
