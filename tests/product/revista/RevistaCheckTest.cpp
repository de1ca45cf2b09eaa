// The magazine's content check: the shipped magazine is whole, and a broken copy reports each
// missing picture, each unreadable or misnamed page-area file and each refused area name with
// its file and JSON path.

#include "revista/RevistaCheck.h"
#include "TempDir.h"
#include "gfx/GraphicsSystem.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Looks for the text anywhere in a problem's full wording, so a test may give just a part of it,
// and one match is enough.
bool reports(const ContentCheck& c, const std::string& text) {
    return std::any_of(c.problems.begin(), c.problems.end(),
                       [&](const ContentProblem& p) { return p.text().find(text) != std::string::npos; });
}

void write(const fs::path& file, const std::string& text) {
    // The folders are made first, because opening an output stream creates the file but not the
    // folders above it.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

void picture(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // The buffer must fit the size: 4 × 4 pixels of four bytes are 64 bytes, here all 255.
    GraphicsSystem::writePng(PixelImage{4, 4, std::vector<std::uint8_t>(64, 255)}, file);
}

} // namespace

TEST(RevistaCheck, TheShippedMagazineIsWhole) {
    Harness h;
    const ContentCheck c = checkRevista("revista");
    for (const auto& p : c.problems)
        ADD_FAILURE() << p.text();
    // These are exact totals, 16 pages with two detail pictures each making 32, so adding pages or
    // areas to the magazine means changing this line.
    EXPECT_EQ(c.details, (std::vector<std::string>{"pages: 16, details: 32, areas: 12"}));
}

TEST(RevistaCheck, ABrokenMagazineReportsEveryProblem) {
    // Declared before the harness and therefore destroyed after it, so the folder object lasts as
    // long as the harness that reads from it.
    testsupport::TempDir assets;
    const fs::path r = assets.path() / "Resources";
    write(r / "revista/Revista.json",
          R"({"spreads": [[0, 1], [3, 4]], "chapters": [{"title": "A", "page": 9}]})");
    // Pages 0 and 1 get their spread picture and their details, while pages 3 and 4 get none and
    // must be reported. The extra 0_3 belongs to the first area below.
    picture(r / "revista/spreads/0-1.png");
    for (const char* d : {"0_1", "0_2", "1_1", "1_2", "0_3"})
        picture(r / "revista" / (std::string(d) + ".png"));
    write(r / "revista/areas/Page0.json",
          R"({"Areas": [{"Rect": {"x": -1, "y": 0, "width": 1, "height": 1}, "Metadata": "0_3"},
        {"Rect": {"x": -1, "y": 0, "width": 1, "height": 1}, "Metadata": "../../etc/passwd"},
        {"Rect": {"x": 1, "y": 0, "width": 1, "height": 1}, "Metadata": "1_9"},
        {"Metadata": "1_1"}]})");
    write(r / "revista/areas/Page3.json", "{ broken");
    HarnessOptions options;
    options.assetsDir = assets.path();
    Harness h(options);
    const ContentCheck c = checkRevista("revista");
    // The three are Revista.json, Page0.json and Page3.json: a file that cannot be parsed still
    // counts.
    EXPECT_EQ(c.files, 3u);
    EXPECT_EQ(c.details, (std::vector<std::string>{"pages: 4, details: 4, areas: 2"}));
    // Numbers in the JSON paths start at 0, so /Areas/1 is the second area and /spreads/1 is [3,
    // 4].
    for (const char* text :
         {"revista/Revista.json: /spreads/1: a spread starts on an even page, not on 3",
          "revista/Revista.json: /chapters/0/page: no spread holds page 9",
          "revista/Revista.json: /spreads/1: the spread picture revista/spreads/3-4 is missing",
          "revista/Revista.json: /spreads/1: the detail picture revista/4_2 is missing",
          "revista/areas/Page0.json: /Areas/1/Metadata: the name \"../../etc/passwd\" is refused: it leaves "
          "the resource folder",
          "revista/areas/Page0.json: /Areas/2/Metadata: the picture revista/1_9 is missing",
          "revista/areas/Page0.json: /Areas/3: the area has no \"Rect\"",
          "revista/areas/Page3.json: not readable as page areas"})
        EXPECT_TRUE(reports(c, text)) << text;
    // The one good area must stay out of the report, which a check that complained about every
    // area would fail.
    EXPECT_FALSE(reports(c, "revista/0_3 is missing"));
}
