// Component hooks: their order within a frame, and objects made or destroyed mid-frame.

#include "CoreFixture.h"

#include "core/Time.h"

#include <gmock/gmock.h>

using namespace platform;
using coretest::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Compares the journal that probes write from their hooks with the exact order the engine should
// follow: pending starts, physics steps, updates, late updates, then deferred destruction. Awake
// and onEnable run inside addComponent() when the object is active, before any frame. Tests set
// actions on a probe to create, destroy or throw from inside a hook, step the engine and read the
// journal; takeJournal() beforehand drops entries left from the setup.
class LifecycleTest : public coretest::EngineTest {
protected:
    // One label names both the object and its journal entries. On an active object awake and
    // onEnable have already run when this returns, so actions set on the returned probe affect
    // later hooks.
    Probe& addProbe(const std::string& label, SceneObject* parent = nullptr) {
        return SceneObject::create(label, parent).addComponent<Probe>(journal, label);
    }
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    // Replaces the fixture's 1000 s step, with which no physics step would come due here.
    Time::fixedDeltaTime(Frame); // one physics step per frame
    Probe& a = addProbe("A");
    EXPECT_THAT(takeJournal(), ElementsAre("A.awake", "A.onEnable"));

    stepFrames(1);
    // Start comes before the first physics step as well as before the first update.
    EXPECT_THAT(takeJournal(), ElementsAre("A.start", "A.fixedUpdate", "A.update", "A.lateUpdate"));
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("A.fixedUpdate", "A.update", "A.lateUpdate"));

    destroy(a.sceneObject()); // outside a frame: at once
    EXPECT_THAT(takeJournal(), ElementsAre("A.onDisable", "A.onDestroy"));
    stepFrames(1);
    EXPECT_THAT(takeJournal(), IsEmpty());
}

// A run of `frames` frames lasting `frame` seconds each, with the total of physics steps expected
// from it.
struct FixedCase {
    double fixedStep;
    double frame;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public LifecycleTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepTest, PhysicsStepsFollowTheFixedStep) {
    const auto& c = GetParam();
    Time::fixedDeltaTime(c.fixedStep);
    Probe& a = addProbe("A");
    stepFrames(c.frames, c.frame);
    // Steps follow elapsed time: 6 frames of 1/60 s make 0.1 s, which holds 5 steps of 0.02 s. The
    // fifth falls right on the end, so a step lost to rounding would show as 4. Five frames make
    // about 0.083 s, too short for a step of 0.1 s.
    EXPECT_EQ(a.fixedUpdates, c.expectedSteps);
    EXPECT_EQ(a.updates, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(FixedCase{1.0 / 60, 1.0 / 60, 60, 60},   // one a frame
                                           FixedCase{1.0 / 120, 1.0 / 60, 60, 120}, // two a frame
                                           FixedCase{0.02, 1.0 / 60, 6, 5},         // 0.1 s of 0.02 s steps
                                           FixedCase{0.1, 1.0 / 60, 5, 0}));        // not yet due

TEST_F(LifecycleTest, FixedStepCountPerFrameAtTwoStepsAFrame) {
    Time::fixedDeltaTime(1.0 / 120);
    Probe& a = addProbe("A");
    for (int i = 0; i < 5; ++i) {
        // Counted frame by frame, because a total would hide an uneven run such as one step and
        // then three.
        int before = a.fixedUpdates;
        stepFrames(1);
        EXPECT_EQ(a.fixedUpdates - before, 2) << "frame " << frame();
    }
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Probe& a = addProbe("A");
    stepFrames(1);
    takeJournal();
    a.onUpdate = [this](Probe& self) {
        // Makes B just once. The probe runs a copy of its action, so dropping the stored one in
        // the middle of the call does no harm.
        self.onUpdate = nullptr;
        addProbe("B");
    };
    stepFrames(1);
    // B is made and enabled at once, but neither started nor stepped in the frame that made it.
    EXPECT_THAT(takeJournal(), ElementsAre("A.update", "B.awake", "B.onEnable", "A.lateUpdate"));
    stepFrames(1);
    // Each phase finishes for all components before the next begins, and within a phase A comes
    // first as the older one.
    EXPECT_THAT(takeJournal(), ElementsAre("B.start", "A.update", "B.update", "A.lateUpdate", "B.lateUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedDuringStartStartsInTheSameFrame) {
    Probe& a = addProbe("A");
    // Start has not run yet, so the action can still be set here. A component added during the
    // start phase joins that same phase, unlike one made during update.
    a.onStart = [this](Probe& self) { self.sceneObject().addComponent<Probe>(journal, "B"); };
    takeJournal();
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("A.start", "B.awake", "B.onEnable", "B.start", "A.update", "B.update",
                                           "A.lateUpdate", "B.lateUpdate"));
}

TEST_F(LifecycleTest, DeferredDestroyHappensAtTheEndOfTheFrame) {
    Probe& a = addProbe("A");
    Probe& b = addProbe("B");
    Ref<Probe> bRef(b);
    stepFrames(1);
    takeJournal();
    // Inside a frame destroy() just marks the object, so B still gets its update and late update
    // before its last hooks. The action holds a weak handle, not a reference that could outlive B.
    a.onUpdate = [bRef](Probe&) { destroy(bRef->sceneObject()); };
    stepFrames(1);
    EXPECT_THAT(takeJournal(),
                ElementsAre("A.update", "B.update", "A.lateUpdate", "B.lateUpdate", "B.onDisable", "B.onDestroy"));
    EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Probe& a = addProbe("A");
    Ref<Probe> ref(a);
    destroy(a.sceneObject(), 0.1);
    // Five frames make about 0.083 s, short of the 0.1 s delay; the sixth reaches it.
    stepFrames(5);
    EXPECT_TRUE(ref);
    stepFrames(1); // 0.1 s have passed
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ImmediateDestroyDuringUpdateSkipsTheRestOfTheFrame) {
    Probe& a = addProbe("A");
    Probe& b = addProbe("B");
    Ref<Probe> bRef(b);
    stepFrames(1);
    takeJournal();
    a.onUpdate = [bRef](Probe& self) {
        // The captured handle stays usable after this line, because the running copy of the action
        // holds its own.
        self.onUpdate = nullptr;
        // B is younger than A and has not been updated in this frame yet, so no "B.update" may
        // follow.
        destroyImmediate(bRef->sceneObject());
        EXPECT_FALSE(bRef);
    };
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("A.update", "B.onDisable", "B.onDestroy", "A.lateUpdate"));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    SceneObject& o = SceneObject::create("O");
    Probe& a = o.addComponent<Probe>(journal, "A");
    o.addComponent<Probe>(journal, "B");
    Ref<Probe> aRef(a);
    stepFrames(1);
    takeJournal();
    EXPECT_TRUE(o.removeComponent<Probe>()); // the first one: A
    EXPECT_FALSE(aRef);
    EXPECT_EQ(o.componentCount(), 1u);
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("A.onDisable", "A.onDestroy", "B.update", "B.lateUpdate"));
    EXPECT_EQ(engine.componentCount(), 1u);
}

TEST_F(LifecycleTest, DestroyedObjectTakesItsChildrenWithIt) {
    Probe& parent = addProbe("P");
    Probe& child = addProbe("C", &parent.sceneObject());
    Ref<SceneObject> childObject(child.sceneObject());
    takeJournal();
    destroyImmediate(parent.sceneObject());
    // The parent gets both of its last hooks before the child gets its first.
    EXPECT_THAT(takeJournal(), ElementsAre("P.onDisable", "P.onDestroy", "C.onDisable", "C.onDestroy"));
    EXPECT_FALSE(childObject);
    EXPECT_EQ(engine.componentCount(), 0u);
}

TEST_F(LifecycleTest, HooksRunOnlyOnAnActiveObject) {
    SceneObject& o = SceneObject::create("O");
    // Switched off before the component is added, which holds back awake until the object first
    // becomes active.
    o.setActive(false);
    o.addComponent<Probe>(journal, "A");
    stepFrames(2);
    EXPECT_THAT(takeJournal(), IsEmpty()); // not even awake while inactive
    o.setActive(true);
    EXPECT_THAT(takeJournal(), ElementsAre("A.awake", "A.onEnable"));
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("A.start", "A.update", "A.lateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentIsNotStepped) {
    Probe& a = addProbe("A");
    // Disabling comes before the first frame, so start is still owed; it runs in the first frame
    // after the component is enabled again, following a second onEnable.
    a.enabled(false);
    stepFrames(2);
    EXPECT_THAT(takeJournal(), ElementsAre("A.awake", "A.onEnable", "A.onDisable"));
    a.enabled(true);
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("A.onEnable", "A.start", "A.update", "A.lateUpdate"));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Probe& a = addProbe("A");
    addProbe("B");
    a.onUpdate = [](Probe&) { throw std::runtime_error("update failed"); };
    stepFrames(2);
    // Two entries for two frames: a hook that throws is called again in the next frame, and the
    // component is not switched off.
    EXPECT_EQ(logs.count(LogKind::Exception, "update failed"), 2);
    auto lines = logs.lines();
    // The log line carries the component whose hook threw, which lets a reader find the culprit.
    EXPECT_EQ(lines.front().context, &a);
    int bUpdates = 0;
    for (auto& line : journal) bUpdates += line == "B.update";
    EXPECT_EQ(bUpdates, 2);
}

TEST_F(LifecycleTest, ExceptionInAwakeIsLoggedAndTheComponentStillRuns) {
    // A class of its own, since a Probe's awake action could be set only after addComponent() had
    // already run awake.
    class Throwing : public Component {
    public:
        int updates = 0;

    protected:
        void awake() override { throw std::runtime_error("awake failed"); }
        void update() override { ++updates; }
    };
    SceneObject& o = SceneObject::create("O");
    Throwing* t = nullptr;
    EXPECT_NO_THROW(t = &o.addComponent<Throwing>());
    EXPECT_EQ(logs.count(LogKind::Exception, "awake failed"), 1);
    stepFrames(1);
    EXPECT_EQ(t->updates, 1);
}

TEST_F(LifecycleTest, ComponentDestroyedByAnotherStartNeverStarts) {
    Probe& a = addProbe("A");
    Probe& b = addProbe("B");
    Ref<Probe> bRef(b);
    // B waits in the same start phase behind A and is destroyed before its turn. It gets its
    // disable and destroy hooks without ever having started.
    a.onStart = [bRef](Probe&) { destroyImmediate(bRef->sceneObject()); };
    takeJournal();
    stepFrames(2);
    EXPECT_FALSE(bRef);
    EXPECT_THAT(takeJournal(), ElementsAre("A.start", "B.onDisable", "B.onDestroy", "A.update", "A.lateUpdate",
                                           "A.update", "A.lateUpdate"));
}

TEST_F(LifecycleTest, HooksMayDestroyTheirNeighboursWhileAnObjectIsDeactivated) {
    SceneObject& parent = SceneObject::create("parent");
    Probe& a = parent.addComponent<Probe>(journal, "A");
    parent.addComponent<Probe>(journal, "B");
    Probe& c1 = addProbe("C1", &parent);
    addProbe("C2", &parent);
    // Component 1 is B, the next one due to be disabled. Its onDisable may appear just once,
    // although both the deactivation and its destruction call for it.
    a.onDisabled = [](Probe& self) { destroyImmediate(self.sceneObject().componentAt(1)); };
    // The same one level down: child 1 is C2, removed while the parent is still going through its
    // children.
    c1.onDisabled = [](Probe& self) { destroyImmediate(self.sceneObject().parent()->child(1)); };
    takeJournal();
    parent.setActive(false);
    EXPECT_THAT(takeJournal(), ElementsAre("A.onDisable", "B.onDisable", "B.onDestroy", "C1.onDisable", "C2.onDisable",
                                           "C2.onDestroy"));
    EXPECT_EQ(parent.componentCount(), 1u);
    EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(LifecycleTest, ComponentDestroyingItselfInAwakeOrOnEnableIsGone) {
    SceneObject& o = SceneObject::create("o");
    // A component that stays, so the counts below must come out as exactly 1.
    Probe& early = o.addComponent<Probe>(journal, "early");
    early.onAwake = nullptr; // added already awake; the next one removes itself from its hooks
    class SelfDestructing : public Component {
    public:
        explicit SelfDestructing(bool inAwake) : _inAwake(inAwake) {}

    protected:
        void awake() override {
            if (_inAwake) destroyImmediate(*this);
        }
        void onEnable() override {
            if (!_inAwake) destroyImmediate(*this);
        }

    private:
        bool _inAwake;
    };
    // The returned reference is not kept: the component has destroyed itself before addComponent()
    // returns.
    o.addComponent<SelfDestructing>(true);
    o.addComponent<SelfDestructing>(false);
    EXPECT_EQ(o.componentCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(engine.componentCount(), 1u);
}

TEST_F(LifecycleTest, ShutdownTellsEveryComponent) {
    class Quitting : public Component {
    public:
        int quits = 0;
        // Keeps the values in order, so that a swapped pause and resume would show.
        std::vector<bool> pauses;

    protected:
        void onApplicationQuit() override { ++quits; }
        void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    auto& q = SceneObject::create("Q").addComponent<Quitting>();
    engine.notifyPause(true);
    engine.notifyPause(false);
    engine.shutdown();
    // A second shutdown must not tell components again; the quit count stays at 1.
    engine.shutdown();
    EXPECT_EQ(q.quits, 1);
    EXPECT_THAT(q.pauses, ElementsAre(true, false));
}

} // namespace
