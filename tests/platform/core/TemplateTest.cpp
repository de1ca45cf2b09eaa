/*
 * Checks that instantiating a template runs its builder first and wakes the finished subtree
 * afterwards. The fixture's builder makes a root with one child, and probes on both write to a
 * shared journal whose order the tests compare. Other cases cover placement under a parent or at a
 * world position, a root left inactive, and builders that are missing or throw.
 */
#include "CoreFixture.h"

#include "core/Scene.h"
#include "core/Template.h"

using namespace platform;
using namespace coretest;

namespace {
class TemplateTest : public EngineTest {
protected:
    // The builder captures this fixture and its journal, so a returned template must not be
    // instantiated after the test ends.
    Template card() {
        return Template("Card", [this](SceneObject& root) {
            root.transform().localPosition({1, 0, 0});
            root.addComponent<Probe>(journal, "root");
            auto& face = SceneObject::create("Face", &root);
            face.addComponent<Probe>(journal, "face");
        });
    }
};
} // namespace

TEST_F(TemplateTest, WakesTheWholeSubtreeOnlyOnceItIsBuilt) {
    auto& parent = SceneObject::create("Table");
    parent.transform().position({10, 0, 0});
    SceneObject& made = card().instantiate(&parent);

    // Both awoke after the builder had made both; the face exists when the root wakes.
    EXPECT_EQ(takeJournal(), (Journal{"root.awake", "root.onEnable", "face.awake", "face.onEnable"}));
    EXPECT_EQ(made.parent(), &parent);
    EXPECT_EQ(made.name(), "Card");
    EXPECT_EQ(made.transform().localPosition(), (Vec3{1, 0, 0})); // local placement kept
    // The parent's 10 plus the builder's local 1 gives 11 on x.
    EXPECT_EQ(made.transform().position(), (Vec3{11, 0, 0}));
    ASSERT_NE(made.findChild("Face"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene().find("(template holder)"), nullptr);

    stepFrames(1);
    // Start waits for the first frame, and each phase covers both objects before the next phase
    // begins.
    EXPECT_EQ(takeJournal(), (Journal{"root.start", "face.start", "root.update", "face.update", "root.lateUpdate",
                                      "face.lateUpdate"}));
}

TEST_F(TemplateTest, InstantiatesAtAWorldPositionAsARoot) {
    SceneObject& made = card().instantiate(Vec3{3, 4, 0});
    EXPECT_EQ(made.parent(), nullptr);
    EXPECT_EQ(made.scene(), &engine.scenes().activeScene());
    EXPECT_EQ(made.transform().position(), (Vec3{3, 4, 0}));
    SceneObject& second = card().instantiate(Vec3{0, 0, 0});
    EXPECT_NE(&made, &second); // each call makes a new subtree
}

// An inactive root gets no awake during instantiation; the first activation delivers awake and
// onEnable together.
TEST_F(TemplateTest, KeepsARootTheBuilderLeftInactive) {
    Template hidden("Hidden", [this](SceneObject& root) {
        root.addComponent<Probe>(journal, "hidden");
        root.setActive(false);
    });
    SceneObject& made = hidden.instantiate();
    EXPECT_FALSE(made.activeSelf());
    EXPECT_TRUE(takeJournal().empty());
    made.setActive(true);
    EXPECT_EQ(takeJournal(), (Journal{"hidden.awake", "hidden.onEnable"}));
}

TEST_F(TemplateTest, AnEmptyTemplateOrAFailingBuilderLeavesNothingBehind) {
    EXPECT_THROW(Template().instantiate(), std::logic_error);
    Template broken("Broken", [](SceneObject&) { throw std::runtime_error("bad template"); });
    // The builder's own exception reaches the caller, and the half-built root must not stay in the
    // scene.
    EXPECT_THROW(broken.instantiate(), std::runtime_error);
    EXPECT_EQ(engine.scenes().activeScene().rootCount(), 0u);
}
