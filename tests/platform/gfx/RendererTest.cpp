/*
 * Draws small shapes and textured quads with the Renderer and reads the pixels back to check
 * placement, clipping, blending, texture updates and render targets. Most tests share a fixture
 * with a 40 by 20 output: they clear it, draw, then take the result through frame. Drawing
 * coordinates and the pixel helper count y from the bottom, while the image bytes start with the
 * top row. Clips and render targets are begun and ended in pairs, and an unmatched end throws.
 */
#include "GfxTestSupport.h"

#include "gfx/Renderer.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace gfxtest;

class RendererTest : public ::testing::Test {
protected:
    Harness h{{.width = 40, .height = 20}};
    // Belongs to the harness, so it has to be declared after it.
    Renderer& r = graphics(h).renderer();
    PixelImage frame() { return r.readPixels(); }
};

TEST_F(RendererTest, RectanglesUseALowerLeftOrigin) {
    r.clear(Color::black());
    r.fillRect({0, 0, 10, 5}, Color::red());
    auto img = frame();
    ASSERT_EQ(img.width, 40);
    ASSERT_EQ(img.height, 20);
    EXPECT_TRUE(near(pixel(img, 0, 0), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 9, 4), rgb(255, 0, 0)));
    // The rectangle covers x 0 to 9 and y 0 to 4; its right and top edges are exclusive, so x = 10
    // and y = 5 stay black.
    EXPECT_TRUE(near(pixel(img, 10, 0), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 0, 5), rgb(0, 0, 0)));
    // Top-left in memory is the last row from the bottom.
    EXPECT_EQ(img.rgba[img.offset(0, 19)], 255);
}

TEST_F(RendererTest, ClipsIntersectAndPopBack) {
    r.clear(Color::black());
    r.pushClip({0, 0, 20, 20});
    r.pushClip({10, 0, 30, 10});
    ASSERT_TRUE(r.clip().has_value());
    // The second clip is cut by the first: x 10 to 40 within 0 to 20 leaves 10 to 20, and y keeps
    // 0 to 10. The black pixels probed below each lie in exactly one of the two clips, so using
    // either alone would fail.
    EXPECT_EQ(*r.clip(), (Rect{10, 0, 10, 10}));
    r.fillRect({0, 0, 40, 20}, Color::green());
    r.popClip();
    r.popClip();
    EXPECT_FALSE(r.clip().has_value());
    auto img = frame();
    EXPECT_TRUE(near(pixel(img, 15, 5), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 5, 5), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 25, 5), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 15, 15), rgb(0, 0, 0)));
    EXPECT_THROW(r.popClip(), std::logic_error);
}

TEST_F(RendererTest, AnEmptyClipDrawsNothing) {
    r.clear(Color::black());
    // A clip of zero width must still count as a clip, not as no clip at all.
    r.pushClip({5, 5, 0, 10});
    r.fillRect({0, 0, 40, 20}, Color::white());
    r.drawLine({0, 0}, {40, 20}, Color::white(), 3);
    r.popClip();
    auto img = frame();
    // Steps over whole pixels and looks at red alone, which is enough because the shapes are white
    // on black.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 0) << i;
}

TEST_F(RendererTest, QuadsTakeTheirSourceRectFromTheLowerLeftAndFlip) {
    // 2 x 2 texture: top row red, green; bottom row blue, white.
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto tex = Texture::fromPixels(2, 2, px);
    r.clear(Color::black());
    QuadDraw q;
    q.texture = tex.get();
    q.source = {0, 0, 1, 1}; // lower-left texel: blue
    q.dest = {0, 0, 10, 10};
    r.drawQuad(q);
    // An empty source means the whole texture.
    q.source = {};
    q.dest = {20, 0, 10, 10};
    q.flipX = true; // whole texture mirrored: bottom-left shows white
    r.drawQuad(q);
    auto img = frame();
    EXPECT_TRUE(near(pixel(img, 5, 5), rgb(0, 0, 255)));
    EXPECT_TRUE(near(pixel(img, 21, 1), rgb(255, 255, 255)));
    // Mirrored, the top row reads green, red, so the upper right quarter of the quad is red.
    EXPECT_TRUE(near(pixel(img, 28, 8), rgb(255, 0, 0)));
}

TEST_F(RendererTest, TintMultipliesAndBlendsByAlpha) {
    auto white = Texture::solid(Color::white(), 4, 4);
    r.clear(Color::black());
    QuadDraw q;
    q.texture = white.get();
    q.dest = {0, 0, 10, 10};
    q.tint = Color(1, 0, 0, 0.5f);
    r.drawQuad(q);
    auto img = frame();
    const auto p = pixel(img, 5, 5);
    // White times the tint is pure red; at half alpha over black that is 255 * 0.5, about 128.
    EXPECT_NEAR(p[0], 128, 3);
    EXPECT_EQ(p[1], 0);
}

TEST_F(RendererTest, RotatedFlatQuadTurnsAboutItsPivot) {
    r.clear(Color::black());
    QuadDraw q;
    // With no texture the quad is filled with its tint. Turned, the bar spans roughly x 19 to 21
    // and y -4 to 16, so (20, 14) is covered and (12, 6), inside the unturned bar, is not.
    q.dest = {10, 5, 20, 2};
    q.tint = Color::white();
    q.rotation = 90; // a horizontal bar becomes vertical around its centre (20, 6)
    r.drawQuad(q);
    auto img = frame();
    EXPECT_TRUE(near(pixel(img, 20, 14), rgb(255, 255, 255), 30));
    EXPECT_TRUE(near(pixel(img, 12, 6), rgb(0, 0, 0)));
}

TEST_F(RendererTest, ThickLinesAndOutlines) {
    r.clear(Color::black());
    // A width of 4 is centred on y = 10 and covers 8 to 12. The outline drawn next lies inside its
    // rectangle, so its outermost pixels are still on the output.
    r.drawLine({2, 10}, {38, 10}, Color::blue(), 4);
    r.drawRect({0, 0, 40, 20}, Color::green(), 1);
    auto img = frame();
    EXPECT_TRUE(near(pixel(img, 20, 10), rgb(0, 0, 255)));
    EXPECT_TRUE(near(pixel(img, 20, 11), rgb(0, 0, 255)));
    EXPECT_TRUE(near(pixel(img, 20, 14), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 0, 10), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 39, 19), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 5, 5), rgb(0, 0, 0)));
}

TEST_F(RendererTest, ChangedPixelsAreUploadedAgain) {
    auto tex = Texture::solid(Color::red(), 2, 2);
    QuadDraw q;
    q.texture = tex.get();
    q.dest = {0, 0, 10, 10};
    r.clear(Color::black());
    r.drawQuad(q);
    EXPECT_TRUE(near(pixel(frame(), 5, 5), rgb(255, 0, 0)));
    // The texture has already been drawn, so a copy made for the red picture exists. The new image
    // also differs in size, and the output isn't cleared, so a stale copy would leave red here.
    tex->setImage(Texture::solid(Color::green(), 3, 3)->image());
    r.drawQuad(q);
    EXPECT_TRUE(near(pixel(frame(), 5, 5), rgb(0, 255, 0)));
}

TEST_F(RendererTest, RenderTargetsFillATexture) {
    auto target = Texture::solid(Color::clear(), 8, 4);
    r.beginTarget(*target, Color::blue());
    // While a target is active the renderer reports the target's size, and the output's again
    // after endTarget.
    EXPECT_EQ(r.width(), 8);
    r.fillRect({0, 0, 4, 4}, Color::red());
    // Targets don't nest. The refused call leaves the first one active, as the endTarget below
    // still closes it.
    EXPECT_THROW(r.beginTarget(*target), std::logic_error);
    r.endTarget();
    EXPECT_EQ(r.width(), 40);
    auto& img = target->image();
    EXPECT_TRUE(near(pixel(img, 1, 1), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 6, 1), rgb(0, 0, 255)));
    EXPECT_THROW(r.endTarget(), std::logic_error);
}

} // namespace
namespace {
TEST_F(RendererTest, TexturedQuadsAreClippedToo) {
    auto white = platform::Texture::solid(platform::Color::white(), 2, 2);
    r.clear(platform::Color::black());
    r.pushClip({5, 5, 10, 10});
    platform::QuadDraw q;
    q.texture = white.get();
    q.dest = {0, 0, 40, 20};
    // The quad would fill the output, but the clip leaves only x and y from 5 to 15.
    r.drawQuad(q);
    r.popClip();
    auto img = frame();
    EXPECT_TRUE(near(pixel(img, 10, 10), rgb(255, 255, 255)));
    EXPECT_TRUE(near(pixel(img, 2, 10), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 20, 10), rgb(0, 0, 0)));
}
} // namespace

namespace {

// A texture drawn by one renderer, kept past it, and drawn by the next one.
TEST(RendererLifetime, TexturesOutliveTheirRenderer) {
    auto tex = platform::Texture::solid(platform::Color::blue(), 2, 2);
    platform::QuadDraw q;
    q.texture = tex.get();
    q.dest = {0, 0, 8, 8};
    for (int run = 0; run < 2; ++run) {
        // Created anew in each pass and destroyed at its end, while the texture lives on. The
        // second pass must therefore draw it without relying on anything the first renderer made
        // for it.
        platform::Harness h{{.width = 8, .height = 8}};
        auto& r = gfxtest::graphics(h).renderer();
        r.drawQuad(q);
        EXPECT_TRUE(gfxtest::near(gfxtest::pixel(r.readPixels(), 4, 4), gfxtest::rgb(0, 0, 255))) << run;
    }
}

} // namespace
