// The page-area tool on a copy of the magazine's resources: a rectangle drawn with the pointer
// on the right page gets the first free name of that page, a renamed area keeps its new name,
// bad names are refused before anything is written, a save keeps the replaced file as a backup,
// and what was saved is what the magazine then shows.

#include "../scenes/SceneFixture.h"

#include "TempDir.h"
#include "interface/revista/VirtualRevista.h"
#include "interface/revista/areas/ClickablePageArea.h"
#include "interface/revista/areas/internal/DrawnArea.h"
#include "io/Files.h"
#include "revista/VirtualBookMetadataGenerator.h"
#include "scenes/Revista/RevistaScene.h"
#include "scenes/RevistaEditor/AreaEditor.h"
#include "scenes/RevistaEditor/RevistaEditorScene.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

using namespace product_scenes_test;
namespace fs = std::filesystem;
using KivUtils::Interface::VirtualRevista::VirtualRevista;
using KivUtils::Interface::VirtualRevista::Areas::Internal::DrawnArea;

namespace {

// The resources the two scenes read, copied so that the tool may write.
fs::path copyResources(const fs::path& to) {
    // The recursive option serves both the folders and the single JSON file. Resources must
    // already exist at the target, because copying a folder creates that folder but not its
    // parents.
    const fs::path from = fs::path(KIV_SOURCE_DIR) / "assets" / "Resources";
    for (const char* part : {"Layouts", "Fonts", "revista", "Draw", "ProductConfig.json"})
        fs::copy(from / part, to / "Resources" / part, fs::copy_options::recursive);
    return to;
}

// Each test gets its own copy of the resources, so a save changes nothing in the source tree. The
// order of the fields matters: page8 is built from assets, and assets, declared before the
// harness, is destroyed after it.
class RevistaEditor : public ::testing::Test {
protected:
    testsupport::TempDir assets;
    std::unique_ptr<Harness> h;
    AreaEditor* editor = nullptr;
    fs::path page8 = assets.path() / "Resources" / "revista" / "areas" / "Page8.json";

    void SetUp() override {
        fs::create_directories(assets.path() / "Resources");
        copyResources(assets.path());
        HarnessOptions options;
        options.assetsDir = assets.path();
        h = std::make_unique<Harness>(options);
        h->scenes().registerScene(SceneNames::RevistaEditor, buildRevistaEditorScene, revistaEditorAssets());
        h->scenes().registerScene(SceneNames::Revista, buildRevistaScene, revistaSceneAssets());
        ASSERT_TRUE(h->loadScene(SceneNames::RevistaEditor));
        editor = SceneObject::find("RevistaEditor")->getComponent<AreaEditor>();
        ASSERT_TRUE(editor);
    }
    static Vec2 screen(Vec2 world) {
        const Vec3 p = Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    // A step after each change lets the tool see the press, the move and the release in frames of
    // their own, as with a real hand.
    void drag(Vec2 from, Vec2 to) {
        h->pointerMove(screen(from));
        h->step();
        h->pointerDown(screen(from));
        h->step();
        h->pointerMove(screen(to));
        h->step();
        h->pointerUp(screen(to));
        h->step(2);
    }
};

} // namespace

TEST_F(RevistaEditor, DrawsRenamesSavesAndTheMagazineShowsIt) {
    // Four turns from spread 0 reach index 4. With two pages to a spread its left page is 2 × 4 =
    // 8, the number that also names Page8.json.
    for (int i = 0; i < 4; ++i)
        editor->turn(1);
    ASSERT_EQ(editor->spreadIndex(), 4u);  // pages 8-9
    EXPECT_EQ(editor->areas().size(), 2u); // the file's 8_3 and 9_3
    const std::string before = readTextFile(page8).value();

    // Both corners have x above 0, which puts the rectangle on the right page.
    drag({1.0f, -2.0f}, {3.5f, -0.5f});
    ASSERT_EQ(editor->areas().size(), 3u);
    DrawnArea* drawn = editor->areas().back();
    EXPECT_EQ(drawn->Metadata(), "9_1"); // page 9, its first free place
    EXPECT_EQ(drawn->Side(), KivUtils::Interface::VirtualRevista::Areas::Internal::DrawAreaSide::Right);
    drag({-1.0f, -2.0f}, {-1.05f, -1.95f}); // too small: no area
    EXPECT_EQ(editor->areas().size(), 3u);

    // Two bad names are tried: one that climbs out of the folder, then one the file's own area 9_3
    // already has. Both saves must fail and leave the file's text as it was.
    drawn->_metadataInputField->text("../9_2");
    EXPECT_FALSE(editor->save());
    drawn->_metadataInputField->text("9_3");
    EXPECT_FALSE(editor->save()); // twice
    EXPECT_EQ(readTextFile(page8).value(), before);

    drawn->_metadataInputField->text("9_2");
    ASSERT_TRUE(editor->save());
    // The backup keeps the whole old name and adds to it, Page8.json.bak, and holds the text read
    // before the drawing.
    EXPECT_EQ(readTextFile(fs::path(page8.string() + ".bak")).value(), before);
    EXPECT_FALSE(editor->dirty());

    ASSERT_TRUE(h->loadScene(SceneNames::Revista));
    auto* viewer = SceneObject::find("Revista")->getComponent<VirtualRevista>();
    // Page 9 shares its spread with page 8, so area 8_3 must appear as well, which shows that the
    // save kept the areas already in the file.
    viewer->LoadPage(9);
    h->step();
    SceneObject* area = SceneObject::find("ClickableArea_9_2");
    ASSERT_TRUE(area);
    // The drag from (1, -2) to (3.5, -0.5) gives a width of 3.5 - 1 = 2.5 and a height of 1.5,
    // with x and y at the lower left corner. The margin of 0.02 leaves room for the way through
    // screen coordinates and the file.
    const Rect box = area->getComponent<Collider2D>()->bounds();
    EXPECT_NEAR(box.x, 1.0f, 0.02f);
    EXPECT_NEAR(box.y, -2.0f, 0.02f);
    EXPECT_NEAR(box.width, 2.5f, 0.02f);
    EXPECT_NEAR(box.height, 1.5f, 0.02f);
    EXPECT_TRUE(SceneObject::find("ClickableArea_8_3"));
}

TEST_F(RevistaEditor, TurningWithUnsavedAreasAsksForASecondPress) {
    drag({-4.0f, 0.0f}, {-2.0f, 1.5f});
    ASSERT_EQ(editor->areas().size(), 1u);
    EXPECT_EQ(editor->areas()[0]->Metadata(), "0_1");
    // The first turn leaves the spread at 0 because an area is unsaved; the second goes ahead to
    // spread 1.
    editor->turn(1);
    EXPECT_EQ(editor->spreadIndex(), 0u);
    editor->turn(1);
    EXPECT_EQ(editor->spreadIndex(), 1u);
    EXPECT_TRUE(editor->areas().empty() || editor->areas().size() == 2u); // spread 2-3's own file
}

TEST_F(RevistaEditor, TheRemoveButtonRemovesAnArea) {
    drag({-4.0f, 0.0f}, {-2.0f, 1.5f});
    ASSERT_EQ(editor->areas().size(), 1u);
    // The button is looked up and its place read before the click, since the list is empty
    // afterwards and areas()[0] would no longer be there.
    SceneObject* remove = editor->areas()[0]->_removeButton.get();
    ASSERT_TRUE(remove && remove->activeInHierarchy());
    const Vec3 at = remove->transform().position();
    h->click(screen({at.x, at.y}));
    h->step();
    EXPECT_TRUE(editor->areas().empty());
}

TEST(VirtualBookMetadataGenerator, NamesAnAreaByItsPageAndPlace) {
    Harness h;
    auto& object = SceneObject::create("Area");
    auto& area = object.addComponent<DrawnArea>();
    VirtualBookMetadataGenerator generator;
    // An area starting at x = 0 still belongs to the left page, 20, and one starting at 0.1 to the
    // right page, 21. The place is the last argument plus one, so 0 gives _1 and 2 gives _3.
    area.AreaRect({0.0f, 0, 1, 1});
    EXPECT_EQ(generator.Generate(area, 20, 0), "20_1");
    area.AreaRect({0.1f, 0, 1, 1});
    EXPECT_EQ(generator.Generate(area, 20, 2), "21_3");
}
