// Frame routines: when each awaitable resumes, nesting, failures, cancellation, invokes.

#include "CoreFixture.h"

#include "core/Routine.h"
#include "core/Time.h"

#include <gmock/gmock.h>

#include <future>

using namespace platform;
using coretest::DestructionProbe;
using coretest::Host;
using ::testing::ElementsAre;

namespace {

using Frames = std::vector<std::int64_t>;

// The host and its object belong to the engine of the base fixture; the raw pointers here own
// nothing and dangle once a test destroys what they point to.
class RoutineTest : public coretest::EngineTest {
protected:
    void SetUp() override {
        object = &SceneObject::create("host");
        host = &object->addComponent<Host>();
        // The frame count is 1 after this, so the first step of a test is frame 2. The absolute
        // frame numbers expected below all build on that.
        stepFrames(1); // routines below start in frame 1's aftermath, never at time zero
    }
    SceneObject* object = nullptr;
    Host* host = nullptr;
};

// Each awaitable once, writing the frame it resumed in.
enum class Await { NextFrame, Seconds, SecondsUnscaled, EndOfFrame };

// The parameters are copied into the coroutine, but the list behind the pointer is not, so it has
// to outlive the routine.
Routine awaitOnce(Await kind, double seconds, Frames* resumed) {
    switch (kind) {
    case Await::NextFrame: co_await NextFrame{}; break;
    case Await::Seconds: co_await WaitSeconds{seconds}; break;
    case Await::SecondsUnscaled: co_await WaitSecondsUnscaled{seconds}; break;
    case Await::EndOfFrame: co_await EndOfFrame{}; break;
    }
    // Reached only after the wait, so the entry is the frame of the resumption and not that of the
    // start.
    resumed->push_back(Time::frameCount());
}

struct AwaitCase {
    const char* name;
    Await kind;
    double seconds;
    double timeScale;
    int framesLater; // -1: not within 120 frames
};

// RoutineTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AwaitableTest : public RoutineTest, public ::testing::WithParamInterface<AwaitCase> {};

TEST_P(AwaitableTest, ResumesAtTheRightFrame) {
    const auto& c = GetParam();
    // Set before the start, so that the whole wait runs at this scale.
    Time::timeScale(c.timeScale);
    Frames resumed;
    std::int64_t startFrame = frame();
    host->startRoutine(awaitOnce(c.kind, c.seconds, &resumed));
    // Even a wait of zero seconds must suspend, so nothing may be written before the first step.
    EXPECT_TRUE(resumed.empty());
    // 120 frames are 2 seconds, twice the longest wait in the table. Running on past the
    // resumption also shows that it happens once.
    stepFrames(120);
    if (c.framesLater < 0) {
        EXPECT_TRUE(resumed.empty());
    } else {
        EXPECT_THAT(resumed, ElementsAre(startFrame + c.framesLater));
    }
}

// A frame lasts 1/60 s, so 0.1 s takes 6 frames. At half speed each frame adds only 1/120 s of
// scaled time and the same wait takes 12; at scale 0 scaled time stands still, while the unscaled
// wait still takes 6.
INSTANTIATE_TEST_SUITE_P(Awaitables, AwaitableTest,
                         ::testing::Values(AwaitCase{"NextFrame", Await::NextFrame, 0, 1, 1},
                                           AwaitCase{"EndOfFrame", Await::EndOfFrame, 0, 1, 1},
                                           AwaitCase{"Seconds", Await::Seconds, 0.1, 1, 6},
                                           AwaitCase{"SecondsZero", Await::Seconds, 0, 1, 1},
                                           AwaitCase{"OneSecond", Await::Seconds, 1.0, 1, 60},
                                           AwaitCase{"SecondsHalfSpeed", Await::Seconds, 0.1, 0.5, 12},
                                           AwaitCase{"SecondsPaused", Await::Seconds, 0.1, 0, -1},
                                           AwaitCase{"Unscaled", Await::SecondsUnscaled, 0.1, 1, 6},
                                           AwaitCase{"UnscaledPaused", Await::SecondsUnscaled, 0.1, 0, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

Routine nextFrames(int count, Frames* resumed) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        resumed->push_back(Time::frameCount());
    }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    Frames resumed;
    // The list comes in as a parameter and not as a capture. Captures live in the lambda object,
    // not in the coroutine, and would be gone if the lambda died before the routine resumed.
    auto before = [](Frames* r) -> Routine {
        // The mark -1 can't be mistaken for a frame number and shows that this part ran inside
        // startRoutine.
        r->push_back(-1);
        co_await NextFrame{};
        r->push_back(Time::frameCount());
    };
    host->startRoutine(before(&resumed));
    EXPECT_THAT(resumed, ElementsAre(-1));
    stepFrames(1);
    EXPECT_THAT(resumed, ElementsAre(-1, 2));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Frames resumed;
    host->startRoutine(nextFrames(3, &resumed));
    stepFrames(5);
    EXPECT_THAT(resumed, ElementsAre(2, 3, 4));
    // Three of the five steps were enough, and a finished routine no longer counts.
    EXPECT_EQ(engine.routines().count(), 0u);
}

Routine endOfFrameEachFrame(std::vector<std::string>* journal) {
    for (int i = 0; i < 2; ++i) {
        co_await EndOfFrame{};
        journal->push_back("eof" + std::to_string(Time::frameCount()));
    }
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    auto& probe = object->addComponent<coretest::Probe>(journal, "P");
    // Lets the new probe go through its first frame, whose journal entries are then thrown away.
    // The count is now 2, hence "eof3" and "eof4" below.
    stepFrames(1);
    takeJournal();
    probe.startRoutine(endOfFrameEachFrame(&journal));
    stepFrames(2);
    EXPECT_THAT(takeJournal(), ElementsAre("P.update", "P.lateUpdate", "eof3", "P.update", "P.lateUpdate", "eof4"));
}

// Both waits read the flag through a pointer, so a change made by the test between two steps is
// seen at the next check.
Routine waitUntilFlag(const bool* flag, Frames* resumed) {
    WaitUntil raised{[flag] { return *flag; }};
    co_await raised;
    resumed->push_back(Time::frameCount());
    WaitWhile held{[flag] { return *flag; }};
    co_await held;
    resumed->push_back(Time::frameCount());
}

// Three steps end at frame 4 with the flag still down. Raised then, it is noticed in frame 5; two
// more steps lead to 7, and lowering it is noticed in frame 8.
TEST_F(RoutineTest, WaitUntilAndWaitWhileFollowThePredicate) {
    bool flag = false;
    Frames resumed;
    host->startRoutine(waitUntilFlag(&flag, &resumed));
    stepFrames(3);
    EXPECT_TRUE(resumed.empty());
    flag = true;
    stepFrames(1);
    EXPECT_THAT(resumed, ElementsAre(5));
    stepFrames(2);
    flag = false;
    stepFrames(1);
    EXPECT_THAT(resumed, ElementsAre(5, 8));
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueDoesNotSuspend) {
    bool flag = true;
    Frames resumed;
    host->startRoutine(waitUntilFlag(&flag, &resumed));
    // No frame was stepped, so the entry for frame 1 was made within startRoutine. The flag stays
    // true, which holds the routine in its second wait and keeps a second entry out.
    EXPECT_THAT(resumed, ElementsAre(1));
}

// The hundreds tell which line wrote an entry and the rest is the frame: 203 is the end of the
// inner routine in frame 3.
Routine inner(Frames* log) {
    log->push_back(100 + Time::frameCount());
    co_await NextFrame{};
    co_await NextFrame{};
    log->push_back(200 + Time::frameCount());
}

Routine outer(Frames* log) {
    co_await inner(log);
    log->push_back(300 + Time::frameCount());
    co_await inner(log);
    log->push_back(400 + Time::frameCount());
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesRightAfterItEnds) {
    Frames log;
    host->startRoutine(outer(&log));
    stepFrames(5);
    // The inner routine starts at once (101) and ends two frames later (203). The outer one goes
    // on in that same frame (303) and starts the second inner run without a gap (103), which ends
    // in frame 5 (205, 405).
    EXPECT_THAT(log, ElementsAre(101, 203, 303, 103, 205, 405));
}

Routine throwsAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

Routine catchesInner(std::string* caught) {
    try {
        // The inner routine's exception comes out of this co_await, in a later frame than the one
        // the try block was entered in.
        co_await throwsAfterAFrame();
    } catch (const std::exception& e) {
        *caught = e.what();
    }
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLoggedWithItsHost) {
    auto handle = host->startRoutine(throwsAfterAFrame());
    EXPECT_TRUE(engine.routines().isRunning(handle));
    stepFrames(1);
    EXPECT_FALSE(engine.routines().isRunning(handle));
    EXPECT_EQ(logs.count(LogKind::Exception, "routine broke"), 1);
    // The message carries the component that started the routine, which leads a reader of the log
    // to the culprit.
    EXPECT_EQ(logs.lines().back().context, host);
    stepFrames(2);
    // Two more frames bring no second message, so the failed routine was not resumed again.
    EXPECT_EQ(logs.count(LogKind::Exception), 1);
}

TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesItsCaller) {
    std::string caught;
    host->startRoutine(catchesInner(&caught));
    stepFrames(1);
    EXPECT_EQ(caught, "routine broke");
    // An exception caught by the awaiting routine counts as handled and must not show up in the
    // log.
    EXPECT_EQ(logs.count(LogKind::Exception), 0);
}

Routine guardedWait(bool* destroyed, bool* finished) {
    // A local of the coroutine, so its flag tells when the routine's frame was unwound, whether by
    // finishing or by cancellation.
    DestructionProbe probe(destroyed);
    co_await WaitSeconds{10};
    *finished = true;
}

// Two probes at two depths show whether cancelling the outer routine also unwinds the one it
// awaits.
Routine nestedGuardedWait(bool* outerDestroyed, bool* innerDestroyed, bool* finished) {
    DestructionProbe probe(outerDestroyed);
    co_await guardedWait(innerDestroyed, finished);
    *finished = true;
}

TEST_F(RoutineTest, DestroyingTheHostCancelsAndUnwindsTheRoutine) {
    bool outerGone = false, innerGone = false, finished = false;
    host->startRoutine(nestedGuardedWait(&outerGone, &innerGone, &finished));
    stepFrames(1);
    destroy(*host);
    // Checked without another step: both frames must already be unwound when destroy returns.
    EXPECT_TRUE(outerGone);
    EXPECT_TRUE(innerGone);
    // The wait would end after 10 s, or 600 frames, so 700 would reveal a routine that had
    // survived.
    stepFrames(700);
    EXPECT_FALSE(finished);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, DeferredDestroyOfTheHostCancelsAtTheEndOfTheFrame) {
    bool gone = false, finished = false;
    host->startRoutine(guardedWait(&gone, &finished));
    // 0.05 s are 3 frames, so the host still lives after two steps and goes in the third.
    destroy(*object, 0.05);
    stepFrames(2);
    EXPECT_FALSE(gone);
    stepFrames(1);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(finished);
}

TEST_F(RoutineTest, DeactivatingTheObjectCancelsTheRoutine) {
    bool gone = false, finished = false;
    host->startRoutine(guardedWait(&gone, &finished));
    object->setActive(false);
    EXPECT_TRUE(gone);
    // Activating the object again must not bring the cancelled routine back, which the 700 frames
    // below would show.
    object->setActive(true);
    stepFrames(700);
    EXPECT_FALSE(finished);
    // A routine cannot start on an inactive host.
    object->setActive(false);
    // A refused start is reported by a handle that tests false.
    EXPECT_FALSE(host->startRoutine(guardedWait(&gone, &finished)));
}

TEST_F(RoutineTest, DisablingTheComponentLetsTheRoutineRun) {
    Frames resumed;
    host->startRoutine(nextFrames(2, &resumed));
    // Unlike deactivating the whole object, disabling the component leaves its routines alone.
    host->enabled(false);
    stepFrames(2);
    EXPECT_THAT(resumed, ElementsAre(2, 3));
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    bool aGone = false, bGone = false, cGone = false, finished = false;
    auto a = host->startRoutine(guardedWait(&aGone, &finished));
    host->startRoutine(guardedWait(&bGone, &finished));
    host->startRoutine(guardedWait(&cGone, &finished));
    host->stopRoutine(a);
    EXPECT_TRUE(aGone);
    EXPECT_FALSE(bGone);
    host->stopRoutine(a); // stale: harmless
    // A default handle names no routine and must be accepted just like a stale one.
    host->stopRoutine(RoutineHandle{});
    host->stopAllRoutines();
    EXPECT_TRUE(bGone);
    EXPECT_TRUE(cGone);
    EXPECT_EQ(engine.routines().count(), 0u);
}

// The handle comes by pointer because startRoutine returns it only after the body has run to its
// first wait. It is read one frame later, when the test has stored it.
Routine stopsItself(Host* self, const RoutineHandle* handle, bool* destroyed, bool* after) {
    DestructionProbe probe(destroyed);
    co_await NextFrame{};
    // The routine is running at this moment, so its frame can't be torn down yet. It goes on to
    // the next co_await and is unwound there.
    self->stopRoutine(*handle);
    co_await NextFrame{};
    *after = true;
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    bool gone = false, after = false;
    RoutineHandle handle;
    handle = host->startRoutine(stopsItself(host, &handle, &gone, &after));
    stepFrames(1);
    // One step is enough: the routine resumes, stops itself and reaches its next wait all in frame
    // 2.
    EXPECT_TRUE(gone);
    stepFrames(3);
    EXPECT_FALSE(after);
    EXPECT_FALSE(engine.routines().isRunning(handle));
}

Routine destroysOwnHost(Ref<SceneObject> object, bool* destroyed, bool* after) {
    DestructionProbe probe(destroyed);
    co_await NextFrame{};
    // This removes the host while its routine is still on the call stack. The coroutine's frame
    // has to outlast the host until the next wait is reached.
    destroyImmediate(*object);
    co_await NextFrame{};
    *after = true;
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnHostEndsSafely) {
    bool gone = false, after = false;
    host->startRoutine(destroysOwnHost(Ref<SceneObject>(object), &gone, &after));
    stepFrames(3);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(after);
    EXPECT_EQ(engine.routines().count(), 0u);
}

Routine startsAnother(Host* h, Frames* log) {
    co_await NextFrame{};
    // The new routine runs to its first wait inside this call, nested in the resumption of the
    // current one, so the set of routines grows while they are being stepped.
    h->startRoutine(nextFrames(2, log));
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsToItsWaitAtOnce) {
    Frames log;
    host->startRoutine(startsAnother(host, &log));
    stepFrames(4);
    // The second routine starts in frame 2 but is not resumed again in that frame, so its entries
    // are 3 and 4.
    EXPECT_THAT(log, ElementsAre(3, 4));
}

// The shared future is taken by value, which gives the coroutine its own copy for as long as it
// waits.
Routine awaitTask(std::shared_future<int> future, Frames* resumed, int* value) {
    *value = co_await waitTask(future);
    resumed->push_back(Time::frameCount());
}

TEST_F(RoutineTest, WaitTaskResumesAfterTheFutureIsReady) {
    std::promise<int> promise;
    Frames resumed;
    int value = 0;
    host->startRoutine(awaitTask(promise.get_future().share(), &resumed, &value));
    stepFrames(3);
    EXPECT_TRUE(resumed.empty());
    std::thread worker([&promise] { promise.set_value(42); });
    // Joined before the step, so the result is surely there when frame 5 looks for it and the test
    // does not depend on timing.
    worker.join();
    stepFrames(1);
    EXPECT_THAT(resumed, ElementsAre(5));
    EXPECT_EQ(value, 42);
}

TEST_F(RoutineTest, InvokeCallsOnceAfterItsDelay) {
    Frames calls;
    host->invoke([&] { calls.push_back(Time::frameCount()); }, 0.5);
    EXPECT_TRUE(host->isInvoking());
    stepFrames(40);
    // 0.5 s are 30 frames, counted from frame 1. The steps run on to frame 41, so a second call
    // would show.
    EXPECT_THAT(calls, ElementsAre(31));
    EXPECT_FALSE(host->isInvoking());
}

TEST_F(RoutineTest, InvokeRepeatingCallsAtItsRateUntilCancelled) {
    Frames calls;
    host->invokeRepeating([&] { calls.push_back(Time::frameCount()); }, 0.1, 0.05);
    stepFrames(12);
    // The delay of 0.1 s is 6 frames and gives 7; the interval of 0.05 s is 3 frames and gives 10
    // and 13. The twelve steps end right at frame 13.
    EXPECT_THAT(calls, ElementsAre(7, 10, 13));
    host->cancelInvoke();
    EXPECT_FALSE(host->isInvoking());
    stepFrames(12);
    // Without the cancellation, the next call would have come in frame 16, well within these
    // twelve steps.
    EXPECT_THAT(calls, ElementsAre(7, 10, 13));
}

TEST_F(RoutineTest, CancelInvokeLeavesOtherRoutines) {
    Frames resumed;
    host->startRoutine(nextFrames(3, &resumed));
    int calls = 0;
    host->invokeRepeating([&] { ++calls; }, 0, 0); // every frame
    stepFrames(2);
    host->cancelInvoke();
    stepFrames(2);
    // Two steps before the cancellation make two calls, and the two after it none. The plain
    // routine on the same host still writes its last entry in frame 4.
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(resumed, ElementsAre(2, 3, 4));
}

TEST_F(RoutineTest, InvokeStopsWithItsHost) {
    int calls = 0;
    host->invoke([&] { ++calls; }, 0.1);
    // Destroyed before the 6 frames of the delay have passed, so the pending call must go with its
    // host.
    destroy(*object);
    stepFrames(20);
    EXPECT_EQ(calls, 0);
}

// Starts a routine on another host as it is destroyed.
class StartsOnUnwind {
public:
    StartsOnUnwind(Host* other, bool* unwound) : _other(other), _unwound(unwound) {}
    // A copy would start one more routine from its own destructor, so copying is ruled out.
    StartsOnUnwind(const StartsOnUnwind&) = delete;
    StartsOnUnwind& operator=(const StartsOnUnwind&) = delete;
    ~StartsOnUnwind() {
        *_unwound = true;
        _other->startRoutine(nextFrames(1, &_ignored));
    }

private:
    Host* _other;
    bool* _unwound;
    Frames _ignored;
};

Routine holdsAnUnwinder(Host* other, bool* unwound) {
    StartsOnUnwind guard(other, unwound);
    // Far longer than the single frame stepped below, so the guard is destroyed by the teardown
    // and not by the routine ending.
    co_await WaitSeconds{100};
}

TEST(RoutineTeardown, EngineTeardownSurvivesRoutinesStartedWhileUnwinding) {
    coretest::LogCapture quiet;
    bool unwound = false;
    {
        // Declared before the engine and therefore destroyed after it, as the engine works with
        // this clock until the end.
        ManualClock clock;
        Engine engine(clock);
        Host& a = SceneObject::create("a").addComponent<Host>();
        Host& b = SceneObject::create("b").addComponent<Host>();
        // Each of the eight asks for a new routine while it is being unwound. The teardown has to
        // cope with requests that arrive while it clears its routines, and with a second host that
        // may be on its way out too.
        for (int i = 0; i < 8; ++i) a.startRoutine(holdsAnUnwinder(&b, &unwound));
        clock.advanceSeconds(1.0 / 60);
        engine.step();
    }
    // Checked after the block, because the engine's destructor is what unwinds the routines.
    EXPECT_TRUE(unwound);
}

} // namespace

Routine waitOnSharedState(std::shared_ptr<int> counter, Frames* resumed) {
    // The predicate owns a share of the counter and counts its own calls. It gives 1 at the await
    // in frame 1, 2 in frame 2 and 3 in frame 3, where it first holds.
    WaitUntil reached{[counter] { return ++*counter >= 3; }};
    co_await reached;
    resumed->push_back(Time::frameCount());
    co_await reached; // a named wait can be awaited again
    resumed->push_back(Time::frameCount());
}

TEST_F(RoutineTest, AWaitOwningItsCapturesReleasesThemExactlyOnce) {
    auto counter = std::make_shared<int>(0);
    Frames resumed;
    host->startRoutine(waitOnSharedState(counter, &resumed));
    stepFrames(5);
    EXPECT_THAT(resumed, ElementsAre(3, 3)); // true at once the second time
    // Only the test's own pointer is left. A copy never released would leave the count higher, and
    // one released twice would spoil it.
    EXPECT_EQ(counter.use_count(), 1); // the routine and its waits let go of every copy
}
