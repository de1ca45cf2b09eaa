// Builders run under an inactive holder: a scene's builder as a template's. Nothing wakes
// while the builder wires its objects; afterwards everything wakes in tree order.

#include "CoreFixture.h"

#include "core/SceneManager.h"
#include "core/Template.h"

#include <gmock/gmock.h>

using namespace platform;
using coretest::Journal;
using coretest::Probe;
using ::testing::ElementsAre;

namespace {

// A component whose awake reads what the builder set after adding it.
class Wired : public Component {
public:
    // These fields are filled in by the builder after addComponent has returned. If the component
    // woke while being added, `journal` would still be null when awake uses it.
    Journal* journal = nullptr;
    int target = 0;
    Ref<SceneObject> partner;

protected:
    // Writes down the state it finds, so that the journal shows whether the wiring was complete at
    // the moment of waking.
    void awake() override {
        journal->push_back("wired.awake target=" + std::to_string(target) + (partner ? " partner" : " no partner"));
    }
};

// The same wiring for a scene and for a template: `parent` is null for a scene's roots.
void wire(SceneObject* parent, Journal& journal) {
    // With a null parent, A and B become roots of the scene being built; otherwise they become
    // children of the template's root.
    SceneObject& a = SceneObject::create("A", parent);
    a.addComponent<Probe>(journal, "a");
    Wired& w = a.addComponent<Wired>();
    w.journal = &journal;
    SceneObject& child = SceneObject::create("Child", &a);
    child.addComponent<Probe>(journal, "child");
    SceneObject& b = SceneObject::create("B", parent);
    b.addComponent<Probe>(journal, "b");
    // Switched on and off again: still nothing wakes.
    b.setActive(false);
    // Switching an object on is normally what wakes it. Here the inactive holder above it must
    // still keep it asleep.
    b.setActive(true);
    // The wiring is finished as late as possible: a wake at an earlier point would report target=0
    // and no partner, or fail on the null journal.
    w.target = 7;
    w.partner = &b;
    // Marks the end of the builder. This must be the first entry in the journal, ahead of any
    // awake.
    journal.push_back("built");
}

class BuildOrder : public coretest::EngineTest, public ::testing::WithParamInterface<bool> {};

// Runs the same wiring as a scene and as a template and expects the same journal from both.
// `holder` stays null for the scene.
TEST_P(BuildOrder, NothingWakesBeforeTheBuilderReturnsThenTreeOrder) {
    const bool asScene = GetParam();
    SceneObject* holder = nullptr;
    if (asScene) {
        engine.scenes().registerScene("Built", [this](Scene&) { wire(nullptr, journal); });
        engine.scenes().loadScene("Built");
    } else {
        // The Template is a temporary; the object it made stays alive after it is gone.
        holder = &Template("Root", [this](SceneObject& root) { wire(&root, journal); }).instantiate();
    }
    // The order goes down the tree before going sideways: A with its components in the order they
    // were added, then A's child, then B. No frame has run yet, so waking is part of the load or
    // the instantiation itself.
    EXPECT_THAT(takeJournal(), ElementsAre("built", "a.awake", "a.onEnable", "wired.awake target=7 partner",
                                           "child.awake", "child.onEnable", "b.awake", "b.onEnable"));
    // In the builder's order, where it made them.
    std::vector<std::string> names;
    if (asScene)
        for (SceneObject* r : engine.scenes().activeScene().roots()) names.push_back(r->name());
    else
        for (std::size_t i = 0; i < holder->childCount(); ++i) names.push_back(holder->child(i).name());
    EXPECT_THAT(names, ElementsAre("A", "B"));
    SceneObject* a = asScene ? SceneObject::find("A") : holder->findChild("A");
    ASSERT_NE(a, nullptr);
    // Covers both cases: A has no parent in the scene, where `holder` is null, and has the root as
    // parent in the template.
    EXPECT_EQ(a->parent(), holder);
    EXPECT_TRUE(a->activeInHierarchy());

    stepFrames(1);
    // The first frame goes phase by phase: the starts come before the first update, and the
    // updates before the first lateUpdate. Within a phase the tree order holds again.
    EXPECT_THAT(takeJournal(), ElementsAre("a.start", "child.start", "b.start", "a.update", "child.update",
                                           "b.update", "a.lateUpdate", "child.lateUpdate", "b.lateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(SceneAndTemplate, BuildOrder, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Scene" : "Template"; });

class SceneBuild : public coretest::EngineTest {
protected:
    SceneManager& scenes() { return engine.scenes(); }
};

TEST_F(SceneBuild, ObjectsReadAsInactiveWhileTheBuilderRuns) {
    // Both flags begin with the opposite of the expected value, so the test also fails if the
    // builder does not run.
    bool seenBuilding = false, seenActive = true;
    scenes().registerScene("S", [&](Scene& s) {
        SceneObject& o = s.createObject("O");
        seenBuilding = s.building();
        seenActive = o.activeInHierarchy();
    });
    scenes().loadScene("S");
    EXPECT_TRUE(seenBuilding);
    EXPECT_FALSE(seenActive);
    // Once loadScene returns, building is over and the same object reads as active.
    EXPECT_FALSE(scenes().activeScene().building());
    EXPECT_TRUE(SceneObject::find("O")->activeInHierarchy());
}

TEST_F(SceneBuild, ATemplateMadeInABuilderWakesWithTheScene) {
    // The template's builder runs inside the scene's. Its object is not woken when instantiate
    // returns but waits for the scene, which is why "built" comes first in the journal.
    Template card("Card", [this](SceneObject& root) { root.addComponent<Probe>(journal, "card"); });
    scenes().registerScene("S", [&](Scene& s) {
        card.instantiate();
        s.createObject("After").addComponent<Probe>(journal, "after");
        journal.push_back("built");
    });
    scenes().loadScene("S");
    EXPECT_THAT(takeJournal(), ElementsAre("built", "card.awake", "card.onEnable", "after.awake", "after.onEnable"));
    // The instance takes its place among the scene's roots in the order of creation, ahead of
    // "After".
    EXPECT_EQ(scenes().activeScene().root(0).name(), "Card");
}

TEST_F(SceneBuild, AnObjectKeptAcrossLoadsFromTheBuilderWakesAfterItAndSurvives) {
    scenes().registerScene("S", [this](Scene& s) {
        SceneObject& keeper = s.createObject("Keeper");
        keeper.addComponent<Probe>(journal, "keeper");
        // Moves the object to the persistent scene while the builder is still running. It has not
        // woken yet, so its wake must not get lost in the move.
        dontDestroyOnLoad(keeper);
        s.createObject("Local").addComponent<Probe>(journal, "local");
        journal.push_back("built");
    });
    scenes().registerScene("Next", [](Scene&) {});
    scenes().loadScene("S");
    // Keeper was created first but wakes last: the scene's own objects go first, then the ones
    // that were moved out.
    EXPECT_THAT(takeJournal(), ElementsAre("built", "local.awake", "local.onEnable", "keeper.awake", "keeper.onEnable"));
    scenes().loadScene("Next");
    SceneObject* keeper = SceneObject::find("Keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->scene(), &scenes().persistentScene());
    stepFrames(1);
    // Only Local is torn down by the second load. No frame ran between the loads, so Local never
    // starts, and Keeper gets its start in the first frame after them.
    EXPECT_THAT(takeJournal(), ElementsAre("local.onDisable", "local.onDestroy", "keeper.start", "keeper.update",
                                           "keeper.lateUpdate"));
}

TEST_F(SceneBuild, ARoutineStartedByTheBuilderIsRefusedWithAWarning) {
    bool ran = false;
    scenes().registerScene("S", [&](Scene& s) {
        Probe& p = s.createObject("Early").addComponent<Probe>(journal, "early");
        // The refusal shows in the return value. With a delay of 0 an accepted routine would have
        // had its chance to run in the two frames below.
        EXPECT_FALSE(p.invoke([&ran] { ran = true; }, 0));
    });
    scenes().loadScene("S");
    stepFrames(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(logs.count(LogKind::Warning, "A routine cannot start on 'Early' while its scene is being built"), 1);
}

TEST_F(SceneBuild, AwakeMayKeepItsObjectAcrossLoads) {
    // The usual place for it: awake runs after the builder, and the object moves out at once.
    scenes().registerScene("S", [this](Scene& s) {
        // The hook is set after addComponent has returned and still takes effect, because awake
        // waits for the builder to finish.
        s.createObject("First").addComponent<Probe>(journal, "first").onAwake = [](Probe& p) {
            dontDestroyOnLoad(p.sceneObject());
        };
        s.createObject("Second").addComponent<Probe>(journal, "second");
    });
    scenes().loadScene("S");
    // First leaves the list of roots while that list is being woken. Second must still wake, and
    // neither of them may wake twice.
    EXPECT_THAT(takeJournal(), ElementsAre("first.awake", "first.onEnable", "second.awake", "second.onEnable"));
    EXPECT_EQ(SceneObject::find("First")->scene(), &scenes().persistentScene());
}

} // namespace
