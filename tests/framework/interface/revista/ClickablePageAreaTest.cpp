// The clickable page areas: a spread's metadata file read for either of its pages, one area
// object per rectangle placed over it, its picture named after it, the preview from the
// second frame over an area, the lock while a detail is open, and the files and names that
// are refused.

#include "RevistaFixture.h"

#include "interface/navigation/Navigator.h"
#include "interface/revista/areas/ClickablePageArea.h"
#include "interface/revista/areas/DefaultAreaManager.h"
#include "interface/revista/assets/AreaLoader.h"

#include <fstream>

using namespace revista_test;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::VirtualRevista::Areas::DefaultAreaManager;
using KivUtils::Interface::VirtualRevista::Assets::AreaLoader;

namespace {

// Adds the area components to the magazine of RevistaTest. A test writes its area files first and
// then calls buildWithAreas, because the opening spread's areas are made while the scene loads.
// Both pointers are null until then and belong to the scene, not to the fixture.
class AreaTest : public RevistaTest {
protected:
    AreaLoader* loader = nullptr;
    DefaultAreaManager* manager = nullptr;

    // The page must be the even one of its spread, 12 for pages 12 and 13, since that is the only
    // file name looked up for either.
    void areaFile(int page, const std::string& text) {
        std::filesystem::create_directories(resources / "areas");
        std::ofstream(resources / "areas" / ("Page" + std::to_string(page) + ".json")) << text;
    }
    void buildWithAreas(int first, int last) {
        // The hook runs before the viewer starts, so the loader already knows its viewer and
        // manager when the first spread is loaded.
        build(first, last, [&](VirtualRevista& v) {
            auto& m = v.sceneObject().addComponent<DefaultAreaManager>();
            m.JsonPath = "areas";
            auto& l = v.sceneObject().addComponent<AreaLoader>();
            l.revista = &v;
            l.areaManager = &m;
            manager = &m;
            loader = &l;
        });
    }
    // Gives null when there is no such area, which the tests use to check that one is gone.
    SceneObject* area(const std::string& name) { return SceneObject::find("ClickableArea_" + name); }
    // One call is one frame, so the hover tests can count frames by counting calls.
    void pointAt(Vec2 world) {
        h().pointerMove(screen(world));
        h().step();
    }
};

} // namespace

TEST_F(AreaTest, EitherPageOfASpreadReadsItsFile) {
    areaFile(12,
             R"({"Areas": [{"Rect": {"x": 0.5, "y": 0.5, "width": 1, "height": 1}, "Metadata": "13_2"}]})");
    buildWithAreas(10, 16);
    // Page 13 is odd and is taken down to 12, the page that names the spread's file.
    auto data = manager->LoadPageMetadata(13);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Areas().size(), 1u);
    EXPECT_EQ(data->Areas()[0].Metadata, "13_2");
    EXPECT_TRUE(h().hasLog("[DefaultAreaManager]Loading metadata from page 12!"));
    // The path has no extension; the file on disk is areas/Page12.json.
    EXPECT_EQ(DefaultAreaManager::metadataPath("areas", 13), "areas/Page12");
}

TEST_F(AreaTest, AnAreaIsPlacedOverItsRectangleAndNamedAfterIt) {
    areaFile(
        12,
        R"({"areas": [{"rect": {"x": -3.0, "y": 0.5, "width": 2.0, "height": 1.0}, "metadata": "13_2"}]})");
    buildWithAreas(12, 16);
    SceneObject* made = area("13_2");
    ASSERT_TRUE(made);
    const Vec3 at = made->transform().position();
    // The rectangle gives its lower left corner, the object sits at its centre: -3 + 2/2 = -2
    // across and 0.5 + 1/2 = 1 up.
    EXPECT_FLOAT_EQ(at.x, -2.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    const Rect box = made->getComponent<Collider2D>()->bounds();
    EXPECT_NEAR(box.width, 2.0f, 1e-4);
    EXPECT_NEAR(box.height, 1.0f, 1e-4);
    EXPECT_EQ(made->getComponent<ClickablePageArea>()->Metadata(), "13_2");
    EXPECT_EQ(AreaLoader::pictureFolder("Revista"), "revista");
}

TEST_F(AreaTest, HoveringPreviewsFromTheSecondFrameAndAClickLocksTheOthers) {
    // The folder is the lower-case form of "Magazine", the name the fixture gives to both the
    // scene and the viewer's object.
    writePicture(resources / "magazine" / "13_2.png");
    areaFile(12, R"({"Areas": [{"Rect": {"x": -4, "y": 0.5, "width": 2, "height": 1}, "Metadata": "13_2"},
                               {"Rect": {"x": 1, "y": 0.5, "width": 2, "height": 1}, "Metadata": "13_3"}]})");
    buildWithAreas(12, 16);
    pointAt({-3, 1}); // entered
    // The first frame over an area only counts as entering it. The second point is 0.1 higher and
    // still inside the rectangle, which runs from 0.5 to 1.5 upwards, and that frame shows the
    // preview.
    EXPECT_FALSE(viewer->previewFrame->activeSelf());
    pointAt({-3, 1.1f}); // still over it
    EXPECT_TRUE(viewer->previewFrame->activeSelf());
    ASSERT_TRUE(viewer->previewImage->sprite());
    EXPECT_EQ(viewer->previewImage->sprite()->texture()->name(), "magazine/13_2");
    // Both rectangles start at y 0.5, so this point is clear of them.
    pointAt({0, -2.5f}); // left it, onto a pointer area without a detail picture
    EXPECT_FALSE(viewer->previewFrame->activeSelf());

    h().click(screen({-3, 1}));
    EXPECT_TRUE(viewer->detailViewShown());
    EXPECT_EQ(viewer->detailView->sprite()->texture()->name(), "magazine/13_2");
    // An open detail stops the other areas from taking events. Two frames over 13_3 would
    // otherwise be enough for its preview, which is why the pointer is moved there twice.
    EXPECT_FALSE(area("13_3")->getComponent<ClickablePageArea>()->CaptureEvents);
    pointAt({2, 1});
    pointAt({2, 1.1f});
    EXPECT_FALSE(viewer->previewFrame->activeSelf());
    viewer->DoCloseDetails(nullptr, MouseEventType::CLICK);
    // Closing the detail in the viewer gives the other areas their events back.
    EXPECT_TRUE(area("13_3")->getComponent<ClickablePageArea>()->CaptureEvents);
}

TEST_F(AreaTest, TheAreasFollowThePageChanges) {
    areaFile(12,
             R"({"Areas": [{"Rect": {"x": -4, "y": 0.5, "width": 2, "height": 1}, "Metadata": "12_1"}]})");
    buildWithAreas(12, 16);
    EXPECT_TRUE(area("12_1"));
    viewer->GoNext();
    h().step();
    // Spread 14 has no file, yet the old spread's areas are still removed. A missing file gives a
    // warning and leaves the spread without areas.
    EXPECT_FALSE(area("12_1"));
    EXPECT_TRUE(h().hasLog("[DefaultAreaManager]areas/Page14.json not exits!"));
    EXPECT_TRUE(h().hasLog(LogKind::Warning, "No metadata found for page 14"));
}

TEST_F(AreaTest, BadFilesAndNamesAreRefusedAndTheRestLoads) {
    areaFile(12, "{ not json");
    // Four of the five entries are dropped, each for its own reason: a path that climbs out, an
    // absolute path, a width of 0, and no rectangle at all. Only 15_1 is left, so one bad entry
    // doesn't cost the page its good ones.
    areaFile(14,
             R"({"Areas": [{"Rect": {"x": -4, "y": 0.5, "width": 2, "height": 1}, "Metadata": "../../secret"},
                               {"Rect": {"x": -4, "y": -1, "width": 2, "height": 1}, "Metadata": "/etc/passwd"},
                               {"Rect": {"x": -4, "y": -2, "width": 0, "height": 1}, "Metadata": "14_3"},
                               {"Metadata": "14_4"},
                               {"Rect": {"x": 1, "y": 0.5, "width": 2, "height": 1}, "Metadata": "15_1"}]})");
    buildWithAreas(12, 16);
    EXPECT_TRUE(h().hasLog(LogKind::Error, "[DefaultAreaManager]Could not load metadata from page 12"));
    // A file that can't be parsed leaves the spread without areas, and the viewer can still turn
    // to the next one.
    EXPECT_TRUE(loader->pageAreas.empty());
    viewer->GoNext();
    EXPECT_TRUE(h().hasLog(LogKind::Warning, "Area \"../../secret\" refused: it leaves the resource folder"));
    EXPECT_TRUE(h().hasLog(LogKind::Warning, "Area \"/etc/passwd\" refused: it is an absolute path"));
    EXPECT_TRUE(h().hasLog(LogKind::Warning, "Area \"14_3\" refused: its rectangle is empty"));
    ASSERT_EQ(loader->pageAreas.size(), 1u);
    EXPECT_EQ(loader->pageAreas[0]->Metadata(), "15_1");
    // A name is used as a path below the resource folder. Parent steps are refused at the start or
    // in the middle, and so are drive paths, network paths and an empty name.
    for (const char* bad : {"..", "a/../../b", "C:\\x", "\\\\server\\x", ""})
        EXPECT_TRUE(DefaultAreaManager::NameProblem(bad)) << bad;
    // Subfolders are allowed, and ".." counts only as a whole path part, so "a..b" passes.
    for (const char* good : {"13_2", "extra/13_2", "a..b"})
        EXPECT_FALSE(DefaultAreaManager::NameProblem(good)) << good;
}
