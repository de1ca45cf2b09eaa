/*
 * Drives a fade overlay through simulated time and checks its state, colour, activity and the
 * events it reports. A fixture loads an empty scene, adds the sorting layer and subscribes to the
 * overlay's event, so each reported state lands in a list with the time it came. The tests then
 * request fades, advance the harness clock and compare that list with the expected sequence.
 * Warnings in the harness log show which requests were turned down.
 */
#include "visual/FadeScreen.h"
#include "core/SceneObject.h"
#include "gfx/SortingLayers.h"
#include "gfx/SpriteRenderer.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

using namespace platform;
using KivUtils::Visual::FadeScreen::FadeScreen;
using KivUtils::Visual::FadeScreen::FadeState;

namespace {

// The scene and the sorting layer are set up before make() is called. The subscription captures
// this fixture's address, so a Fixture must stay where it was built while its overlay can still
// report.
struct Fixture {
    Harness h;
    std::vector<std::pair<double, FadeState>> events;
    Fixture() {
        h.scenes().registerScene("S", [](Scene&) {});
        h.loadScene("S");
        SortingLayers::add("Fade");
    }
    FadeScreen& make(FadeState initial) {
        auto& fade = FadeScreen::CreateFadeScreen(initial, "Fade");
        fade.FadeEvent.subscribe([this](FadeScreen&, FadeState s) { events.emplace_back(Time::time(), s); });
        return fade;
    }
    // Drops the times, so a test can compare the order of states exactly while checking times
    // separately with a tolerance.
    std::vector<FadeState> states() const {
        std::vector<FadeState> out;
        for (auto& e : events)
            out.push_back(e.second);
        return out;
    }
};

// Both texts are looked up in the warning log, so a change of wording in FadeScreen has to be
// repeated here.
const char* const Busy = "Cannot start new fade operation because one is already in progress!";
const char* const Reused = "Fade screen instance cannot be re-used after kill! Method call will be ignored!";

} // namespace

TEST(FadeScreen, IsMadeInactiveOverTheWholeViewInItsInitialColour) {
    for (auto [initial, alpha] : {std::pair{FadeState::INVISIBLE, 0.0f}, {FadeState::VISIBLE, 1.0f}}) {
        Fixture f;
        auto& fade = f.make(initial);
        EXPECT_EQ(fade.sceneObject().name(), "FadeScreen");
        EXPECT_FALSE(fade.sceneObject().activeSelf());
        EXPECT_EQ(fade.CurrentState(), initial);
        EXPECT_EQ(fade.layerName(), "Fade");
        auto* r = fade.sRenderer();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sortingLayerName(), "Fade");
        EXPECT_EQ(r->color(), Color(0, 0, 0, alpha));
        // The texture is one pixel wide, so the overlay's extent comes from this scale.
        EXPECT_EQ(fade.sceneObject().transform().localScale(), (Vec3{3552, 2000, 1}));
        ASSERT_TRUE(r->sprite());
        EXPECT_EQ(r->sprite()->texture()->width(), 1);
        EXPECT_EQ(r->sprite()->pivot(), (Vec2{0.5f, 0.5f}));
        EXPECT_TRUE(f.events.empty());
    }
}

TEST(FadeScreen, FadesInAndOutReportingEachState) {
    Fixture f;
    auto& fade = f.make(FadeState::INVISIBLE);
    fade.FadeIn(1);
    EXPECT_TRUE(fade.sceneObject().activeSelf());
    EXPECT_EQ(fade.CurrentState(), FadeState::IN_TRANSITION);
    f.h.advanceSeconds(0.5);
    // Half of a one-second fade gives an alpha near 0.5; the tolerance leaves room for whole
    // frames.
    EXPECT_NEAR(fade.sRenderer()->color().a, 0.5f, 0.05f);
    // A second request while fading is ignored.
    fade.FadeOut(1);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, Busy));
    // Brings the total to 1.05 s, just past the end of the one-second fade.
    f.h.advanceSeconds(0.55);
    EXPECT_EQ(fade.CurrentState(), FadeState::VISIBLE);
    EXPECT_EQ(fade.sRenderer()->color(), Color(0, 0, 0, 1));

    fade.FadeOut(0.5f);
    f.h.advanceSeconds(0.55);
    EXPECT_EQ(fade.CurrentState(), FadeState::INVISIBLE);
    EXPECT_FALSE(fade.sceneObject().activeSelf());
    EXPECT_EQ(fade.sRenderer()->color(), Color(0, 0, 0, 0));
    // Exactly four states: the refused FadeOut left no event behind.
    EXPECT_EQ(f.states(), (std::vector{FadeState::IN_TRANSITION, FadeState::VISIBLE, FadeState::IN_TRANSITION,
                                       FadeState::INVISIBLE}));
}

TEST(FadeScreen, FadeInOutHoldsTheOverlayForTheDelay) {
    Fixture f;
    auto& fade = f.make(FadeState::INVISIBLE);
    // With a speed of 0.5 and a delay of 1, black is reached at 0.5 s, the fade-out starts at 1.5
    // s and ends at 2.0 s.
    fade.FadeInOut(0.5f, 1);
    f.h.advanceSeconds(3);
    ASSERT_EQ(f.states(), (std::vector{FadeState::IN_TRANSITION, FadeState::VISIBLE, FadeState::IN_TRANSITION,
                                       FadeState::INVISIBLE}));
    EXPECT_NEAR(f.events[1].first, 0.5, 0.02);
    // Out after delay + speed, at the end of that frame.
    EXPECT_NEAR(f.events[2].first, 1.5, 0.05);
    EXPECT_NEAR(f.events[3].first, 2.0, 0.05);
    EXPECT_FALSE(fade.sceneObject().activeSelf());
}

TEST(FadeScreen, KillFinishesTheRunningFadeThenSettlesForGood) {
    Fixture f;
    auto& fade = f.make(FadeState::INVISIBLE);
    // IN_TRANSITION is no state to settle in. The refused kill leaves the overlay usable, as the
    // fade started next shows.
    EXPECT_THROW(fade.KillFade(FadeState::IN_TRANSITION, true), std::invalid_argument);
    fade.FadeInOut(1, 1);
    f.h.advanceSeconds(0.3);
    fade.KillFade(FadeState::INVISIBLE, true);
    // The fade-in completed first, then the kill's own state.
    EXPECT_EQ(f.states(), (std::vector{FadeState::IN_TRANSITION, FadeState::VISIBLE, FadeState::INVISIBLE}));
    EXPECT_TRUE(fade.Killed());
    EXPECT_EQ(fade.CurrentState(), FadeState::INVISIBLE);
    EXPECT_EQ(fade.sRenderer()->color(), Color(0, 0, 0, 0));
    EXPECT_FALSE(fade.sceneObject().activeSelf());
    // The pending fade-out of FadeInOut does not come, and nothing else is accepted.
    f.h.advanceSeconds(3);
    fade.FadeIn(1);
    fade.FadeOut(1);
    fade.FadeInOut(1, 1);
    // One warning for each of the three calls, so the kill itself logged none.
    EXPECT_EQ(f.h.countLogs(LogKind::Warning), 3);
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, Reused));
    EXPECT_EQ(f.events.size(), 3u);

    // Killed visible without an event: shown, black, quiet.
    Fixture g;
    auto& shown = g.make(FadeState::INVISIBLE);
    shown.KillFade(FadeState::VISIBLE, false);
    EXPECT_TRUE(g.events.empty());
    EXPECT_TRUE(shown.sceneObject().activeSelf());
    EXPECT_EQ(shown.sRenderer()->color(), Color(0, 0, 0, 1));
    EXPECT_EQ(shown.CurrentState(), FadeState::VISIBLE);
}
