// Field values land on the components: placement, styles from the theme, widgets' parts,
// add-ons, references by path; a value left out keeps its default.

#include "LayoutFixture.h"

#include "gfx/LineRenderer.h"
#include "gfx/ParticleSystem.h"
#include "gfx/SortingLayers.h"
#include "gfx/SpriteRenderer.h"
#include "media/VideoDisplay.h"
#include "media/VideoPlayer.h"
#include "physics/CircleCollider2D.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Slider.h"

#include <functional>

namespace {

using namespace layouttest;

// One row of the table: a layout's JSON, the object to look up in the built result, and the checks
// to run on it.
struct FieldCase {
    const char* what;
    // Owns its text because inCanvas and inWorld return temporary strings; the plain pointers
    // beside it refer to literals, which last for the whole program.
    std::string layout;
    // Counted from the built root, whose own name is not part of the path.
    const char* path;
    std::function<void(SceneObject&)> expect;
};

// Follows the pointer unchecked, so it is only for objects of UI kinds, which have a
// RectTransform.
RectTransform& rt(SceneObject& o) {
    return *o.getComponent<RectTransform>();
}
// For widgets that keep their label in a "Text" child, such as a button. An object of kind "label"
// carries the Label itself and would give a null child here.
Label& labelOf(SceneObject& o) {
    return *o.findChild("Text")->getComponent<Label>();
}

// The table is built on the first call and kept, so the returned reference stays valid for the
// rest of the run.
const std::vector<FieldCase>& fieldCases() {
    static const std::vector<FieldCase> cases{
        {"a button's position, size, text and colour",
         inCanvas(
             R"({"kind": "button", "name": "Play", "text": "Începe", "position": [10, -20], "size": [120, 64],
                      "color": "#FF000080", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]})"),
         "Play",
         [](SceneObject& o) {
             EXPECT_EQ(labelOf(o).text(), "Începe");
             EXPECT_EQ(rt(o).anchoredPosition(), (Vec2{10, -20}));
             EXPECT_EQ(rt(o).sizeDelta(), (Vec2{120, 64}));
             EXPECT_EQ(rt(o).anchorMin(), (Vec2{0, 1}));
             EXPECT_EQ(rt(o).pivot(), (Vec2{0, 1}));
             // The fourth pair of digits is the alpha: 0x80 is 128.
             EXPECT_EQ(o.getComponent<Image>()->color(), Color::fromBytes(255, 0, 0, 128));
         }},
        {"a theme style under the object's own fields",
         inCanvas(R"({"kind": "button", "style": "Primary", "fontSize": 30})"), "Button",
         [](SceneObject& o) {
             // "Primary" is both a style and a colour in the test theme. The style's colour field
             // names the colour, which resolves to #42618C.
             EXPECT_EQ(o.getComponent<Image>()->color(), Color::fromBytes(0x42, 0x61, 0x8C));
             EXPECT_EQ(labelOf(o).color(), Color::fromBytes(255, 255, 0));
             // The style asks for "Body", which the theme sets to 24, so 30 can only have come
             // from the object.
             EXPECT_EQ(labelOf(o).fontSize(), 30); // the object's own value wins
             EXPECT_EQ(labelOf(o).font()->name().find("Bold") != std::string::npos, true);
         }},
        {"theme text sizes, colours by name and as numbers",
         inCanvas(
             R"({"kind": "label", "fontSize": "Question", "color": "Accent", "outlineColor": [0, 0, 1]})"),
         "Text",
         [](SceneObject& o) {
             auto& l = *o.getComponent<Label>();
             // The theme's text size "Question" stands for 28.
             EXPECT_EQ(l.fontSize(), 28);
             EXPECT_EQ(l.color(), Color(1, 0.5f, 0, 1));
             // Three numbers are enough for a colour; the alpha left out becomes 1.
             EXPECT_EQ(l.outlineColor(), Color(0, 0, 1, 1));
             EXPECT_EQ(l.alignment(), TextAnchor::UpperLeft); // left out: the default
         }},
        {"stretch with insets", inCanvas(R"({"kind": "rect", "stretch": {"left": 5, "top": 7}})"), "Rect",
         [](SceneObject& o) {
             EXPECT_EQ(rt(o).anchorMin(), (Vec2{0, 0}));
             EXPECT_EQ(rt(o).anchorMax(), (Vec2{1, 1}));
             // With the anchors at the parent's corners, sizeDelta is the difference from the
             // parent's size. Left 5 and right 0 give -5 across, top 7 and bottom 0 give -7 down.
             EXPECT_EQ(rt(o).sizeDelta(), (Vec2{-5, -7}));
         }},
        {"a nine-slice picture",
         inCanvas(
             R"({"kind": "image", "picture": "Gallery/flower", "border": 12, "pixelsPerUnit": 50, "fillCenter": false})"),
         "Image",
         [](SceneObject& o) {
             auto& image = *o.getComponent<Image>();
             ASSERT_NE(image.sprite(), nullptr);
             // A single number for the border is used for all four sides.
             EXPECT_EQ(image.sprite()->border(), (Sprite::Border{12, 12, 12, 12}));
             EXPECT_EQ(image.sprite()->pixelsPerUnit(), 50);
             EXPECT_FALSE(image.fillCenter);
         }},
        {"add-ons of a UI object", inCanvas(R"({"kind": "image", "name": "Panel",
                      "components": [{"kind": "verticalLayout", "spacing": 5, "padding": {"left": 8, "bottom": 2},
                                      "childForceExpandHeight": false},
                                     {"kind": "layoutElement", "preferredHeight": 26}]})"),
         "Panel",
         [](SceneObject& o) {
             auto& g = *o.getComponent<VerticalLayoutGroup>();
             EXPECT_EQ(g.spacing, 5);
             EXPECT_EQ(g.padding.left, 8);
             EXPECT_EQ(g.padding.bottom, 2);
             // The JSON gives only left and bottom, so the sides left out must remain 0.
             EXPECT_EQ(g.padding.right, 0);
             EXPECT_FALSE(g.childForceExpandHeight);
             EXPECT_EQ(o.getComponent<LayoutElement>()->preferredHeightValue, 26);
             EXPECT_EQ(o.getComponent<LayoutElement>()->preferredWidthValue, -1);
         }},
        {"a scroll view's children in its content",
         inCanvas(
             R"({"kind": "scrollView", "name": "List", "spacing": 2, "children": [{"kind": "label", "name": "Row"}]})"),
         "List/Viewport/Content/Row",
         [](SceneObject& o) {
             EXPECT_NE(o.getComponent<Label>(), nullptr);
             // "spacing" is written on the scroll view but lands on the layout group of its
             // Content object, the parent of the row.
             EXPECT_EQ(o.parent()->getComponent<VerticalLayoutGroup>()->spacing, 2);
         }},
        {"a slider's range before its value",
         inCanvas(
             R"({"kind": "slider", "value": 7, "maxValue": 10, "wholeNumbers": true, "fillColor": "#00FF00"})"),
         "Slider",
         [](SceneObject& o) {
             // The JSON puts the value ahead of the maximum on purpose. A slider's maximum is 1 by
             // default, so a value applied first would be limited to 1 and never reach 7.
             EXPECT_EQ(o.getComponent<Slider>()->value(), 7);
             EXPECT_EQ(o.findChild("Fill Area/Fill")->getComponent<Image>()->color(),
                       Color::fromBytes(0, 255, 0));
         }},
        {"world placement and a grayscale sprite",
         inWorld(
             R"({"kind": "sprite", "name": "Flower", "picture": "Gallery/flower", "position": [1, 2], "rotation": 30,
                     "scale": [2, 3], "sortingOrder": 4, "material": "Sprites/KIVGrayScale", "effectAmount": 0.5,
                     "components": [{"kind": "circleCollider", "radius": 0.25, "isTrigger": true}]})"),
         "Flower",
         [](SceneObject& o) {
             // Two numbers are accepted for a position, with z left at 0; the scale below likewise
             // keeps 1 for z.
             EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 0}));
             EXPECT_EQ(o.transform().localEulerAngles().z, 30);
             EXPECT_EQ(o.transform().localScale(), (Vec3{2, 3, 1}));
             auto& r = *o.getComponent<SpriteRenderer>();
             EXPECT_EQ(r.sortingOrder(), 4);
             ASSERT_NE(r.sharedMaterial(), nullptr);
             // The "effectAmount" field becomes a float property of the material. Exact comparison
             // works here because 0.5 and 0.25 have exact binary forms.
             EXPECT_EQ(r.sharedMaterial()->getFloat("_EffectAmount"), 0.5f);
             EXPECT_EQ(o.getComponent<CircleCollider2D>()->radius(), 0.25f);
             EXPECT_TRUE(o.getComponent<CircleCollider2D>()->isTrigger());
         }},
        {"a line and particles", inWorld(R"({"kind": "line", "points": [[0, 0], [1, 2, 3]], "width": 0.5,
                     "children": [{"kind": "particles", "seed": 9, "gravity": [0, -1], "looping": false}]})"),
         "Line",
         [](SceneObject& o) {
             auto& l = *o.getComponent<LineRenderer>();
             // Ends the case before getPosition(1) could ask for a point that is not there.
             ASSERT_EQ(l.positionCount(), 2);
             // Points may mix two and three numbers in one list; this one has its own z.
             EXPECT_EQ(l.getPosition(1), (Vec3{1, 2, 3}));
             EXPECT_EQ(l.startWidth(), 0.5f);
             auto& s = o.findChild("Particles")->getComponent<ParticleSystem>()->settings();
             EXPECT_EQ(s.seed, 9u);
             EXPECT_EQ(s.gravity, (Vec2{0, -1}));
             EXPECT_FALSE(s.looping);
         }},
        {"a video display bound to its player by path",
         R"({"children": [{"name": "Movie", "components": [{"kind": "videoPlayer", "volume": 0.5}]},
                          {"kind": "canvas", "children": [{"kind": "videoDisplay", "player": "Movie"}]}]})",
         "Canvas/VideoDisplay",
         [](SceneObject& o) {
             // The player's path is counted from the layout's root and not from the display:
             // "Movie" stands beside the canvas, not under it.
             VideoPlayer* p = o.getComponent<VideoDisplay>()->player();
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->sceneObject().name(), "Movie");
             EXPECT_EQ(p->volume(), 0.5f);
         }},
        {"an inactive object with a tag",
         inWorld(R"({"kind": "object", "name": "Hidden", "active": false, "tag": "Secret"})"), "Hidden",
         [](SceneObject& o) {
             // Reaching this line also shows that findChild finds inactive objects.
             EXPECT_FALSE(o.activeSelf());
             EXPECT_EQ(o.tag(), "Secret");
         }},
    };
    return cases;
}

using LayoutFields = LayoutFixture;

// Every case is written to the same layout "F", so the loop depends on a changed file being read
// again at the next load.
TEST_F(LayoutFields, LandOnTheComponents) {
    for (const FieldCase& c : fieldCases()) {
        SCOPED_TRACE(c.what);
        write("F", c.layout);
        EXPECT_EQ(texts(check("F")), "");
        // Drops whatever was logged up to here, including by earlier cases, so the count below
        // covers this build alone.
        h->clearLogs();
        SceneObject& root = build("F");
        EXPECT_EQ(h->countLogs(LogKind::Error), 0);
        SceneObject* o = root.findChild(c.path);
        // A failure here ends the whole loop, whereas an ASSERT inside a case's own checks only
        // leaves that function and the next case still runs.
        ASSERT_NE(o, nullptr) << c.path;
        c.expect(*o);
    }
}

TEST_F(LayoutFields, TheRootIsNamedAfterTheLayoutAndAddsItsSortingLayers) {
    write(
        "Menus/Main",
        R"({"sortingLayers": ["Back", "Front"], "children": [{"kind": "sprite", "sortingLayer": "Front"}]})");
    SceneObject& root = build("Menus/Main");
    // Only the last part of the layout's name is used; the folder is dropped.
    EXPECT_EQ(root.name(), "Main");
    // Layers rank in the order the file lists them, so "Back" comes below "Front".
    EXPECT_GT(SortingLayers::rank("Front"), SortingLayers::rank("Back"));
    EXPECT_EQ(h->countLogs(LogKind::Warning), 0);
}

TEST_F(LayoutFields, AChangedFileIsReadAgainWithoutARebuild) {
    write("Menu", inCanvas(R"({"kind": "button", "name": "Play", "text": "Joacă", "position": [0, 0]})"));
    // Needed so that the old content has been loaded once; without it the second build would be a
    // first read and prove nothing about a changed file.
    build("Menu");
    write(
        "Menu",
        inCanvas(
            R"({"kind": "button", "name": "Play", "text": "Start", "position": [300, 40], "color": "#00FF00"})"));
    SceneObject& again = build("Menu");
    // Looked up through the new root, because the first build's objects were never destroyed and
    // also hold a "Play".
    SceneObject& play = *again.findChild("Play");
    EXPECT_EQ(labelOf(play).text(), "Start");
    EXPECT_EQ(rt(play).anchoredPosition(), (Vec2{300, 40}));
    EXPECT_EQ(play.getComponent<Image>()->color(), Color::fromBytes(0, 255, 0));
}

} // namespace
