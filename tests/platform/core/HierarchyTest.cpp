// Scene objects as a tree: activation, weak handles, component queries, sibling order, parents.

#include "CoreFixture.h"

#include "core/Scene.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace platform;
using coretest::Host;
using coretest::Probe;
using ::testing::ElementsAre;

namespace {

// Builds small trees of scene objects and checks how a change at one node reaches the others:
// activation, world placement, lookup and destruction. Most tests work outside a frame, where
// activation hooks and destroy() take effect before the call returns, so results are asserted
// straight away. Probes write their hooks to the fixture's journal, and takeJournal() empties it
// between steps so that each expectation covers just the step before it.
class HierarchyTest : public coretest::EngineTest {
protected:
    // Objects created without a parent become roots of this scene.
    Scene& scene() { return engine.scenes().activeScene(); }
};

// Reads the children by index, so the result shows sibling order as well as membership.
std::vector<std::string> childNames(const SceneObject& o) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < o.childCount(); ++i) names.push_back(o.child(i).name());
    return names;
}

// Compares each axis with a tolerance, since rotations are computed in floating point and rarely
// land on exact values.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(HierarchyTest, DeactivatingAParentDeactivatesTheSubtree) {
    SceneObject& root = SceneObject::create("root");
    SceneObject& mid = SceneObject::create("mid", &root);
    SceneObject& leaf = SceneObject::create("leaf", &mid);
    leaf.addComponent<Probe>(journal, "L");
    // Lets start run now; otherwise "L.start" would turn up in the journals compared below.
    stepFrames(1);
    takeJournal();

    root.setActive(false);
    // Each object keeps its own flag; being active in the hierarchy also needs the ancestors to be
    // on. Here mid's flag stays true while root switches it off.
    EXPECT_TRUE(mid.activeSelf());
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_THAT(takeJournal(), ElementsAre("L.onDisable"));
    stepFrames(1);
    EXPECT_TRUE(takeJournal().empty());

    // An inactive middle keeps the leaf off when the root comes back.
    mid.setActive(false);
    root.setActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(takeJournal().empty());
    mid.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    stepFrames(1);
    EXPECT_THAT(takeJournal(), ElementsAre("L.onEnable", "L.update", "L.lateUpdate")); // started once only
}

TEST_F(HierarchyTest, ChildMadeUnderAnInactiveParentIsInactive) {
    SceneObject& parent = SceneObject::create("parent");
    parent.setActive(false);
    SceneObject& child = SceneObject::create("child", &parent);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(child.scene(), parent.scene());
}

TEST_F(HierarchyTest, MovingUnderAnInactiveParentDisables) {
    SceneObject& off = SceneObject::create("off");
    off.setActive(false);
    SceneObject& o = SceneObject::create("o");
    o.addComponent<Probe>(journal, "P");
    takeJournal();
    // The hook fires inside setParent() itself, with no frame in between. P has not started yet,
    // so no start entry appears either.
    o.setParent(&off);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_THAT(takeJournal(), ElementsAre("P.onDisable"));
    o.setParent(nullptr);
    EXPECT_TRUE(o.activeInHierarchy());
    EXPECT_THAT(takeJournal(), ElementsAre("P.onEnable"));
}

TEST_F(HierarchyTest, RefReadsEmptyOnceItsTargetIsDestroyed) {
    SceneObject& o = SceneObject::create("o");
    Host& h = o.addComponent<Host>();
    Ref<SceneObject> object(o);
    Ref<Host> host(h);
    // A handle converts to its base type by itself; as<Host>() leads back down to a handle equal
    // to the original.
    Ref<Component> asBase = host;
    Ref<Host> copy = host;
    EXPECT_TRUE(object);
    EXPECT_EQ(host.get(), &h);
    EXPECT_EQ(asBase.as<Host>(), host);
    EXPECT_EQ(object->name(), "o");

    // No frame is running, so the object dies at once and handles made earlier, copies and base
    // handles included, read empty right after.
    destroy(o);
    EXPECT_FALSE(object);
    EXPECT_FALSE(host);
    EXPECT_FALSE(asBase);
    EXPECT_FALSE(copy);
    EXPECT_EQ(host, nullptr);
    EXPECT_EQ(host, Ref<Host>()); // dead handles equal empty ones
    EXPECT_THROW(object->name(), std::logic_error);
    EXPECT_THROW((void)*host, std::logic_error);
    try {
        (void)host->received;
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "The object has been destroyed but you are still trying to access it.");
    }
}

TEST_F(HierarchyTest, ComponentQueriesCoverChildrenAndTheWholeScene) {
    // The tree is root(hr) with children a(pa) and b(hb), and a1(ha1) under a; other(ho) is a
    // second root. Switching a off hides a1 as well, although a1's own flag stays on.
    SceneObject& root = SceneObject::create("root");
    SceneObject& a = SceneObject::create("a", &root);
    SceneObject& b = SceneObject::create("b", &root);
    SceneObject& a1 = SceneObject::create("a1", &a);
    Host& hr = root.addComponent<Host>();
    Host& ha1 = a1.addComponent<Host>();
    Host& hb = b.addComponent<Host>();
    Probe& pa = a.addComponent<Probe>(journal, "pa");
    SceneObject& other = SceneObject::create("other");
    Host& ho = other.addComponent<Host>();
    a.setActive(false);

    EXPECT_THAT(root.getComponentsInChildren<Host>(), ElementsAre(&hr, &hb));
    EXPECT_THAT(root.getComponentsInChildren<Host>(true), ElementsAre(&hr, &ha1, &hb)); // depth first
    EXPECT_THAT(root.getComponentsInChildren<Component>(true), ElementsAre(&hr, &pa, &ha1, &hb));
    EXPECT_EQ(a1.getComponentInParent<Probe>(), &pa);
    // The upward search begins at the object itself, so a1 yields its own Host and not the one on
    // root.
    EXPECT_EQ(a1.getComponentInParent<Host>(), &ha1);
    EXPECT_EQ(root.getComponentInChildren<Probe>(), nullptr); // only under the inactive child
    EXPECT_EQ(root.getComponentInChildren<Probe>(true), &pa);

    // The defaults differ: componentsOfType() includes inactive objects unless passed false, while
    // componentOfType() leaves them out unless passed true.
    EXPECT_THAT(scene().componentsOfType<Host>(), ElementsAre(&hr, &ha1, &hb, &ho));
    EXPECT_THAT(scene().componentsOfType<Host>(false), ElementsAre(&hr, &hb, &ho));
    EXPECT_EQ(scene().componentOfType<Probe>(), nullptr);
    EXPECT_EQ(scene().componentOfType<Probe>(true), &pa);

    // Destroys the component alone; its object b stays in the tree.
    destroy(hb);
    EXPECT_THAT(scene().componentsOfType<Host>(), ElementsAre(&hr, &ha1, &ho));
    EXPECT_EQ(root.getComponent<Probe>(), nullptr);
    EXPECT_EQ(&root.getOrAddComponent<Host>(), &hr);
}

TEST_F(HierarchyTest, SiblingOrderCanBeChanged) {
    SceneObject& parent = SceneObject::create("p");
    SceneObject& a = SceneObject::create("a", &parent);
    SceneObject& b = SceneObject::create("b", &parent);
    SceneObject& c = SceneObject::create("c", &parent);
    EXPECT_EQ(b.siblingIndex(), 1);

    c.setAsFirstSibling();
    EXPECT_THAT(childNames(parent), ElementsAre("c", "a", "b"));
    c.setAsLastSibling();
    EXPECT_THAT(childNames(parent), ElementsAre("a", "b", "c"));
    // The index is the place after the move: taking a out of a, b, c leaves b, c, and putting it
    // at 1 gives b, a, c.
    a.siblingIndex(1);
    EXPECT_THAT(childNames(parent), ElementsAre("b", "a", "c"));
    a.siblingIndex(99); // clamped
    EXPECT_THAT(childNames(parent), ElementsAre("b", "c", "a"));
    // Negative values clamp to the front, just as 99 went to the back.
    a.siblingIndex(-5);
    EXPECT_THAT(childNames(parent), ElementsAre("a", "b", "c"));
    // Reading is strict where moving is lenient: with three children the valid indices are 0 to 2,
    // and 3 throws.
    EXPECT_THROW(parent.child(3), std::out_of_range);

    SceneObject& r2 = SceneObject::create("r2");
    r2.setAsFirstSibling(); // among the scene's roots
    EXPECT_EQ(r2.siblingIndex(), 0);
    EXPECT_EQ(&scene().root(0), &r2);
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPlacementUnlessToldNot) {
    SceneObject& parent = SceneObject::create("parent");
    parent.transform().localPosition({10, 0, 0});
    parent.transform().localEulerAngles({0, 0, 90});
    // The scale is equal on x and y, so turning a child about z under this parent brings in no
    // shear and its world scale can stay exactly 1.
    parent.transform().localScale({2, 2, 1});

    SceneObject& kept = SceneObject::create("kept");
    kept.transform().localPosition({11, 2, 0});
    kept.transform().localEulerAngles({0, 0, 30});
    kept.setParent(&parent);
    expectNear(kept.transform().position(), {11, 2, 0});
    expectNear(kept.transform().eulerAngles(), {0, 0, 30});
    expectNear(kept.transform().lossyScale(), {1, 1, 1});
    // The world offset from the parent is (11, 2) - (10, 0) = (1, 2); turning it by -90 degrees
    // gives (2, -1), and dividing by the scale of 2 gives (1, -0.5).
    expectNear(kept.transform().localPosition(), {1, -0.5f, 0}); // rotated by -90, halved

    SceneObject& local = SceneObject::create("local");
    local.transform().localPosition({1, 0, 0});
    // With false the local values are kept and the world placement changes instead: (1, 0) scales
    // to (2, 0), turns to (0, 2) and lands at (10, 2).
    local.setParent(&parent, false);
    expectNear(local.transform().localPosition(), {1, 0, 0});
    expectNear(local.transform().position(), {10, 2, 0});

    kept.setParent(nullptr);
    expectNear(kept.transform().position(), {11, 2, 0});
    EXPECT_EQ(kept.parent(), nullptr);
    // An object that leaves its parent joins the scene's roots at the end.
    EXPECT_EQ(kept.siblingIndex(), int(scene().rootCount()) - 1);
}

TEST_F(HierarchyTest, AnObjectCannotBecomeItsOwnDescendant) {
    SceneObject& a = SceneObject::create("a");
    SceneObject& b = SceneObject::create("b", &a);
    // A cycle would cut the pair off from the roots and make walks up the parents endless. The
    // refused calls leave the tree as it was, which the last line checks.
    EXPECT_THROW(a.setParent(&b), std::logic_error);
    EXPECT_THROW(a.setParent(&a), std::logic_error);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(HierarchyTest, FindByNameAndPath) {
    SceneObject& ui = SceneObject::create("UI");
    SceneObject& panel = SceneObject::create("Panel", &ui);
    SceneObject& button = SceneObject::create("Button", &panel);
    SceneObject& hidden = SceneObject::create("Hidden", &ui);
    hidden.setActive(false);

    // A bare name is found at any depth here, while a name with slashes is followed step by step
    // from a root. findChild() takes its path relative to the object it is called on.
    EXPECT_EQ(SceneObject::find("Button"), &button);
    EXPECT_EQ(SceneObject::find("UI/Panel/Button"), &button);
    EXPECT_EQ(ui.findChild("Panel/Button"), &button);
    // find() passes over inactive objects; findIncludingInactive() is the way to reach them.
    EXPECT_EQ(SceneObject::find("Hidden"), nullptr);
    EXPECT_EQ(scene().findIncludingInactive("Hidden"), &hidden);
    EXPECT_EQ(SceneObject::find("Nope"), nullptr);
    EXPECT_EQ(ui.findChild("Panel/Nope"), nullptr);
}

TEST_F(HierarchyTest, LocalToWorldComposesTheParentChain) {
    SceneObject& parent = SceneObject::create("parent");
    parent.transform().localPosition({5, 5, 0});
    parent.transform().localEulerAngles({0, 0, 90});
    SceneObject& child = SceneObject::create("child", &parent);
    child.transform().localPosition({1, 0, 0});
    // The parent's 90 degree turn takes (1, 0) to (0, 1), so the child sits at (5, 6). The child
    // inherits the turn, so its own point (1, 0) lies one further up, at (5, 7).
    expectNear(child.transform().position(), {5, 6, 0});
    expectNear(child.transform().transformPoint({1, 0, 0}), {5, 7, 0});
    expectNear(child.transform().inverseTransformPoint({5, 7, 0}), {1, 0, 0});
    // Setting a world position has to go back through the parent: the local value becomes (-5, 5),
    // which turns into (-5, -5) and cancels the parent's offset.
    child.transform().position({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, 0});
}

TEST_F(HierarchyTest, CannotBuildOnAnObjectBeingDestroyed) {
    // Hooks of a dying object must not leave live pieces behind under it.
    class Builder : public Component {
    public:
        // A live object outside the dying tree, used to try moves in both directions.
        SceneObject* bystander = nullptr;

    protected:
        void onDestroy() override {
            EXPECT_THROW(sceneObject().addComponent<Host>(), std::logic_error);
            EXPECT_THROW(SceneObject::create("late child", &sceneObject()), std::logic_error);
            EXPECT_THROW(bystander->setParent(&sceneObject()), std::logic_error);
            // The child is still attached while its parent's onDestroy runs, but it is doomed too
            // and may not be moved out to a live object.
            EXPECT_THROW(sceneObject().child(0).setParent(bystander), std::logic_error);
        }
    };
    SceneObject& o = SceneObject::create("o");
    // Needed by the hook, which reaches for child(0).
    SceneObject::create("kid", &o);
    o.addComponent<Builder>().bystander = &SceneObject::create("bystander");
    destroy(o);
    // Builder was the one component here, so a Host that had slipped in during the hook would be
    // counted.
    EXPECT_EQ(engine.componentCount(), 0u);
}

TEST_F(HierarchyTest, DestroyingAnAncestorFromAChildsHookIsSafe) {
    class KillsParent : public Component {
    protected:
        // Climbs to the topmost object and destroys it while the destruction of mid, further down
        // the same tree, is still in progress.
        void onDestroy() override {
            SceneObject* top = &sceneObject();
            while (top->parent()) top = top->parent();
            destroyImmediate(*top);
        }
    };
    SceneObject& root = SceneObject::create("root");
    SceneObject& mid = SceneObject::create("mid", &root);
    SceneObject& leaf = SceneObject::create("leaf", &mid);
    leaf.addComponent<KillsParent>();
    mid.addComponent<Probe>(journal, "M");
    Ref<SceneObject> rootRef(root);
    // Starts at mid and reaches leaf, whose hook then destroys root above them both. The nested
    // call has to cope with objects already being torn down, and in the end nothing may be left.
    destroyImmediate(mid);
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(engine.componentCount(), 0u);
}

} // namespace
