/*
 * Simulates particles in short time slices and draws them as one batch of quads. Both update and
 * simulate go through advance, which ages and moves particles, removes expired ones, then emits
 * new ones while the effect is playing. The state decides how far a slice gets: paused skips
 * advance altogether, stopped only lets existing particles live on. When nothing is emitting and
 * no particle is left, advance stops the effect and raises finished.
 */
#include "gfx/ParticleSystem.h"

#include "core/Time.h"
#include "core/Transform.h"
#include "gfx/Renderer.h"

#include <cmath>

namespace platform {

namespace {
// Long frames are simulated in short slices, and never more than one particle lifetime of
// them, so a stall neither explodes the particle count nor moves particles through walls of time.
constexpr double MaxSlice = 1.0 / 30.0;
} // namespace

void ParticleSystem::start() {
    // After the builder has set the settings, so the first cycle uses them.
    if (_settings.playOnAwake && !_everPlayed) play();
}

float ParticleSystem::random01() {
    // xorshift32: the same sequence on every machine, so images are reproducible.
    _rng ^= _rng << 13;
    // xorshift maps zero to zero forever, so _rng must never be 0; play replaces a zero seed with
    // 1.
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(_rng >> 8) / float(1u << 24);
}

bool ParticleSystem::isEmitting() const {
    return _state == State::Playing && (_settings.looping || _time < _settings.duration);
}

void ParticleSystem::play() {
    // Resuming keeps the time, carry and random sequence; only a start from stopped resets them.
    if (_state == State::Paused) {
        _state = State::Playing;
        return;
    }
    if (_state == State::Playing) return;
    _state = State::Playing;
    _everPlayed = true;
    _rng = _settings.seed ? _settings.seed : 1;
    _time = 0;
    _emitCarry = 0;
    _finishedRaised = false;
    if (_settings.burstCount > 0) emit(_settings.burstCount);
}

void ParticleSystem::pause() {
    // A stopped effect with no particles has nothing to freeze and stays stopped.
    if (_state == State::Playing || !_particles.empty()) _state = State::Paused;
}

void ParticleSystem::stop(ParticleStopBehavior behavior) {
    _state = State::Stopped;
    _time = 0;
    _emitCarry = 0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::clear() { _particles.clear(); }

void ParticleSystem::simulate(double seconds) {
    if (seconds <= 0) return;
    if (_state == State::Paused) return;
    advance(seconds);
}

void ParticleSystem::update() {
    if (_state != State::Paused) advance(Time::deltaTime());
}

void ParticleSystem::advance(double seconds) {
    // With a lifetime of 1, a 10-second stall is cut to about 1.03 seconds, enough for every
    // particle present at the start to expire.
    double remaining = std::min(seconds, double(_settings.startLifetime) + MaxSlice);
    while (remaining > 0) {
        const double dt = std::min(remaining, MaxSlice);
        remaining -= dt;
        const float fdt = float(dt);
        for (auto& p : _particles) {
            p.age += fdt;
            p.velocity += _settings.gravity * fdt;
            p.position += p.velocity * fdt;
        }
        std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
        // Continues rather than breaks, so the remaining slices still age and move the particles.
        if (_state != State::Playing) continue;
        if (!isEmitting()) continue; // a one-shot effect ran its duration; it stops once empty
        _time += dt;
        if (_settings.looping && _settings.duration > 0 && _time >= _settings.duration) {
            // The remainder carries over, so cycles do not drift: 5.01 seconds in a 5-second cycle
            // becomes 0.01.
            _time = std::fmod(_time, double(_settings.duration));
            if (_settings.burstCount > 0) emit(_settings.burstCount);
        }
        // The fraction of a particle is carried between slices. At 10 per second a slice of 1/30
        // adds about 0.33, so roughly every third slice emits one; without the carry none would
        // appear.
        _emitCarry += double(_settings.emissionRate) * dt;
        const int n = int(_emitCarry);
        _emitCarry -= n;
        emit(n);
    }
    if (_state != State::Paused && !isAlive() && !_finishedRaised) {
        // The flag and state are set before the event, so a handler may call play and its fresh
        // state is not overwritten.
        _finishedRaised = true;
        _state = State::Stopped;
        finished.raise(*this);
    }
}

void ParticleSystem::emit(int count) {
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count && int(_particles.size()) < _settings.maxParticles; ++i) {
        // 90 degrees is straight up; a spread of 60 gives angles from 60 to 120.
        const float angle = (90.0f + (random01() - 0.5f) * _settings.spreadDegrees) * Deg2Rad;
        Particle p;
        p.position = origin;
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * _settings.startSpeed;
        // The floor keeps the division by lifetime in drawWorld away from zero.
        p.lifetime = std::max(0.001f, _settings.startLifetime);
        _particles.push_back(p);
    }
}

Bounds ParticleSystem::bounds() const {
    std::vector<Vec3> pts;
    pts.reserve(_particles.size());
    for (auto& p : _particles) pts.push_back(Vec3{p.position});
    Bounds b = pts.empty() ? Bounds{transform().position(), {}} : Bounds::enclosing(pts.data(), pts.size());
    b.extents += Vec3{_settings.startSize / 2, _settings.startSize / 2, 0};
    return b;
}

void ParticleSystem::drawWorld(DrawContext& ctx) {
    if (_particles.empty() || !ctx.camera) return;
    const Texture* texture = _sprite ? _sprite->texture().get() : nullptr;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (_sprite) {
        const Rect r = _sprite->rect();
        const float tw = float(texture->width()), th = float(texture->height());
        u0 = r.x / tw;
        u1 = r.xMax() / tw;
        // Sprite rectangles count from the bottom of the texture, v from the top. For a height of
        // 100 and a rectangle from y 20 to 60, vTop is 0.4 and vBottom 0.8.
        vTop = (th - r.yMax()) / th;
        vBottom = (th - r.y) / th;
    }
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(_particles.size() * 4);
    idx.reserve(_particles.size() * 6);
    const float ppu = ctx.pixelsPerUnit();
    for (auto& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = _settings.startSize * math::lerp(1.0f, _settings.endSizeFactor, t) * ppu / 2;
        Color c = _settings.startColor;
        c.a *= math::lerp(1.0f, _settings.endAlpha, t);
        const Vec2 s = ctx.worldToScreen(Vec3{p.position});
        const int base = int(v.size());
        v.push_back({{s.x - half, s.y - half}, c, {u0, vBottom}});
        v.push_back({{s.x + half, s.y - half}, c, {u1, vBottom}});
        v.push_back({{s.x + half, s.y + half}, c, {u1, vTop}});
        v.push_back({{s.x - half, s.y + half}, c, {u0, vTop}});
        // Two triangles share the corners 0 and 2; base offsets them to this particle's four
        // vertices.
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    ctx.renderer.drawGeometry(texture, v, idx);
}

} // namespace platform
