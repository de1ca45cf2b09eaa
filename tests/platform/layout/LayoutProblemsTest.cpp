// Every problem names the file, the JSON path and what was expected; the bad object or field
// is skipped, the rest is built, nothing throws. Checking and building find the same problems.

#include "LayoutFixture.h"

#include "ui/Label.h"

namespace {

using namespace layouttest;

// One row of the table: a label for failure output, a whole layout file as JSON, and the texts it
// must give. Each layout also holds an object named After, which the test looks for to see that
// building went on past the fault.
struct ProblemCase {
    const char* what;
    std::string layout;
    // Compared as a whole list, so a missing, extra, reordered or reworded problem fails the case.
    std::vector<std::string> problems; // exact texts, in order
};

// Built once on the first call and handed out by reference. The bad object comes first among the
// children, so its path starts with /children/0. Paths count from 0: in the sorting-layer case the
// 3 in ["A", 3] is the second entry and is reported at /sortingLayers/1.
const std::vector<ProblemCase>& problemCases() {
    // The long texts are split into adjacent literals which the compiler joins, so the space at
    // the end of a piece is part of the expected text. A new object kind or a changed order of
    // kinds has to be repeated in the first case.
    static const std::vector<ProblemCase> cases{
        {"unknown kind",
         inWorld(R"({"kind": "spirte"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/kind: unknown kind 'spirte'; expected one of object, camera, canvas, "
          "rect, image, "
          "label, button, toggle, slider, inputField, scrollView, videoDisplay, sprite, line, particles, "
          "textMesh, "
          "spriteMask, prefab"}},
        {"unknown field",
         inWorld(R"({"kind": "sprite", "colour": "#FFFFFF"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/colour: unknown field 'colour' for kind 'sprite'"}},
        {"wrong type",
         inCanvas(R"({"kind": "rect", "size": [1]}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/size: expected an array of 2 numbers"}},
        {"wrong type of a colour",
         inWorld(R"({"kind": "sprite", "color": "#12345"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/color: expected a colour: \"#RRGGBB\", \"#RRGGBBAA\", an array of 3 "
          "or 4 "
          "numbers from 0 to 1, or a theme colour name"}},
        {"unknown theme colour",
         inWorld(R"({"kind": "sprite", "color": "Sky"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/color: unknown colour 'Sky': not a colour of Layouts/Theme.json"}},
        {"missing picture",
         inWorld(R"({"kind": "sprite", "picture": "Gallery/none"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/picture: missing picture 'Gallery/none'"}},
        {"missing font",
         inCanvas(R"({"kind": "label", "font": "Fonts/Comic"}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/font: missing font 'Fonts/Comic'"}},
        {"unknown theme font",
         inCanvas(R"({"kind": "label", "font": "Fancy"}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/font: unknown font 'Fancy': not a font of Layouts/Theme.json nor a "
          "font in the "
          "resources"}},
        {"missing sound",
         inWorld(R"({"components": [{"kind": "audioSource", "clip": "Sounds/none"}]}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/components/0/clip: missing sound 'Sounds/none'"}},
        {"out of range",
         inWorld(R"({"kind": "camera", "orthographicSize": 0}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/orthographicSize: expected a positive number"}},
        {"not an object",
         inWorld(R"(42, {"name": "After"})"),
         {"Layouts/T.json: /children/0: expected an object"}},
        {"children not a list",
         inWorld(R"({"name": "Box", "children": {"name": "x"}}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/children: expected an array of objects"}},
        {"an add-on on the wrong kind of object",
         inWorld(R"({"components": [{"kind": "mask"}]}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/components/0/kind: 'mask' goes on UI objects"}},
        {"an add-on among the children",
         inCanvas(R"({"kind": "layoutElement"}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/kind: 'layoutElement' is an add-on: it goes in the \"components\" of "
          "an object"}},
        {"a bad name",
         inWorld(R"({"name": "a/b"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/name: expected a name: a text without '/'"}},
        {"unknown style",
         inCanvas(R"({"kind": "button", "style": "Fancy"}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/style: unknown style 'Fancy': not a style of Layouts/Theme.json"}},
        {"a style of another kind",
         inCanvas(R"({"kind": "label", "style": "Primary"}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/style: style 'Primary' is for button objects, not label"}},
        {"unknown side",
         inCanvas(R"({"kind": "rect", "stretch": {"lft": 4}}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/stretch: expected true or the insets: a number or an object with any "
          "of left, "
          "right, top, bottom"}},
        {"a reference to nothing",
         inCanvas(R"({"kind": "videoDisplay", "player": "Movie"}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/player: no object at path 'Movie' in this layout"}},
        {"a reference to an object without the component",
         inCanvas(R"({"kind": "videoDisplay", "player": "After"}, {"kind": "rect", "name": "After"})"),
         {"Layouts/T.json: /children/0/player: the object at 'After' has no videoPlayer"}},
        {"a prefab that is not there",
         inWorld(R"({"kind": "prefab", "layout": "Prefabs/None"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/layout: prefab 'Prefabs/None' (Layouts/Prefabs/None.json): no such "
          "layout file"}},
        {"a prefab holding itself",
         inWorld(R"({"kind": "prefab", "layout": "T"}, {"name": "After"})"),
         {"Layouts/T.json: /children/0/layout: prefab 'T' contains itself; it is left out"}},
        {"bad sorting layers",
         R"({"sortingLayers": ["A", 3], "children": [{"name": "After"}]})",
         {"Layouts/T.json: /sortingLayers/1: expected a sorting-layer name"}},
    };
    return cases;
}

using LayoutProblems = LayoutFixture;

// Collects the Error entries in the order they were logged and leaves out the other kinds, so the
// result can be compared directly with the texts from checking.
std::vector<std::string> errorTexts(const Harness& h) {
    std::vector<std::string> out;
    for (const LogMessage& m : h.logs())
        if (m.kind == LogKind::Error) out.push_back(m.text);
    return out;
}

// Runs each layout twice, once through check() and once through build(), against the same expected
// list. This keeps the two routes from drifting apart in wording, order or number of problems.
TEST_F(LayoutProblems, AreReportedWithFilePathAndWhatWasExpected) {
    for (const ProblemCase& c : problemCases()) {
        // Puts the case's label on any failure in this round, since all cases share the same
        // assertions.
        SCOPED_TRACE(c.what);
        // The name T is part of the data: the expected texts begin with Layouts/T.json, and the
        // prefab case that contains itself refers to T. Each round replaces the previous layout.
        write("T", c.layout);
        std::vector<std::string> checked;
        for (const ContentProblem& p : check("T"))
            checked.push_back(p.text());
        EXPECT_EQ(checked, c.problems);

        // Drops what earlier rounds and the check above logged, so that only the errors of this
        // build are compared.
        h->clearLogs();
        // A pointer, because the call sits inside EXPECT_NO_THROW and its result is needed
        // afterwards. It stays null if build() throws, and the assertion below then ends the whole
        // test, not just this case.
        SceneObject* root = nullptr;
        EXPECT_NO_THROW(root = &build("T"));
        EXPECT_EQ(errorTexts(*h), c.problems) << "building finds what checking finds";
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->findChild("After"), nullptr) << "the rest of the layout is built";
    }
}

// A file that can't be parsed gives a single problem and a root without children, instead of a
// half-built tree. A file that doesn't exist is told apart by its own text.
TEST_F(LayoutProblems, ABadFileBuildsAnEmptyRoot) {
    // The children array and the outer object are never closed, so the parser runs into the end of
    // the text.
    writeResource("Layouts/Broken.json", R"({"kind": "canvas", "children": [)");
    const ContentProblems problems = check("Broken");
    // An assertion rather than an expectation, because the lines below index the first problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "Layouts/Broken.json");
    // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
    // parser's own wording free.
    EXPECT_EQ(problems[0].text().rfind("Layouts/Broken.json: bad JSON: ", 0), 0u) << problems[0].text();
    EXPECT_NE(problems[0].what.find("line 1"), std::string::npos)
        << "the position in the file: " << problems[0].what;

    h->clearLogs();
    SceneObject& root = build("Broken");
    // The root takes the layout's name even though nothing could be read from the file.
    EXPECT_EQ(root.name(), "Broken");
    EXPECT_EQ(root.childCount(), 0u);
    EXPECT_TRUE(h->hasLog(LogKind::Error, "Layouts/Broken.json: bad JSON"));

    EXPECT_EQ(texts(check("Missing")), "Layouts/Missing.json: no such layout file\n");
    // load() still returns something to ask when the file is missing; readable() is what tells the
    // failure.
    EXPECT_FALSE(Layout::load("Missing")->readable());
}

// A field with a bad value is skipped by itself: the size stays at its default of 24, while the
// text beside it in the same object is still applied.
TEST_F(LayoutProblems, AMissingValueKeepsItsDefault) {
    write("D", inCanvas(R"({"kind": "label", "fontSize": "huge", "text": "Bună"})"));
    SceneObject& root = build("D");
    // The JSON gives the label no name, so this lookup relies on such a label being called Text.
    Label& l = *root.findChild("Text")->getComponent<Label>();
    EXPECT_EQ(l.fontSize(), 24);
    EXPECT_EQ(l.text(), "Bună");
    EXPECT_TRUE(h->hasLog(LogKind::Error, "Layouts/D.json: /children/0/fontSize: unknown text size 'huge'"));
}

} // namespace
