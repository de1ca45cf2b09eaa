// The gallery scene drawn headless on the software renderer under the fixed step, compared
// with its reference picture. KIV_UPDATE_GOLDEN=1 rewrites the reference instead.

#include "GfxTestSupport.h"
#include "ImageCompare.h"

#include "UiGallery.h"
#include "scenes/SceneNames.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace platform;
using namespace gfxtest;

PixelImage renderGallery(int frames) {
    Harness h; // 1280 x 720, fixed step, software renderer
    h.scenes().registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
    h.loadScene(SceneNames::UiGallery);
    h.step(frames - 1);
    EXPECT_EQ(h.countLogs(LogKind::Warning), 0);
    EXPECT_EQ(h.countLogs(LogKind::Error), 0);
    return graphics(h).readPixels();
}

void checkGolden(const std::string& name, const PixelImage& image) {
    const std::filesystem::path reference = std::filesystem::path(KIV_GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("KIV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(GraphicsSystem::writePng(image, reference));
        std::printf("Reference rewritten: %s\n", reference.string().c_str());
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << "No reference picture " << reference << "; run with KIV_UPDATE_GOLDEN=1 to make it";
    const PixelImage expected = GraphicsSystem::readPng(reference);
    ASSERT_EQ(expected.width, image.width);
    ASSERT_EQ(expected.height, image.height);
    const auto d = testsupport::compareImages(expected, image, 24);
    if (d.fraction() > 0.0002) { // a few hundred pixels: edge rounding, never a changed text or shape
        const auto actual = std::filesystem::temp_directory_path() / (name + "-actual.png");
        GraphicsSystem::writePng(image, actual);
        ADD_FAILURE() << d.differing << " of " << d.total << " pixels differ from " << reference
                      << "; this run's picture: " << actual;
    }
}

TEST(Gallery, MatchesItsReferencePicture) { checkGolden("ui_gallery", renderGallery(60)); }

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
