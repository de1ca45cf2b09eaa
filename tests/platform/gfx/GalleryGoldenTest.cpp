// The gallery scene drawn headless on the software renderer under the fixed step, compared
// with its reference picture. KIV_UPDATE_GOLDEN=1 rewrites the reference instead.

#include "GfxTestSupport.h"
#include "ImageCompare.h"
#include "ReferencePicture.h"

#include "UiGallery.h"
#include "scenes/SceneNames.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace platform;
using namespace gfxtest;

PixelImage renderGallery(int frames, int width = 1280, int height = 720) {
    Harness h({.width = width, .height = height}); // fixed step, software renderer
    h.scenes().registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
    h.loadScene(SceneNames::UiGallery);
    h.step(frames - 1);
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
    return graphics(h).readPixels();
}

void checkGolden(const std::string& name, const PixelImage& image) {
    testsupport::expectMatchesReference(image, std::filesystem::path(KIV_GOLDEN_DIR) / (name + ".png"));
}

TEST(Gallery, MatchesItsReferencePicture) { checkGolden("ui_gallery", renderGallery(60)); }

// At other window sizes the same picture shows, scaled into the 16:9 letterbox, on black bars.
TEST(Gallery, ShowsTheSamePictureInTheLetterboxAtOtherWindowSizes) {
    const PixelImage reference = GraphicsSystem::readPng(std::filesystem::path(KIV_GOLDEN_DIR) / "ui_gallery.png");
    ASSERT_EQ(reference.width, 1280);
    struct Size {
        int width, height;
        Rect view; // where the 1280 x 720 picture goes
    };
    for (const Size s : {Size{900, 900, {0, 197, 900, 506}}, Size{1800, 500, {456, 0, 889, 500}}}) {
        const PixelImage image = renderGallery(60, s.width, s.height);
        int litBars = 0, samples = 0, same = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const bool inside = x >= s.view.x && x < s.view.xMax() && y >= s.view.y && y < s.view.yMax();
                if (!inside) {
                    litBars += pixel(image, x, y) != Rgba{0, 0, 0, 255};
                    continue;
                }
                if (x % 7 || y % 7) continue;
                // The reference pixel at the same place of the picture.
                const int rx = int((float(x) - s.view.x + 0.5f) * 1280 / s.view.width);
                const int ry = int((float(y) - s.view.y + 0.5f) * 720 / s.view.height);
                ++samples;
                same += near(pixel(image, x, y), pixel(reference, std::min(rx, 1279), std::min(ry, 719)), 40);
            }
        EXPECT_EQ(litBars, 0) << s.width << " x " << s.height;
        // Edges of shapes and letters land on other pixels when scaled; everything else matches.
        EXPECT_GT(double(same) / samples, 0.93) << s.width << " x " << s.height << ": " << same << " of " << samples;
    }
}

TEST(Gallery, TheComparisonNoticesAChange) {
    PixelImage a = Texture::solid(Color::white(), 100, 10)->image();
    PixelImage b = a;
    for (int x = 0; x < 3; ++x) b.rgba[b.offset(x, 0)] = 200; // 3 of 1000 pixels, by 55 counts
    EXPECT_EQ(testsupport::compareImages(a, b, 24).differing, 3u);
    EXPECT_EQ(testsupport::compareImages(a, b, 60).differing, 0u);
}

TEST(Gallery, RendersTheSameTwice) {
    const PixelImage a = renderGallery(30);
    const PixelImage b = renderGallery(30);
    EXPECT_TRUE(a.rgba == b.rgba);
}

} // namespace
