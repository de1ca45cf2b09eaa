/*
 * Drives ParticleSystem components through a Harness and checks their play state, particle count
 * and finished event over time. A test fills in Settings, hands them to the fixture's make, then
 * steps frames or calls play, pause and stop. The counts rest on a step of one sixtieth of a
 * second, so 60 steps are one second of emission. Settings must be in place before the first step,
 * since that is when a system set to play on awake starts.
 */
#include "GfxTestSupport.h"

#include "gfx/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace gfxtest;

class Particles : public ::testing::Test {
protected:
    ParticleSystem& make(ParticleSystem::Settings s) {
        auto& p = scene.createObject("fx").addComponent<ParticleSystem>();
        p.settings() = s;
        return p;
    }
    Harness h{{.width = 200, .height = 100}};
    // Taken from the harness, so it must stay declared after it: members are initialised in order
    // of declaration.
    Scene& scene = h.scenes().activeScene();
};

TEST_F(Particles, PlayOnAwakeEmitsAtTheRate) {
    ParticleSystem::Settings s;
    s.emissionRate = 30;
    s.startLifetime = 10;
    auto& p = make(s);
    EXPECT_TRUE(p.isStopped());
    h.step(); // started
    EXPECT_TRUE(p.isPlaying());
    // One second at 30 per second gives about 30, and a lifetime of 10 seconds means none has died
    // yet. The margin of 1 allows for where the first emission falls.
    h.step(60);
    EXPECT_NEAR(p.particleCount(), 30, 1);
    EXPECT_TRUE(p.isAlive());
}

TEST_F(Particles, WithoutPlayOnAwakeNothingHappensUntilPlay) {
    ParticleSystem::Settings s;
    s.playOnAwake = false;
    s.burstCount = 5;
    auto& p = make(s);
    h.step(10);
    EXPECT_TRUE(p.isStopped());
    EXPECT_EQ(p.particleCount(), 0);
    p.play();
    // The burst comes out inside play itself, with no step in between.
    EXPECT_EQ(p.particleCount(), 5);
}

TEST_F(Particles, PauseFreezesAndPlayResumes) {
    ParticleSystem::Settings s;
    s.emissionRate = 60;
    auto& p = make(s);
    h.step(20);
    p.pause();
    EXPECT_TRUE(p.isPaused());
    const int count = p.particleCount();
    const Vec2 where = p.particles().front().position;
    h.step(30);
    EXPECT_EQ(p.particleCount(), count);
    EXPECT_EQ(p.particles().front().position, where);
    p.play();
    EXPECT_TRUE(p.isPlaying());
    h.step(5);
    EXPECT_GT(p.particleCount(), count);
}

TEST_F(Particles, StopLetsParticlesDieThenReportsFinishedOnce) {
    ParticleSystem::Settings s;
    s.emissionRate = 20;
    s.startLifetime = 0.5f;
    auto& p = make(s);
    int finished = 0;
    p.finished.subscribe([&](ParticleSystem&) { ++finished; });
    h.step(30);
    ASSERT_GT(p.particleCount(), 0);
    p.stop();
    EXPECT_TRUE(p.isStopped());
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isAlive());
    // The youngest particle can live 0.5 s, or 30 steps, after the stop. At 15 steps some remain
    // and finished must not have fired; at 35 they are gone and it has fired once.
    h.step(15);
    EXPECT_EQ(finished, 0);
    h.step(20);
    EXPECT_FALSE(p.isAlive());
    EXPECT_EQ(finished, 1);
    h.step(20);
    EXPECT_EQ(finished, 1);
    // Playing again re-arms it.
    p.play();
    h.step(5);
    p.stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p.particleCount(), 0);
    h.step();
    EXPECT_EQ(finished, 2);
}

TEST_F(Particles, AOneShotEffectEndsAfterItsDuration) {
    ParticleSystem::Settings s;
    s.looping = false;
    s.duration = 0.5f;
    s.emissionRate = 20;
    s.startLifetime = 0.25f;
    auto& p = make(s);
    bool done = false;
    p.finished.subscribe([&](ParticleSystem&) { done = true; });
    h.step(20);
    EXPECT_TRUE(p.isEmitting());
    // Emission ends at step 30 and the last particles die by about step 45, so at step 35 the
    // system is still playing but no longer emitting.
    h.step(15); // past the duration, particles still alive
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FALSE(p.isEmitting());
    EXPECT_GT(p.particleCount(), 0);
    h.step(30);
    EXPECT_TRUE(done);
    EXPECT_TRUE(p.isStopped());
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(Particles, AVeryLongFrameNeitherExplodesNorBreaks) {
    ParticleSystem::Settings s;
    s.emissionRate = 1000;
    s.maxParticles = 50;
    s.startLifetime = 2;
    auto& p = make(s);
    h.step();
    // An hour at 1000 per second would owe 3.6 million particles; maxParticles has to hold the
    // count at 50 whatever the time step.
    h.clock().advance(secondsToTicks(3600));
    h.step();
    EXPECT_LE(p.particleCount(), 50);
    p.simulate(1e9);
    EXPECT_LE(p.particleCount(), 50);
    for (auto& q : p.particles()) EXPECT_TRUE(std::isfinite(q.position.x) && std::isfinite(q.position.y));
}

TEST_F(Particles, TheSameSeedGivesTheSameParticlesAndTheyAreDrawn) {
    addCamera(scene, 5);
    ParticleSystem::Settings s;
    s.emissionRate = 50;
    s.startSize = 1;
    s.startColor = Color::red();
    // Keeps the particles from fading with age, so the pixel read below is full red.
    s.endAlpha = 1;
    s.seed = 42;
    auto& a = make(s);
    auto& b = make(s);
    h.step(30);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) EXPECT_EQ(a.particles()[std::size_t(i)].position, b.particles()[std::size_t(i)].position);
    auto img = graphics(h).readPixels();
    const Vec2 where = a.particles().back().position; // the newest, barely moved from the origin
    // The window centre (100, 50) is the world origin, and the camera shows 10 units over 100
    // pixels, hence the factor of 10.
    EXPECT_TRUE(near(pixel(img, int(100 + where.x * 10), int(50 + where.y * 10)), rgb(255, 0, 0), 10));
    const Bounds bounds = a.bounds();
    EXPECT_TRUE(bounds.contains2D(where));
}

} // namespace
