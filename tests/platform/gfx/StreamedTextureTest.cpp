#include "GfxTestSupport.h"

#include "gfx/Renderer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace platform;
using namespace gfxtest;

// A picture of distinct colours as 0x??RRGGBB words (the unused byte left at 0, as decoders
// may), and the same picture as RGBA bytes.
struct Source {
    int width, height;
    std::shared_ptr<std::uint8_t[]> words;
    PixelImage rgba;
    Source(int w, int h) : width(w), height(h), words(new std::uint8_t[std::size_t(w) * h * 4]) {
        rgba = {w, h, std::vector<std::uint8_t>(std::size_t(w) * h * 4)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint8_t r = std::uint8_t(40 * x + 10), g = std::uint8_t(60 * y + 5), b = std::uint8_t(200 - 30 * x);
                const std::uint32_t word = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
                std::memcpy(&words[(std::size_t(y) * w + x) * 4], &word, 4);
                const std::uint8_t px[4] = {r, g, b, 255};
                std::memcpy(&rgba.rgba[rgba.offset(x, y)], px, 4);
            }
    }
};

class StreamedTextureTest : public ::testing::Test {
protected:
    Harness h{{.width = 40, .height = 20}};
    Renderer& r = graphics(h).renderer();
};

TEST_F(StreamedTextureTest, ItsImageIsTheSourceInRgbaAndOpaque) {
    Source s(3, 2);
    auto t = Texture::streamed(3, 2);
    t->stream(s.words, 12);
    EXPECT_TRUE(t->isStreamed());
    EXPECT_TRUE(t->opaque());
    EXPECT_EQ(t->image().rgba, s.rgba.rgba);
    const auto before = t->version();
    t->stream(s.words, 12); // the same memory with a new picture in it
    EXPECT_NE(t->version(), before);
    EXPECT_THROW(t->stream(s.words, 8), std::invalid_argument); // rows shorter than the picture
    t->setImage(s.rgba);
    EXPECT_FALSE(t->isStreamed());
}

// Scaled as it is copied, a streamed picture draws exactly as the back-end draws the same
// picture stretched: up, twice the width, down, and at its own size.
TEST_F(StreamedTextureTest, ScaledCopiesMatchTheBackEndsOwnScaling) {
    Source s(3, 2);
    auto plain = Texture::fromImage(s.rgba);
    struct Size {
        int w, h;
    } sizes[] = {{7, 5}, {6, 4}, {2, 1}, {3, 2}, {40, 20}};
    for (auto [w, h] : sizes) {
        auto streamed = Texture::streamed(w, h);
        streamed->stream(s.words, 12, 3, 2);
        r.clear(Color::black());
        r.drawQuad({.texture = plain.get(), .dest = {0, 0, float(w), float(h)}});
        PixelImage expected = r.readPixels();
        r.clear(Color::black());
        r.drawQuad({.texture = streamed.get(), .dest = {0, 0, float(w), float(h)}});
        PixelImage got = r.readPixels();
        EXPECT_EQ(got.rgba, expected.rgba) << w << "x" << h;
        if (w >= 3 && h >= 2) { // not scaled down: the top-left source pixel is where it was
            EXPECT_EQ(pixel(got, 0, h - 1), (Rgba{10, 5, 200, 255})) << w << "x" << h;
        }
    }
}

TEST_F(StreamedTextureTest, ANewPictureInTheSameMemoryIsDrawnAgain) {
    Source s(2, 1);
    auto t = Texture::streamed(2, 1);
    t->stream(s.words, 8);
    r.drawQuad({.texture = t.get(), .dest = {0, 0, 2, 1}});
    EXPECT_EQ(pixel(r.readPixels(), 0, 0), (Rgba{10, 5, 200, 255}));
    const std::uint32_t white = 0x00FFFFFFu;
    std::memcpy(s.words.get(), &white, 4);
    t->stream(s.words, 8);
    r.drawQuad({.texture = t.get(), .dest = {0, 0, 2, 1}});
    EXPECT_EQ(pixel(r.readPixels(), 0, 0), (Rgba{255, 255, 255, 255}));
}

// On the software output, a streamed picture drawn at its own size, opaque and whole goes
// straight onto the output, in its place among what is drawn before and after it; drawn any
// other way it goes through the back-end's texture.
TEST_F(StreamedTextureTest, AtItsOwnSizeItIsCopiedStraightOntoTheOutputInItsPlace) {
    h.step(); // a frame hands the output to the renderer
    Source s(3, 2);
    struct Case {
        const char* name;
        Rect dest;
        float alpha;
        bool straight;
    } cases[] = {
        {"its own size", {10, 6, 3, 2}, 1, true},
        {"faded", {10, 6, 3, 2}, 0.5f, false},
        {"scaled", {10, 6, 6, 4}, 1, false},
        {"half a pixel over", {10.5f, 6, 3, 2}, 1, false},
    };
    auto green = Texture::solid(Color::green(), 2, 2);
    for (const Case& c : cases) {
        auto t = Texture::streamed(3, 2);
        t->stream(s.words, 12);
        r.beginRecording();
        r.clear(Color::red());
        r.drawQuad({.texture = t.get(), .dest = c.dest, .tint = {1, 1, 1, c.alpha}});
        r.drawQuad({.texture = green.get(), .dest = {12, 6, 2, 2}}); // over the picture's right column
        ASSERT_TRUE(r.endRecording(true)) << c.name;
        EXPECT_EQ(t->upload().native == nullptr, c.straight) << c.name;
        PixelImage img = r.readPixels();
        EXPECT_EQ(pixel(img, 5, 5), rgb(255, 0, 0)) << c.name;  // the clear, around it
        EXPECT_EQ(pixel(img, 12, 7), rgb(0, 255, 0)) << c.name; // what came after, on top
        if (c.alpha == 1 && c.dest.width == 3 && c.straight) {
            EXPECT_EQ(pixel(img, 10, 7), (Rgba{10, 5, 200, 255})) << c.name; // the top-left source pixel
            EXPECT_EQ(pixel(img, 11, 6), (Rgba{50, 65, 170, 255})) << c.name;
        }
    }
}

// What a later opaque picture covering the whole output hides is not drawn at all; anything
// that leaves a pixel of the output uncovered keeps what lies under it.
TEST_F(StreamedTextureTest, DrawingHiddenUnderAWholeOutputOpaqueCoverIsSkipped) {
    auto blue = Texture::solid(Color::blue(), 40, 20);
    struct Case {
        const char* name;
        Rect dest;
        Rect clip; // empty: none
        float alpha;
        std::uint64_t drawCalls;
        bool redShows; // at the right edge
    } cases[] = {
        {"whole output", {0, 0, 40, 20}, {}, 1, 1, false},
        {"bigger than the output", {-5, -5, 50, 30}, {}, 1, 1, false},
        {"one column short", {0, 0, 39, 20}, {}, 1, 2, true},
        {"not whole pixels", {0.5f, 0, 40, 20}, {}, 1, 2, false},
        {"clipped narrower", {0, 0, 40, 20}, {0, 0, 20, 20}, 1, 2, true},
        {"clipped to the whole output", {0, 0, 40, 20}, {0, 0, 40, 20}, 1, 1, false},
        {"translucent", {0, 0, 40, 20}, {}, 0.5f, 2, true},
    };
    for (const Case& c : cases) {
        r.beginRecording();
        r.clear(Color::red());
        if (c.clip.width > 0) r.pushClip(c.clip);
        r.drawQuad({.texture = blue.get(), .dest = c.dest, .tint = {1, 1, 1, c.alpha}});
        if (c.clip.width > 0) r.popClip();
        r.resetStats();
        ASSERT_TRUE(r.endRecording(true)) << c.name;
        EXPECT_EQ(r.drawCalls(), c.drawCalls) << c.name;
        PixelImage img = r.readPixels();
        EXPECT_EQ(pixel(img, 39, 10)[0] > 100, c.redShows) << c.name;
        EXPECT_TRUE(near(pixel(img, 5, 10), c.alpha < 1 ? rgb(128, 0, 127) : rgb(0, 0, 255), 3)) << c.name;
    }
}

} // namespace
