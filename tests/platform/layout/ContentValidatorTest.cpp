// The content check: one summary line per kind in the order the kinds were added, then every
// problem with its file and position; the count of problems is what the command line exits on.

#include "LayoutFixture.h"

#include "layout/ContentValidator.h"

#include <sstream>

namespace {

using namespace layouttest;

using Validation = LayoutFixture;

TEST_F(Validation, SummarisesEachKindAndListsEveryProblem) {
    write("Good", inCanvas(R"({"kind": "button", "text": "Da"})"));
    write("Bad", inCanvas(R"({"kind": "rect"}, {"kind": "rect", "size": [1, "2"]})"));
    write("Prefabs/Card", R"({"kind": "rect", "children": [{"kind": "sprite", "picture": "none"}]})");
    write("Uses", inCanvas(R"({"kind": "prefab", "layout": "Prefabs/Card"})"));

    ContentValidator v;
    v.add("layouts", checkLayouts);
    v.add("prefabs", checkPrefabs);
    v.add("theme", checkTheme);
    v.add("chapters", [] {
        return ContentCheck{3, {{"Chapters/c1.json", "/elements/0", "unknown action"}}};
    });
    std::ostringstream out;
    EXPECT_EQ(v.run(out), 3u);
    EXPECT_EQ(out.str(), "layouts: 3, errors: 1\n"
                         "prefabs: 1, errors: 1\n"
                         "theme: 1, errors: 0\n"
                         "chapters: 3, errors: 1\n"
                         "Layouts/Bad.json: /children/1/size: expected an array of 2 numbers\n"
                         "Layouts/Prefabs/Card.json: /children/0/picture: missing picture 'none'\n"
                         "Chapters/c1.json: /elements/0: unknown action\n");
}

TEST_F(Validation, AMissingThemeIsAProblem) {
    std::filesystem::remove(resources() / "Layouts" / "Theme.json");
    const ContentCheck theme = checkTheme();
    EXPECT_EQ(theme.files, 0u);
    ASSERT_EQ(theme.problems.size(), 1u);
    EXPECT_EQ(theme.problems[0].file, "Layouts/Theme.json");
}

TEST(ShippedContent, HasNoProblems) {
    Harness h; // the repository's assets
    std::ostringstream out;
    ContentValidator v;
    v.add("layouts", checkLayouts);
    v.add("prefabs", checkPrefabs);
    v.add("theme", checkTheme);
    EXPECT_EQ(v.run(out), 0u) << out.str();
}

} // namespace
