#pragma once
// A harness over an assets folder of its own: the repository's fonts, pictures and sounds,
// a small theme, and the layout files each test writes.

#include "TempDir.h"
#include "core/SceneObject.h"
#include "layout/Layout.h"
#include "layout/Theme.h"
#include "testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace layouttest {

namespace fs = std::filesystem;
using namespace platform;

inline const char* const TestTheme = R"({
  "fonts": {"Regular": "Fonts/LiberationSans-Regular", "Bold": "Fonts/LiberationSans-Bold"},
  "textSizes": {"Body": 24, "Question": 28},
  "colors": {"Primary": "#42618C", "Accent": [1, 0.5, 0, 1]},
  "styles": {
    "Primary": {"kind": "button", "color": "Primary", "textColor": "#FFFF00", "fontSize": "Body", "font": "Bold"},
    "Card": {"kind": "image", "color": "Accent"}
  },
  "focus": {"color": "#FF0000", "width": 6}
})";

struct LayoutFixture : ::testing::Test {
    testsupport::TempDir assets;
    std::unique_ptr<Harness> h;

    LayoutFixture() {
        const fs::path source = fs::path(KIV_SOURCE_DIR) / "assets" / "Resources";
        fs::create_directories(resources() / "Layouts" / "Prefabs");
        for (const char* folder : {"Fonts", "Gallery", "Sounds"})
            fs::copy(source / folder, resources() / folder, fs::copy_options::recursive);
        writeResource("Layouts/Theme.json", TestTheme);
        HarnessOptions options;
        options.assetsDir = assets.path();
        h = std::make_unique<Harness>(options);
    }

    fs::path resources() const { return assets.path() / "Resources"; }
    void writeResource(const std::string& name, const std::string& text) const {
        fs::create_directories((resources() / name).parent_path());
        std::ofstream(resources() / name, std::ios::binary) << text;
    }
    // Layouts/<name>.json
    void write(const std::string& name, const std::string& json) const {
        writeResource("Layouts/" + name + ".json", json);
    }

    ContentProblems check(const std::string& name) const { return Layout::load(name)->check(); }
    SceneObject& build(const std::string& name, const Layout::Wiring& wire = {}) {
        return Layout::load(name)->instantiate(nullptr, wire);
    }
    // Every problem's text, one a line (for failure messages).
    static std::string texts(const ContentProblems& problems) {
        std::string out;
        for (const ContentProblem& p : problems)
            out += p.text() + "\n";
        return out;
    }
};

// A canvas root holding `child` (an object of a UI kind, as JSON).
inline std::string inCanvas(const std::string& child) {
    return R"({"kind": "canvas", "children": [)" + child + "]}";
}
// A world root holding `child`.
inline std::string inWorld(const std::string& child) {
    return R"({"children": [)" + child + "]}";
}

} // namespace layouttest
