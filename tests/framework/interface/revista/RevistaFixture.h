/*
 * Gives each test a complete viewer without any project assets. A test first writes the pictures
 * or data files it needs below `resources`, then calls build, which starts a Harness over that
 * folder, registers a scene that wires up the viewer, and loads it. After that the helpers send
 * the pointer to screen points worked out from world positions and read the viewer's state back.
 * The harness, the viewer and the areas don't exist before build has run, so h(), hover,
 * clickArea, field, current and cached must not be used earlier.
 */
#pragma once
// A magazine viewer built in code over a small resources folder of its own: spread pictures
// "spreads/<N>-<N+1>" and detail pictures "<N>_1", "<N>_2" (tiny PNGs, only where a test asks
// for them), four pointer areas over the page halves, a preview frame, a detail view, a page
// number field and the buttons, in world units at 100 pixels a unit on 1280 x 720.

#include "TempDir.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/SpriteRenderer.h"
#include "interface/revista/ContentButton.h"
#include "interface/revista/VirtualRevista.h"
#include "physics/BoxCollider2D.h"
#include "physics/Collider2D.h"
#include "testing/Harness.h"
#include "ui/Builders.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace revista_test {

using namespace platform;
using KivUtils::Interface::VirtualRevista::PageDefinition;
using KivUtils::Interface::VirtualRevista::VirtualRevista;

// Writes a plain picture with every channel at 200; the default 8 x 5 takes 8 * 5 * 4 = 160 bytes.
// A failed ASSERT here returns from this function only, so the calling test is marked as failed
// but runs on.
inline void writePicture(const std::filesystem::path& file, int w = 8, int h = 5) {
    std::filesystem::create_directories(file.parent_path());
    PixelImage image{w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4), 200)};
    ASSERT_TRUE(GraphicsSystem::writePng(image, file));
}

// The member order matters. `resources` is built from `assets`, and members are destroyed in
// reverse, so the harness goes before the folder it reads from. `viewer` and `areas` only point at
// objects of the loaded scene.
class RevistaTest : public ::testing::Test {
protected:
    testsupport::TempDir assets;
    std::filesystem::path resources = assets.path() / "Resources";
    std::unique_ptr<Harness> harness;
    VirtualRevista* viewer = nullptr;
    std::vector<SceneObject*> areas;

    // The folder is made even for tests that write no pictures at all.
    RevistaTest() { std::filesystem::create_directories(resources); }

    Harness& h() { return *harness; }

    // Spreads first..last-1 in pairs (0-1, 2-3, ...), with the pictures of the listed pages.
    void pictures(int firstPage, int lastPage, bool details = true) {
        // lastPage is not included: pictures(0, 8) writes the four spreads 0-1 to 6-7 and, with
        // details, two pictures for each of the eight pages.
        for (int n = firstPage; n < lastPage; n += 2) {
            writePicture(resources / "spreads" / (std::to_string(n) + "-" + std::to_string(n + 1) + ".png"));
            if (details)
                for (int p : {n, n + 1})
                    for (int k : {1, 2})
                        writePicture(resources / (std::to_string(p) + "_" + std::to_string(k) + ".png"));
        }
    }

    // Builds the viewer before its first frame; `configure` may change it before it starts.
    void build(int firstPage, int lastPage, const std::function<void(VirtualRevista&)>& configure = {}) {
        HarnessOptions options;
        // This is the folder above Resources, not Resources itself.
        options.assetsDir = assets.path();
        harness = std::make_unique<Harness>(options);
        // The harness keeps this callback, so the parameters are copied into it. What it reaches
        // by reference are the fixture's own members, which outlive the harness.
        h().scenes().registerScene("Magazine", [&, firstPage, lastPage, configure](Scene&) {
            auto& camera = SceneObject::create("Camera").addComponent<Camera>();
            // Half the height of the view: 7.2 units over 720 pixels gives the 100 pixels a unit
            // that the positions below count on.
            camera.orthographicSize(3.6f);
            camera.sceneObject().transform().position({0, 0, -10});
            camera.sceneObject().tag("MainCamera");
            auto& root = SceneObject::create("Magazine");
            auto& v = root.addComponent<VirtualRevista>();
            // build(0, 32) makes 16 definitions, with indexes 0 to 15; page n has index n / 2 when
            // the first page is 0.
            for (int n = firstPage; n < lastPage; n += 2)
                v.pages.push_back(PageDefinition{.pageNumbers = {n, n + 1}});
            // These prefixes have to match the places where pictures() writes.
            v.doubleLocationInResources = "spreads/";
            v.detailLocationInResources = "";
            v.doublePageRenderer = &SceneObject::create("Spread", &root).addComponent<SpriteRenderer>();
            // Upper left, lower left, upper right, lower right. hover and clickArea take this
            // index, and the viewer pairs it with the detail picture of the same index. At 4.8 x 3
            // each, the four areas meet at the origin without a gap.
            const Vec2 centres[4] = {{-2.4f, 1.5f}, {-2.4f, -1.5f}, {2.4f, 1.5f}, {2.4f, -1.5f}};
            // Without this, loading the scene again would leave the old scene's objects at indexes
            // 0 to 3.
            areas.clear();
            for (int i = 0; i < 4; ++i) {
                auto& area = SceneObject::create("Area" + std::to_string(i), &root);
                area.transform().position({centres[i].x, centres[i].y, 0});
                area.addComponent<BoxCollider2D>(Vec2{4.8f, 3.0f});
                v.pageColliders.emplace_back(&area);
                areas.push_back(&area);
            }
            auto& frame = SceneObject::create("Preview", &root);
            v.previewFrame = &frame;
            v.previewImage = &SceneObject::create("Image", &frame).addComponent<SpriteRenderer>();
            auto& detail = SceneObject::create("Detail", &root);
            v.detailViewHolder = &detail;
            v.detailView = &SceneObject::create("Image", &detail).addComponent<SpriteRenderer>();
            auto& back = SceneObject::create("Back", &detail);
            back.transform().position({5.5f, 3.0f, 0});
            back.addComponent<BoxCollider2D>(Vec2{0.8f, 0.8f});
            v.detailViewBackButton = &back;
            detail.setActive(false);
            auto& canvas = ui::createCanvas("Canvas");
            v.pageNumberField = &ui::createInputField(canvas.sceneObject(), "Field");
            // The table of contents is off by default, so its objects need not exist; a test that
            // wants it sets them in `configure`.
            v.hasContent = false;
            viewer = &v;
            // Runs last, so a test's settings win over the defaults above. An empty function is
            // skipped.
            if (configure) configure(v);
        });
        ASSERT_TRUE(h().loadScene("Magazine"));
    }

    std::string field() const { return viewer->pageNumberField->text(); }
    int current() const { return viewer->currentDefinitionIndex; }
    // Indexes of the definitions that hold a spread picture, in rising order, so a test can
    // compare them with a plain list.
    std::vector<int> cached() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < viewer->pages.size(); ++i)
            if (viewer->pages[i].page) out.push_back(int(i));
        return out;
    }
    // The screen point of a world point.
    static Vec2 screen(Vec2 world) {
        Vec3 p = Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    // Points at the area's centre and runs one frame.
    void hover(int area) {
        const Vec3 at = areas[std::size_t(area)]->transform().position();
        h().pointerMove(screen({at.x, at.y}));
        h().step();
    }
    void clickArea(int area) {
        const Vec3 at = areas[std::size_t(area)]->transform().position();
        h().click(screen({at.x, at.y}));
    }
};

} // namespace revista_test
