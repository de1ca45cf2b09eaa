// The table of kinds: each kind builds its components with the documented defaults, and the
// format's README documents every kind and every field the loader reads.

#include "LayoutFixture.h"

#include "gfx/Camera.h"
#include "gfx/LineRenderer.h"
#include "gfx/ParticleSystem.h"
#include "gfx/SpriteMask.h"
#include "gfx/SpriteRenderer.h"
#include "layout/internal/Kinds.h"
#include "media/AudioSource.h"
#include "media/VideoDisplay.h"
#include "media/VideoPlayer.h"
#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/ContentSizeFitter.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Slider.h"
#include "ui/TextMesh.h"
#include "ui/Toggle.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

using namespace layouttest;
namespace li = layout_internal;

// One row for an object kind. The layout made from it gives nothing but the kind, so the checks
// see pure defaults.
struct KindCase {
    const char* kind;
    // Chooses the root around the object: a canvas when true, a plain world root when false.
    bool ui;
    const char* path; // where the default name puts it
    std::function<void(SceneObject&)> expect;
};

// Needs an object with a RectTransform; the pointer is followed unchecked, so world kinds must not
// be passed.
Vec2 sizeOf(SceneObject& o) {
    return o.getComponent<RectTransform>()->sizeDelta();
}

// Default names are not always the kind's own: a camera becomes "Main Camera" and a label "Text".
// A new object kind needs a row here, or the coverage test further down fails.
const std::vector<KindCase>& objectKindCases() {
    static const std::vector<KindCase> cases{
        {"object", false, "Object", [](SceneObject& o) { EXPECT_EQ(o.componentCount(), 0u); }},
        {"camera", false, "Main Camera",
         [](SceneObject& o) {
             // A failed ASSERT returns from this function, which keeps the lines below from using
             // a null pointer. The other rows rely on the same order.
             ASSERT_NE(o.getComponent<Camera>(), nullptr);
             EXPECT_EQ(o.tag(), "MainCamera");
             EXPECT_EQ(o.transform().localPosition().z, -10);
             EXPECT_EQ(o.getComponent<Camera>()->orthographicSize(), 5);
         }},
        {"canvas", true, "Canvas",
         [](SceneObject& o) {
             // This canvas sits inside the one made by inCanvas. The path cannot mean the outer
             // one, because a root takes the layout's name and is not part of paths.
             ASSERT_NE(o.getComponent<Canvas>(), nullptr);
             EXPECT_EQ(o.getComponent<CanvasScaler>()->referenceResolution, (Vec2{1280, 720}));
             EXPECT_EQ(o.getComponent<CanvasScaler>()->matchWidthOrHeight, 0.5f);
         }},
        {"rect", true, "Rect",
         [](SceneObject& o) {
             EXPECT_EQ(sizeOf(o), (Vec2{100, 100}));
         }},
        {"image", true, "Image",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<Image>(), nullptr);
             EXPECT_EQ(o.getComponent<Image>()->sprite(), nullptr);
             EXPECT_TRUE(o.getComponent<Image>()->fillCenter);
         }},
        {"label", true, "Text",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<Label>(), nullptr);
             // A label of its own starts at 24, while the one inside a button starts at 20.
             EXPECT_EQ(o.getComponent<Label>()->fontSize(), 24);
             EXPECT_EQ(sizeOf(o), (Vec2{200, 40}));
         }},
        {"button", true, "Button",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<Button>(), nullptr);
             ASSERT_NE(o.findChild("Text"), nullptr);
             EXPECT_EQ(o.findChild("Text")->getComponent<Label>()->fontSize(), 20);
             EXPECT_EQ(sizeOf(o), (Vec2{160, 40}));
         }},
        {"toggle", true, "Toggle",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<Toggle>(), nullptr);
             // The parts of a widget are found by path, so their names and nesting are fixed:
             // renaming one breaks layouts and bindings that reach into it.
             EXPECT_NE(o.findChild("Background/Checkmark"), nullptr);
             EXPECT_FALSE(o.getComponent<Toggle>()->isOn());
         }},
        {"slider", true, "Slider",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<Slider>(), nullptr);
             EXPECT_NE(o.findChild("Handle Slide Area/Handle"), nullptr);
             // This default is why a layout's maximum has to be applied before a larger value.
             EXPECT_EQ(o.getComponent<Slider>()->maxValue(), 1);
         }},
        {"inputField", true, "InputField",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<InputField>(), nullptr);
             EXPECT_NE(o.findChild("Text/Caret"), nullptr);
         }},
        {"scrollView", true, "ScrollView",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<ScrollRect>(), nullptr);
             // Content is where the children written in a scroll view's JSON are placed.
             EXPECT_NE(o.findChild("Viewport/Content"), nullptr);
         }},
        {"videoDisplay", true, "VideoDisplay",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<VideoDisplay>(), nullptr);
             EXPECT_EQ(sizeOf(o), (Vec2{640, 360}));
         }},
        {"sprite", false, "Sprite",
         [](SceneObject& o) {
             auto* r = o.getComponent<SpriteRenderer>();
             ASSERT_NE(r, nullptr);
             ASSERT_NE(r->sprite(), nullptr); // the white square of one world unit
             EXPECT_EQ(r->sprite()->size(), (Vec2{1, 1}));
         }},
        {"line", false, "Line", [](SceneObject& o) { EXPECT_NE(o.getComponent<LineRenderer>(), nullptr); }},
        {"particles", false, "Particles",
         [](SceneObject& o) {
             ASSERT_NE(o.getComponent<ParticleSystem>(), nullptr);
             EXPECT_EQ(o.getComponent<ParticleSystem>()->settings().emissionRate, 10);
         }},
        {"textMesh", false, "TextMesh",
         [](SceneObject& o) { EXPECT_NE(o.getComponent<TextMesh>(), nullptr); }},
        {"spriteMask", false, "SpriteMask",
         [](SceneObject& o) { EXPECT_NE(o.getComponent<SpriteMask>(), nullptr); }},
    };
    return cases;
}

// One row for an add-on, a component listed under "components" of some host object. Only its
// presence is tested, so the function answers yes or no instead of checking values.
struct AddOnCase {
    const char* kind;
    // Picks both the host and the root: a "rect" in a canvas when true, an "object" in the world
    // when false.
    bool ui;
    std::function<bool(SceneObject&)> present;
};

const std::vector<AddOnCase>& addOnCases() {
    static const std::vector<AddOnCase> cases{
        {"horizontalLayout", true,
         [](SceneObject& o) { return o.getComponent<HorizontalLayoutGroup>() != nullptr; }},
        {"verticalLayout", true,
         [](SceneObject& o) { return o.getComponent<VerticalLayoutGroup>() != nullptr; }},
        {"gridLayout", true, [](SceneObject& o) { return o.getComponent<GridLayoutGroup>() != nullptr; }},
        {"layoutElement", true, [](SceneObject& o) { return o.getComponent<LayoutElement>() != nullptr; }},
        {"contentSizeFitter", true,
         [](SceneObject& o) { return o.getComponent<ContentSizeFitter>() != nullptr; }},
        {"mask", true, [](SceneObject& o) { return o.getComponent<Mask>() != nullptr; }},
        {"boxCollider", false, [](SceneObject& o) { return o.getComponent<BoxCollider2D>() != nullptr; }},
        {"circleCollider", false,
         [](SceneObject& o) { return o.getComponent<CircleCollider2D>() != nullptr; }},
        {"audioSource", false, [](SceneObject& o) { return o.getComponent<AudioSource>() != nullptr; }},
        {"videoPlayer", false, [](SceneObject& o) { return o.getComponent<VideoPlayer>() != nullptr; }},
    };
    return cases;
}

using LayoutKinds = LayoutFixture;

// Each kind is checked, built and inspected in turn under one layout name, "K", which is rewritten
// every time.
TEST_F(LayoutKinds, EveryObjectKindBuildsItsComponentsWithTheirDefaults) {
    for (const KindCase& c : objectKindCases()) {
        SCOPED_TRACE(c.kind);
        // For the kind "rect" this gives {"kind": "rect"}. With no name in it, the object takes
        // the default one that the row's path expects.
        const std::string child = std::string(R"({"kind": ")") + c.kind + "\"}";
        write("K", c.ui ? inCanvas(child) : inWorld(child));
        EXPECT_EQ(texts(check("K")), "");
        // Keeps errors logged earlier, by this case or the ones before it, out of the count for
        // this build.
        h->clearLogs();
        SceneObject& root = build("K");
        EXPECT_EQ(h->countLogs(LogKind::Error), 0);
        SceneObject* o = root.findChild(c.path);
        ASSERT_NE(o, nullptr) << c.path;
        c.expect(*o);
    }
}

TEST_F(LayoutKinds, EveryAddOnKindAddsItsComponent) {
    for (const AddOnCase& c : addOnCases()) {
        SCOPED_TRACE(c.kind);
        // For "mask" the pieces join into {"kind": "rect", "name": "Host", "components": [{"kind":
        // "mask"}]}.
        const std::string host = std::string(c.ui ? R"({"kind": "rect")" : R"({"kind": "object")") +
                                 R"(, "name": "Host", "components": [{"kind": ")" + c.kind + "\"}]}";
        write("A", c.ui ? inCanvas(host) : inWorld(host));
        EXPECT_EQ(texts(check("A")), "");
        SceneObject& root = build("A");
        // The next line follows the same lookup unchecked, so a missing host has to stop the test
        // here.
        ASSERT_NE(root.findChild("Host"), nullptr);
        EXPECT_TRUE(c.present(*root.findChild("Host")));
    }
}

// Compares the names in the two test tables with the loader's own table in both directions, so a
// kind cannot be added or removed on one side alone.
TEST_F(LayoutKinds, TheTestTablesCoverTheWholeTableOfKinds) {
    std::set<std::string> tested{"prefab"}; // prefabs have tests of their own
    for (const KindCase& c : objectKindCases())
        tested.insert(c.kind);
    for (const AddOnCase& c : addOnCases())
        tested.insert(c.kind);
    for (const li::KindInfo& k : li::kinds())
        EXPECT_TRUE(tested.count(k.name)) << k.name << " has no test case";
    // The loop above finds kinds without a case; equal sizes rule out the reverse, a case whose
    // kind is no longer in the table.
    EXPECT_EQ(tested.size(), li::kinds().size());
}

// The README's section of an object kind ("### `label` ..." up to the next heading), or the
// add-on table's row naming it.
std::string readmePart(const std::string& readme, const li::KindInfo& kind) {
    // The backticks make the match exact: without them "mask" or "line" could be found inside
    // longer words.
    const std::string name = "`" + kind.name + "`";
    if (kind.addOn) {
        std::istringstream lines(readme);
        // A row counts only if the name is in its first cell. In "| `mask` | ..." the name is at 2
        // and the first " | " at 8, so it matches; a row that mentions the name in a later cell is
        // passed over.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("| ", 0) == 0 && line.find(name) != std::string::npos &&
                line.find(name) < line.find(" | "))
                return line;
        // An empty result means undocumented, which the caller turns into a failure.
        return "";
    }
    const auto start = readme.find("### " + name);
    if (start == std::string::npos) return "";
    // A heading of any level ends the section, so a kind's fields have to be described before any
    // sub-heading.
    const auto end = readme.find("\n#", start + 4);
    // The last section has no heading after it and runs to the end of the text.
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Works on the README in the source tree and the loader's tables alone, so it needs neither a
// harness nor a temporary folder.
TEST(LayoutFormat, TheReadmeDocumentsEveryKindAndField) {
    std::ifstream in(std::string(KIV_SOURCE_DIR) + "/assets/Resources/Layouts/README.md");
    ASSERT_TRUE(in);
    // The empty braces stand for the end-of-stream iterator, so the whole file goes into one
    // string.
    const std::string readme((std::istreambuf_iterator<char>(in)), {});
    for (const li::KindInfo& k : li::kinds()) {
        const std::string part = readmePart(readme, k);
        // A missing kind stops the test here, while missing fields are only noted, so one run can
        // list several of them.
        ASSERT_FALSE(part.empty()) << "no section or row for kind " << k.name;
        for (const li::FieldInfo& f : k.fields)
            EXPECT_NE(part.find("`" + f.name + "`"), std::string::npos)
                << k.name << "." << f.name << " is undocumented";
    }
    // Placement fields are shared between kinds, so they are looked for in the whole README, as a
    // table cell holding just the name, and not in each kind's section.
    for (li::Placement p : {li::Placement::World, li::Placement::Ui})
        for (const li::FieldInfo& f : li::placementFields(p))
            EXPECT_NE(readme.find("| `" + f.name + "` |"), std::string::npos) << f.name;
    // Fields common to all objects follow the same rule: one table cell anywhere in the README is
    // enough.
    for (const std::string& f : li::commonFields())
        EXPECT_NE(readme.find("| `" + f + "` |"), std::string::npos) << f;
    // And every kind the README describes exists.
    for (auto at = readme.find("### `"); at != std::string::npos; at = readme.find("### `", at + 1)) {
        // The marker "### `" is 5 characters long, so the name starts at at + 5. For "### `label`"
        // at 0 the closing backtick is at 10, and 10 - 0 - 5 leaves the 5 letters of "label".
        const auto end = readme.find('`', at + 5);
        EXPECT_NE(li::findKind(readme.substr(at + 5, end - at - 5)), nullptr)
            << readme.substr(at, end - at + 1);
    }
}

} // namespace
