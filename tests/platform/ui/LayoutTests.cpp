/*
 * Builds small UI trees under the fixture's canvas and compares the resulting rectangles, in
 * screen pixels from the lower-left corner, with values worked out by hand. The expected numbers
 * rest on a 1280 x 720 screen at canvas scale 1, except where a test changes the scaler. Tests of
 * plain rectangles read the result straight after setting it, whereas tests with layout groups
 * must first call updateLayout on the canvas, since that pass places and sizes the children. Scale
 * factors are also checked on a bare CanvasScaler, with no canvas at all.
 */
#include "UiTestSupport.h"

#include "ui/CanvasScaler.h"
#include "ui/ContentSizeFitter.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"

using namespace platform;
using uitest::expectRect;
using Layout = uitest::UiFixture;

namespace {

// One placement: the inputs for a RectTransform directly under the canvas root, and the pixel
// rectangle they must give as x, y, width, height.
struct AnchorCase {
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect expected;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in ::testing::Test a
// second time, next to the one inherited through UiFixture.
class Anchors : public uitest::UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceTheRectangleInScreenPixels) {
    const AnchorCase& c = GetParam();
    RectTransform& rt = ui::createRect(root(), "r");
    rt.anchors(c.anchorMin, c.anchorMax);
    rt.pivot(c.pivot);
    rt.anchoredPosition(c.anchored);
    rt.sizeDelta(c.sizeDelta);
    expectRect(rt.screenRect(), c.expected);
}

// Size is the anchor span plus sizeDelta, and the pivot point lands at the anchor plus the
// anchored position. For the top strip: width 1280 - 20 = 1260, so x = 640 - 630 = 10, and y = 720
// - 40 = 680.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        // centred default
        AnchorCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        // lower-left corner, pivot at the lower-left
        AnchorCase{{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        // upper-right corner with the pivot there too
        AnchorCase{{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {1175, 665, 100, 50}},
        // stretched over the width, 40 high at the top
        AnchorCase{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 40}, {10, 680, 1260, 40}},
        // stretched over everything with a negative size delta (inset)
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {50, 50, 1180, 620}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Layout, NestedRectanglesFollowTheirParentAndScale) {
    RectTransform& parent = place(ui::createRect(root(), "p"), {100, 100}, {400, 200});
    RectTransform& child = ui::createRect(parent.sceneObject(), "c");
    // The insets go left, bottom, right, top: width 400 - 10 - 30 = 360 and height 200 - 20 - 40 =
    // 140. Four different values reveal any swapped sides.
    child.stretch(10, 20, 30, 40);
    expectRect(child.screenRect(), {110, 120, 360, 140});
    // Scaling doubles the child's offsets as well as its size: x = 100 + 2 * 10 = 120, y = 100 + 2
    // * 20 = 140.
    parent.transform().localScale({2, 2, 1});
    // The parent grows about its pivot (its lower-left corner here).
    expectRect(child.screenRect(), {120, 140, 720, 280});
}

TEST_F(Layout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& rt = place(ui::createRect(root(), "r"), {10, 10}, {50, 50});
    // The sync comes before the read, so that the 50 units are added to a local position that
    // agrees with the anchored one; y then goes from 10 to 60.
    rt.syncLocalPosition();
    Vec3 lp = rt.transform().localPosition();
    rt.transform().localPosition(lp + Vec3{0, 50, 0});
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{10, 60}));
    expectRect(rt.screenRect(), {10, 60, 50, 50});
}

TEST(CanvasScaler, ScalesWithTheScreenBetweenWidthAndHeight) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1024, 720};
    // At 0 only the width ratio counts, 2048 / 1024 = 2; at 1 only the height ratio, 720 / 720 =
    // 1.
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.factorFor({2048, 720}), 2.0f);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.factorFor({2048, 720}), 1.0f);
    s.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s.factorFor({2048, 1440}), 2.0f, 1e-5);
    // The ratios 2 and 0.5 must blend as a geometric mean, sqrt(2 * 0.5) = 1; a plain average
    // would give 1.25.
    EXPECT_NEAR(s.factorFor({2048, 360}), 1.0f, 1e-5); // 2x wide, half high: the blend cancels
    s.uiScaleMode = ScaleMode::ConstantPixelSize;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.factorFor({100, 100}), 1.5f);
}

TEST_F(Layout, CanvasScaleFactorMapsCanvasUnitsToPixels) {
    auto& scaler = *root().getComponent<CanvasScaler>();
    // Both ratios are 2 (1280 / 640 and 720 / 360), so the result does not depend on how the
    // scaler weighs width against height. The factor is read after a layout pass.
    scaler.referenceResolution = {640, 360};
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    RectTransform& rt = place(ui::createRect(root(), "r"), {10, 10}, {100, 50});
    expectRect(rt.screenRect(), {20, 20, 200, 100});
}

// Adds a child whose wishes come from a LayoutElement; its own 10 x 10 size gives way when the
// group controls sizes. With the default flexW of -1 it claims no spare width, while a positive
// value takes a share.
SceneObject& item(SceneObject& parent, float prefW, float prefH, float flexW = -1) {
    RectTransform& rt = ui::createRect(parent, "item", {10, 10});
    auto& le = rt.sceneObject().addComponent<LayoutElement>();
    le.preferredWidthValue = prefW;
    le.preferredHeightValue = prefH;
    le.flexibleWidthValue = flexW;
    return rt.sceneObject();
}

TEST_F(Layout, HorizontalGroupPlacesChildrenWithPaddingSpacingAndFlexibleWidth) {
    RectTransform& g = place(ui::createRect(root(), "g"), {0, 0}, {500, 100});
    auto& h = g.sceneObject().addComponent<HorizontalLayoutGroup>();
    // The order is left, right, then the two vertical sides: children start at x = 5 and lose 20
    // of the height.
    h.padding = {5, 5, 10, 10};
    h.spacing = 10;
    h.childForceExpandWidth = false;
    // Stretches the children from their preferred 30 to the full inner height, 100 - 20 = 80.
    h.childForceExpandHeight = true;
    SceneObject& a = item(g.sceneObject(), 100, 30);
    SceneObject& b = item(g.sceneObject(), 100, 30, 1); // takes what is left
    SceneObject& c = item(g.sceneObject(), 50, 30);
    canvas->updateLayout();
    // Free width: 500 - 10 (padding) - 20 (spacing) - 250 = 220, all to b.
    expectRect(rectTransformOf(a).screenRect(), {5, 10, 100, 80});
    // x = 5 + 100 + 10 = 115 and width 100 + 220 = 320, which puts c at 115 + 320 + 10 = 445,
    // ending at the right padding.
    expectRect(rectTransformOf(b).screenRect(), {115, 10, 320, 80});
    expectRect(rectTransformOf(c).screenRect(), {445, 10, 50, 80});
    // The preferred width leaves out the free 220 given to b.
    EXPECT_FLOAT_EQ(h.preferredWidth(), 10 + 20 + 250);
}

TEST_F(Layout, VerticalGroupAlignsChildrenItDoesNotSize) {
    RectTransform& g = place(ui::createRect(root(), "g"), {0, 0}, {300, 300});
    auto& v = g.sceneObject().addComponent<VerticalLayoutGroup>();
    // With control and expansion off, the children keep the sizes they were created with and the
    // group only positions them.
    v.childControlWidth = v.childControlHeight = false;
    v.childForceExpandWidth = v.childForceExpandHeight = false;
    v.spacing = 10;
    v.childAlignment = TextAnchor::LowerRight;
    RectTransform& a = ui::createRect(g.sceneObject(), "a", {100, 50});
    RectTransform& b = ui::createRect(g.sceneObject(), "b", {60, 40});
    canvas->updateLayout();
    // Content height 100 sits at the bottom; each child at the right edge.
    expectRect(a.screenRect(), {200, 50, 100, 50});
    // The first child is the upper one: b fills 0 to 40, the gap 40 to 50, and a 50 to 100.
    expectRect(b.screenRect(), {240, 0, 60, 40});
}

TEST_F(Layout, GridWithFixedColumnsFillsRowsFromTheUpperLeft) {
    RectTransform& g = place(ui::createRect(root(), "g"), {0, 0}, {1400, 400});
    auto& grid = g.sceneObject().addComponent<GridLayoutGroup>();
    grid.cellSize = {700, 100};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    // The columns fill the width exactly, 2 * 700 = 1400, so centring shows only vertically. It
    // moves the block as a whole: the lone third cell stays in the left column.
    grid.childAlignment = TextAnchor::MiddleCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i)
        cells.push_back(&ui::createRect(g.sceneObject(), "c", {1, 1}));
    canvas->updateLayout();
    // Two rows of 100 centred in 400: the first row's top at 300.
    expectRect(cells[0]->screenRect(), {0, 200, 700, 100});
    expectRect(cells[1]->screenRect(), {700, 200, 700, 100});
    expectRect(cells[2]->screenRect(), {0, 100, 700, 100});
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 200);
}

TEST_F(Layout, ContentSizeFitterFollowsItsLayoutGroup) {
    RectTransform& content = place(ui::createRect(root(), "content"), {0, 0}, {200, 10});
    // Replaces the lower-left placement with a top-left one. The position is set again afterwards,
    // because it is measured from the anchors to the pivot.
    content.anchors({0, 1}, {0, 1});
    content.pivot({0, 1});
    content.anchoredPosition({0, 0});
    auto& v = content.sceneObject().addComponent<VerticalLayoutGroup>();
    v.padding = {0, 0, 4, 6};
    v.spacing = 5;
    v.childForceExpandHeight = false;
    // Only the height is fitted; the width stays at 200. The fitter reads the group's preferred
    // height: padding 10, three items of 30 and two gaps of 5.
    content.sceneObject().addComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        item(content.sceneObject(), 50, 30);
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(content.rect().height, 4 + 6 + 90 + 10);
    // Pinned at the top of the screen, it grows downwards.
    expectRect(content.screenRect(), {0, 720 - 110, 200, 110});
}

TEST_F(Layout, InactiveAndIgnoringChildrenTakeNoPlace) {
    RectTransform& g = place(ui::createRect(root(), "g"), {0, 0}, {300, 100});
    auto& h = g.sceneObject().addComponent<HorizontalLayoutGroup>();
    h.childForceExpandWidth = false;
    SceneObject& a = item(g.sceneObject(), 100, 10);
    SceneObject& hidden = item(g.sceneObject(), 100, 10);
    hidden.setActive(false);
    SceneObject& ignored = item(g.sceneObject(), 100, 10);
    // Set before the layout pass, like the inactive flag, so one pass sees both exclusions.
    ignored.getComponent<LayoutElement>()->ignoreLayout = true;
    SceneObject& b = item(g.sceneObject(), 100, 10);
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(rectTransformOf(a).screenRect().x, 0);
    // b follows a directly; if either of the two between them counted, it would start at 200 or
    // beyond.
    EXPECT_FLOAT_EQ(rectTransformOf(b).screenRect().x, 100);
}

} // namespace
