// Code binds to built layouts by path; prefabs are layouts built as templates: the whole
// subtree inactive, wired, then woken, nested prefabs and overrides included.

#include "LayoutFixture.h"

#include "layout/Bind.h"
#include "layout/LayoutAssets.h"
#include "layout/Prefab.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"

namespace {

using namespace layouttest;

using Binding = LayoutFixture;

// Binding paths start below the built root, so the button is at "Controls/Play", without "Menu" or
// "Canvas" in front.
TEST_F(Binding, FindsComponentsByPathAndReportsWhatIsMissing) {
    write("Menu",
          inCanvas(
              R"({"kind": "rect", "name": "Controls", "children": [{"kind": "button", "name": "Play"}]})"));
    SceneObject& root = build("Menu");
    Button* play = bind<Button>(root, "Controls/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->sceneObject().name(), "Play");
    // The layout never mentions "Text": the button kind makes that child for its label, and a path
    // reaches it like an object written in the file.
    EXPECT_EQ(bind<Label>(root, "Controls/Play/Text"),
              play->sceneObject().findChild("Text")->getComponent<Label>());
    EXPECT_EQ(bindObject(root, ""), &root);
    // Must stay ahead of the failing bindings below, since each of those logs an error and would
    // raise this count.
    EXPECT_EQ(h->countLogs(LogKind::Error), 0);

    EXPECT_EQ(bind<Button>(root, "Controls/Stop"), nullptr);
    EXPECT_TRUE(h->hasLog(LogKind::Error, "Layouts/Menu.json: binding 'Controls/Stop': no such object"));
    // The object exists but lacks the component, so the result is again null while the message
    // names the missing type instead of a missing object.
    EXPECT_EQ(bind<Slider>(root, "Controls/Play"), nullptr);
    EXPECT_TRUE(
        h->hasLog(LogKind::Error, "Layouts/Menu.json: binding 'Controls/Play': the object has no Slider"));
    // An object made by a widget, and not written in the JSON, still traces back to the layout
    // that holds the widget.
    EXPECT_EQ(layoutNameOf(*play->sceneObject().findChild("Text")), "Menu");
}

// Records, when it wakes, what the wiring had done by then.
class Probe : public Component {
public:
    // Shared by all probes because it belongs to the class, so a test has to clear it before
    // building anything. Entries stand in waking order.
    static inline std::vector<std::string> woke;
    // Filled in by the wiring after the component is added; an awake that ran too early would
    // record it empty, as "Title:".
    std::string wiredText;
    bool sawSibling = false;

protected:
    void awake() override {
        woke.push_back(sceneObject().name() + ":" + wiredText);
        // "Last" follows "Title" in the JSON, so finding it proves that later siblings exist
        // before the first awake. The parent test keeps a probe on a root object from following
        // null.
        sawSibling = sceneObject().parent() && sceneObject().parent()->findChild("Last") != nullptr;
    }
};

using Prefabs = LayoutFixture;

TEST_F(Prefabs, AreBuiltInactiveWiredThenWoken) {
    write("Prefabs/Card",
          inCanvas(R"({"kind": "label", "name": "Title", "text": "?"}, {"kind": "rect", "name": "Last"})"));
    Probe::woke.clear();
    // The wiring holds a reference to this counter, so it must outlive every use of the template.
    std::size_t built = 0;
    Template card = prefab("Prefabs/Card", [&built](SceneObject& root) {
        // Wiring: the whole subtree is there, nothing woke yet.
        EXPECT_FALSE(root.activeInHierarchy());
        EXPECT_NE(root.findChild("Last"), nullptr);
        // Adding the component under an inactive root holds back its awake, which leaves time to
        // set the text on the next line.
        auto& probe = bindObject(root, "Title")->addComponent<Probe>();
        probe.wiredText = "wired";
        // The first wiring compares 0 woken with 0 built, the second 1 with 1. The increment
        // happens after the comparison, so an instance never counts itself.
        EXPECT_EQ(Probe::woke.size(), built++); // only the earlier instances woke
    });
    SceneObject& a = card.instantiate();
    // The second instance goes under the first, which is already active, so it too is awake when
    // the call returns.
    SceneObject& b = card.instantiate(&a);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(Probe::woke, (std::vector<std::string>{"Title:wired", "Title:wired"}));
    EXPECT_TRUE(bind<Probe>(a, "Title")->sawSibling);
    EXPECT_EQ(h->countLogs(LogKind::Error), 0);
}

TEST_F(Prefabs, NestInLayoutsWithOverridesAndTheirOwnChildren) {
    // This names Prefabs/Badge before that file is written; the order is free because write only
    // stores text and nothing is loaded until the check below.
    write("Prefabs/Choice", R"({"kind": "rect", "size": [300, 80], "children": [
        {"kind": "button", "name": "Yes", "text": "Da"},
        {"kind": "prefab", "layout": "Prefabs/Badge", "name": "Badge"}]})");
    write("Prefabs/Badge", R"({"kind": "image", "picture": "Gallery/flower", "size": [20, 20]})");
    write("Dialog",
          inCanvas(R"({"kind": "prefab", "layout": "Prefabs/Choice", "name": "Ask", "position": [0, -100],
        "overrides": {"Yes": {"text": "Sigur", "color": "#00AA00", "position": [5, 5]}, "": {"size": [400, 90]}},
        "children": [{"kind": "label", "name": "Note", "text": "Alege"}]})"));
    EXPECT_EQ(texts(check("Dialog")), "");

    SceneObject& root = build("Dialog");
    EXPECT_EQ(h->countLogs(LogKind::Error), 0);
    SceneObject* ask = bindObject(root, "Ask");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getComponent<RectTransform>()->anchoredPosition(), (Vec2{0, -100}));
    // The empty override key addresses the prefab's own root, so 400 by 90 replaces the 300 by 80
    // written in Prefabs/Choice.
    EXPECT_EQ(ask->getComponent<RectTransform>()->sizeDelta(), (Vec2{400, 90}));
    Button* yes = bind<Button>(root, "Ask/Yes");
    ASSERT_NE(yes, nullptr);
    // The override sets the button's "text" field, and the value ends up on the label in its
    // "Text" child in place of "Da".
    EXPECT_EQ(yes->sceneObject().findChild("Text")->getComponent<Label>()->text(), "Sigur");
    EXPECT_EQ(yes->getComponent<Image>()->color(), Color::fromBytes(0, 0xAA, 0));
    EXPECT_NE(bind<Image>(root, "Ask/Badge"), nullptr);
    // Children listed where the prefab is used are added next to the prefab's own, under the same
    // root.
    EXPECT_NE(bind<Label>(root, "Ask/Note"), nullptr);
    // An object is traced to the innermost layout that describes it: the badge to its own file,
    // the button to the prefab around it, neither to "Dialog".
    EXPECT_EQ(layoutNameOf(*bindObject(root, "Ask/Badge")), "Prefabs/Badge");
    EXPECT_EQ(layoutNameOf(*bindObject(root, "Ask/Yes")), "Prefabs/Choice");

    // The pictures of nested prefabs are the layout's too.
    EXPECT_EQ(Layout::load("Dialog")->assets().pictures, (std::vector<std::string>{"Gallery/flower"}));
}

TEST_F(Prefabs, PicturesShownOnlyUnderInactiveObjectsAreNotDecodedAhead) {
    fs::create_directories(resources() / "Pics");
    // One image under four names: the lists below compare names, so the content does not matter.
    for (const char* name : {"panel", "star", "spread", "title"})
        fs::copy_file(resources() / "Gallery" / "flower.png", resources() / "Pics" / (std::string(name) + ".png"));
    write("Prefabs/Panel", R"({"kind": "rect", "active": false, "children": [
        {"kind": "image", "picture": "Pics/panel"}, {"kind": "image", "picture": "Pics/star"}]})");
    write("Screen", inCanvas(R"({"kind": "image", "picture": "Pics/star"},
        {"kind": "prefab", "layout": "Prefabs/Panel", "name": "Settings"},
        {"kind": "rect", "name": "Page", "active": false, "children": [
            {"kind": "rect", "children": [{"kind": "image", "picture": "Pics/spread"}]}]},
        {"kind": "image", "picture": "Pics/title"})"));
    const LayoutAssets assets = Layout::load("Screen")->assets();
    // A picture shown anywhere is decoded ahead, however often it is hidden elsewhere.
    EXPECT_EQ(assets.pictures, (std::vector<std::string>{"Pics/star", "Pics/title"}));
    // The rect directly above "spread" is active itself; the inactive "Page" further up is enough
    // to hide the picture. "star" is missing here because it is also shown.
    EXPECT_EQ(assets.hiddenPictures, (std::vector<std::string>{"Pics/panel", "Pics/spread"}));
    EXPECT_EQ(assets.sceneAssets().pictures, assets.pictures);

    // Shown by another layout of the same scene: decoded ahead after all.
    write("Cover", inCanvas(R"({"kind": "image", "picture": "Pics/spread"})"));
    const LayoutAssets both = layoutAssets({"Screen", "Cover"});
    // "spread" moves from the hidden list to the end of the shown one, as the names follow the
    // order of the layouts.
    EXPECT_EQ(both.pictures, (std::vector<std::string>{"Pics/star", "Pics/title", "Pics/spread"}));
    EXPECT_EQ(both.hiddenPictures, (std::vector<std::string>{"Pics/panel"}));
}

// The path in the override crosses two files: "Badge" is named in Prefabs/Row, but the fields
// changed belong to the root in Prefabs/Badge.
TEST_F(Prefabs, AnOverrideReachesTheRootOfANestedPrefab) {
    write("Prefabs/Badge", R"({"kind": "image", "picture": "Gallery/flower", "size": [20, 20]})");
    write("Prefabs/Row", R"({"kind": "rect", "children": [{"kind": "prefab", "layout": "Prefabs/Badge", "name": "Badge"}]})");
    write("Screen", inCanvas(R"({"kind": "prefab", "layout": "Prefabs/Row", "name": "Row",
        "overrides": {"Badge": {"color": "#00AA00", "size": [40, 40]}}})"));
    EXPECT_EQ(texts(check("Screen")), "");
    SceneObject& root = build("Screen");
    Image* badge = bind<Image>(root, "Row/Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->color(), Color::fromBytes(0, 0xAA, 0));
    EXPECT_EQ(badge->sceneObject().getComponent<RectTransform>()->sizeDelta(), (Vec2{40, 40}));
}

TEST_F(Prefabs, OverridesOfUnknownObjectsOrFieldsAreReported) {
    write("Prefabs/Choice", R"({"kind": "rect", "children": [{"kind": "button", "name": "Yes"}]})");
    write("Dialog", inCanvas(R"({"kind": "prefab", "layout": "Prefabs/Choice",
        "overrides": {"No": {"text": "Nu"}, "Yes": {"txt": "Da"}, "Yes/Text": {"text": "Da"}}})"));
    // Three separate failures: an unknown path, an unknown field, and a path into a widget's inner
    // part. In the last position the slash of the key is written "~1", as JSON Pointer requires.
    EXPECT_EQ(
        texts(check("Dialog")),
        "Layouts/Dialog.json: /children/0/overrides/No: no object at path 'No' in prefab 'Prefabs/Choice'\n"
        "Layouts/Dialog.json: /children/0/overrides/Yes/txt: unknown field 'txt' for kind 'button'\n"
        "Layouts/Dialog.json: /children/0/overrides/Yes~1Text: 'Yes/Text' is a part of a widget: set it "
        "through "
        "the widget's fields\n");
}

TEST_F(Prefabs, APrefabsOwnProblemsNameItsFile) {
    write("Prefabs/Bad", R"({"kind": "rect", "size": "big"})");
    write("Screen", inCanvas(R"({"kind": "prefab", "layout": "Prefabs/Bad"})"));
    // The position is counted from the prefab's own root, hence "/size" with no trace of the
    // "/children/0" where Screen uses it.
    EXPECT_EQ(texts(check("Screen")), "Layouts/Prefabs/Bad.json: /size: expected an array of 2 numbers\n");
}

} // namespace
