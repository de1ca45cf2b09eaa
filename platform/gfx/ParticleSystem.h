#pragma once
// A simple particle effect: particles are emitted at a rate from the object's position,
// fly at a speed in a random direction within a cone, shrink/fade over their lifetime and
// are drawn as tinted quads (a sprite's texture, or flat squares).
// States: playing (emitting while within its duration, or looping), paused (frozen),
// stopped (no emission; the remaining particles live out their lifetime).

#include "core/Event.h"
#include "gfx/Sprite.h"
#include "gfx/WorldRenderer.h"

#include <cstdint>
#include <vector>

namespace platform {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public WorldRenderer {
public:
    struct Settings {
        float duration = 5;          // seconds of emission per cycle
        bool looping = true;
        bool playOnAwake = true;
        float emissionRate = 10;     // particles per second
        int burstCount = 0;          // particles emitted at once when a cycle starts
        float startLifetime = 1;     // seconds
        float startSpeed = 2;        // world units per second
        float startSize = 0.2f;      // world units
        float endSizeFactor = 1;     // size at the end of life relative to the start size
        Color startColor = Color::white();
        float endAlpha = 0;          // alpha factor at the end of life
        float spreadDegrees = 360;   // cone around +y (360: every direction)
        Vec2 gravity{0, 0};          // world units per second squared
        int maxParticles = 1000;
        std::uint32_t seed = 1;      // same seed, same particles (reproducible images)
    };
    struct Particle {
        Vec2 position; // world
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    Settings& settings() { return _settings; }
    const Settings& settings() const { return _settings; }
    const SpritePtr& sprite() const { return _sprite; }
    void sprite(SpritePtr s) { _sprite = std::move(s); }

    void play();
    void pause();
    void stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void clear();
    // Advances by `seconds` as if that much time had passed (tests, prewarming).
    void simulate(double seconds);

    bool isPlaying() const { return _state == State::Playing; }
    bool isPaused() const { return _state == State::Paused; }
    bool isStopped() const { return _state == State::Stopped; }
    bool isEmitting() const;
    // Still emitting or showing particles.
    bool isAlive() const { return isEmitting() || !_particles.empty(); }
    int particleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    double time() const { return _time; } // seconds into the current cycle

    // Raised once when a stopped (or finished, non-looping) effect has no particles left.
    Event<ParticleSystem&> finished;

    Bounds bounds() const override;

protected:
    void start() override;
    void update() override;
    void drawWorld(DrawContext& context) override;

private:
    enum class State { Playing, Paused, Stopped };
    void advance(double seconds);
    void emit(int count);
    float random01();

    Settings _settings;
    SpritePtr _sprite;
    State _state = State::Stopped;
    std::vector<Particle> _particles;
    double _time = 0;
    double _emitCarry = 0;
    std::uint32_t _rng = 1;
    bool _finishedRaised = true;
    bool _everPlayed = false;
};

} // namespace platform
