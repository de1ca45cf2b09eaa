// The gallery scene's widgets, as its layout file makes them.

#include "GfxTestSupport.h"
#include "UiGallery.h"

#include "gfx/GraphicsSystem.h"
#include "scenes/SceneNames.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextMesh.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Gallery, DrawsEveryWidgetWithTheirTexts) {
    Harness h;
    h.scenes().registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
    ASSERT_TRUE(h.loadScene(SceneNames::UiGallery));
    h.step(3);
    auto* gfx = GraphicsSystem::current();
    ASSERT_NE(gfx, nullptr);
    PixelImage shot = gfx->readPixels(); // rows top to bottom
    ASSERT_FALSE(shot.empty());
    Scene& scene = h.scenes().activeScene();
    // Every label with a text has been rasterised into a picture.
    for (auto* l : scene.componentsOfType<Label>(false)) {
        if (!l->text().empty() && l->isActiveAndEnabled()) {
            EXPECT_GE(l->rasterizeCount(), 1u) << l->text();
        }
    }
    // The title is drawn: its yellow letters are on screen at the top of the left block.
    int yellow = 0;
    for (int y = 340; y < 380; ++y) // 340..380 up from the bottom
        for (int x = 10; x < 340; ++x) {
            const auto* px = &shot.rgba[shot.offset(x, y)];
            yellow += px[0] > 200 && px[1] > 170 && px[2] < 120;
        }
    EXPECT_GT(yellow, 200);
    EXPECT_GE(scene.componentsOfType<Button>().size(), 3u);
    ASSERT_EQ(scene.componentsOfType<TextMesh>().size(), 1u);
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
}

} // namespace
