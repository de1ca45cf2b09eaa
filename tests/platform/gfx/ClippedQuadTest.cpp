// Big, turned, magnified and far-off quads and meshes: they must not crash the software
// back-end and must show the part that is visible. The back-end fills triangles in 32-bit
// fixed point; a picture of about a thousand texels drawn over about half the screen used
// to wrap its texel arithmetic and read far outside the texture.
#include "GfxTestSupport.h"

#include "gfx/RasterLimits.h"
#include "gfx/Renderer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

using namespace platform;
using namespace gfxtest;

// Quadrants: lower-left red, lower-right green, upper-left blue, upper-right white.
TexturePtr quadrants(int w, int h) {
    PixelImage img{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    for (int y = 0; y < h; ++y) // rows top to bottom
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, upper = y < h / 2;
            const Rgba c = upper ? (right ? rgb(255, 255, 255) : rgb(0, 0, 255)) : (right ? rgb(0, 255, 0) : rgb(255, 0, 0));
            for (int k = 0; k < 4; ++k) img.rgba[img.offset(x, y) + std::size_t(k)] = std::uint8_t(c[std::size_t(k)]);
        }
    return Texture::fromImage(std::move(img), "quadrants");
}

struct QuadCase {
    const char* name;
    int texWidth, texHeight;
    Rect dest;
    float rotation = 0;
    std::optional<Rect> clip;
    bool flipX = false;
};

// What the pixel centre (x, y) shows, or nothing when it lies too near an edge to say.
// The margin allows for the back-end's mapping: it rounds each corner down to a whole texel
// and pulls the last one in by one, so a piece of a magnified picture may be off by two.
std::optional<Rgba> expected(const QuadCase& c, float x, float y, Rect screen) {
    const float px = c.dest.width / float(c.texWidth), py = c.dest.height / float(c.texHeight);
    const float mx = 2 + 2.5f * px, my = 2 + 2.5f * py;
    const Rect bounds = c.clip ? *c.clip : screen;
    const float inClip = std::min({x - bounds.x, bounds.xMax() - x, y - bounds.y, bounds.yMax() - y});
    if (std::fabs(inClip) < 2) return std::nullopt;
    // Into the quad's own frame (turned back about its centre).
    const Vec2 pivot = c.dest.center();
    const float rad = -c.rotation * Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    const float dx = x - pivot.x, dy = y - pivot.y;
    const float lx = dx * cs - dy * sn + pivot.x - c.dest.x, ly = dx * sn + dy * cs + pivot.y - c.dest.y;
    const float inX = std::min(lx, c.dest.width - lx), inY = std::min(ly, c.dest.height - ly);
    const bool outside = inX < -2 || inY < -2;
    if (inClip < 0 || outside) return rgb(0, 0, 0);
    if (inX < mx || inY < my) return std::nullopt;
    if (std::fabs(lx - c.dest.width / 2) < mx || std::fabs(ly - c.dest.height / 2) < my) return std::nullopt;
    const bool right = (lx > c.dest.width / 2) != c.flipX, upper = ly > c.dest.height / 2;
    return upper ? (right ? rgb(255, 255, 255) : rgb(0, 0, 255)) : (right ? rgb(0, 255, 0) : rgb(255, 0, 0));
}

const QuadCase quadCases[] = {
    // The reported one, and the same picture a little lower (it drew wrong texels there).
    {"Reported", 1041, 989, {117.5f, -314, 1041, 989}, 0, Rect{117.5f, 117.5f, 1045, 557.5f}},
    {"ReportedLower", 1041, 989, {117.5f, -300, 1041, 989}, 0, Rect{117.5f, 117.5f, 1045, 557.5f}},
    {"ReportedShorterPicture", 1041, 900, {117.5f, -314, 1041, 989}, 0, Rect{117.5f, 117.5f, 1045, 557.5f}},
    {"FlippedAndClipped", 1041, 989, {117.5f, -314, 1041, 989}, 0, Rect{117.5f, 117.5f, 1045, 557.5f}, true},
    {"OffTheLeft", 2048, 2048, {-700, 40, 1300, 640}, 0, std::nullopt},
    {"OffTheRight", 2048, 2048, {600, 40, 1300, 640}, 0, std::nullopt},
    {"OffTheTop", 2048, 2048, {100, 300, 1000, 900}, 0, std::nullopt},
    {"OffTheBottom", 2048, 2048, {100, -500, 1000, 900}, 0, std::nullopt},
    {"OffEveryEdge", 4096, 4096, {-300, -300, 1880, 1320}, 0, std::nullopt},
    {"TurnedOffTwoEdges", 1041, 989, {-200, -250, 1041, 989}, 30, std::nullopt},
    {"TurnedAndClipped", 2048, 1024, {100, 50, 1100, 640}, 90, Rect{200, 100, 900, 500}},
    // A background at its own size, or a little magnified, partly off the screen (copied, not triangles).
    {"AtItsSizeOffBothSides", 1600, 720, {-160, 0, 1600, 720}, 0, std::nullopt},
    {"AtItsSizeClipped", 1600, 720, {-160.4f, 0.3f, 1600, 720}, 0, Rect{100.5f, 50.5f, 1000, 600}},
    {"TwiceItsSizeOffTheTop", 500, 300, {140, 300, 1000, 600}, 0, std::nullopt},
    {"Magnified", 64, 64, {-3000, -2500, 6000, 5000}, 0, Rect{100.5f, 50.5f, 1000, 600}},
    {"MagnifiedAndTurned", 64, 32, {-2000, -1500, 5000, 4000}, 20, std::nullopt},
    {"HugeScale", 256, 256, {-1.5e6f, -1.5e6f, 2e6f, 2e6f}, 0, Rect{10, 10, 1200, 700}},
    {"HugeScaleTurned", 256, 256, {-1.5e6f, -1.5e6f, 2e6f, 2e6f}, 10, std::nullopt},
    {"WhollyOff", 2048, 2048, {1400, 100, 1000, 1000}, 0, std::nullopt},
    {"WhollyOffAndClipped", 1041, 989, {117.5f, -2000, 1041, 989}, 0, Rect{117.5f, 117.5f, 1045, 557.5f}},
    {"WhollyOffTurned", 1041, 989, {3000, 3000, 1041, 989}, 45, std::nullopt},
};

class BigQuads : public ::testing::TestWithParam<QuadCase> {};

TEST_P(BigQuads, DrawOnlyTheirVisiblePart) {
    const QuadCase& c = GetParam();
    Harness h{{.width = 1280, .height = 720}};
    Renderer& r = graphics(h).renderer();
    auto tex = quadrants(c.texWidth, c.texHeight);
    r.clear(Color::black());
    if (c.clip) r.pushClip(*c.clip);
    QuadDraw q;
    q.texture = tex.get();
    q.dest = c.dest;
    q.rotation = c.rotation;
    q.flipX = c.flipX;
    r.drawQuad(q);
    if (c.clip) r.popClip();
    const PixelImage img = r.readPixels();
    const Rect screen{0, 0, 1280, 720};
    int shown = 0, bad = 0;
    for (int y = 3; y < 720; y += 11)
        for (int x = 3; x < 1280; x += 13) {
            const auto want = expected(c, float(x) + 0.5f, float(y) + 0.5f, screen);
            if (!want) continue;
            if (*want != rgb(0, 0, 0)) ++shown;
            if (!near(pixel(img, x, y), *want, 3)) {
                if (++bad <= 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
        }
    EXPECT_EQ(bad, 0);
    const bool visible = std::string(c.name).find("WhollyOff") == std::string::npos;
    EXPECT_EQ(shown > 0, visible) << shown;
}

INSTANTIATE_TEST_SUITE_P(Renderer, BigQuads, ::testing::ValuesIn(quadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Renderer, AnOpaquePictureFadesByItsTintsAlpha) {
    Harness h{{.width = 200, .height = 100}};
    Renderer& r = graphics(h).renderer();
    auto tex = Texture::solid(Color::fromBytes(200, 100, 40), 300, 100); // opaque, partly off the screen
    ASSERT_TRUE(tex->opaque());
    for (auto [alpha, expect] : {std::pair{1.0f, rgb(200, 100, 40)}, {0.5f, rgb(100, 50, 20)}, {0.25f, rgb(50, 25, 10)}}) {
        r.clear(Color::black());
        QuadDraw q;
        q.texture = tex.get();
        q.dest = {-50, 0, 300, 100};
        q.tint = {1, 1, 1, alpha};
        r.drawQuad(q);
        EXPECT_TRUE(near(pixel(r.readPixels(), 100, 50), expect, 3)) << alpha;
    }
    // Pixels that become transparent send the picture back to the per-pixel path.
    PixelImage img = tex->image();
    img.rgba[3] = 0;
    tex->setImage(img);
    EXPECT_FALSE(tex->opaque());
    r.clear(Color::black());
    QuadDraw q;
    q.texture = tex.get();
    q.dest = {-50, 0, 300, 100};
    r.drawQuad(q);
    EXPECT_TRUE(near(pixel(r.readPixels(), 100, 50), rgb(200, 100, 40), 3));
}

class BigMeshes : public ::testing::Test {
protected:
    Harness h{{.width = 320, .height = 200}};
    Renderer& r = graphics(h).renderer();
};

TEST_F(BigMeshes, AFlatTriangleFarBeyondTheScreenFillsWhatItCovers) {
    r.clear(Color::black());
    // Covers the lower-left half of the screen and reaches millions of pixels away.
    const Vertex v[3] = {{{-4e6f, -4e6f}, Color::green(), {}}, {{4e6f + 520, -4e6f}, Color::green(), {}},
                         {{-4e6f, 4e6f + 200}, Color::green(), {}}};
    r.drawGeometry(nullptr, v);
    const PixelImage img = r.readPixels();
    EXPECT_TRUE(near(pixel(img, 1, 1), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 150, 50), rgb(0, 255, 0)));
    EXPECT_TRUE(near(pixel(img, 300, 190), rgb(0, 0, 0)));
}

TEST_F(BigMeshes, CornersThatAreNotNumbersDrawNothingElseIsKept) {
    auto tex = quadrants(8, 8);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    r.clear(Color::black());
    const Vertex v[6] = {{{nan, 0}, Color::white(), {0, 0}}, {{100, 0}, Color::white(), {1, 0}},
                         {{0, inf}, Color::white(), {0, 1}},
                         // A sound triangle next to them, with a texture coordinate a little past 1.
                         {{200, 0}, Color::white(), {0, 1}}, {{300, 0}, Color::white(), {1.0000001f, 1}},
                         {{300, 100}, Color::white(), {1, 0.5f}}};
    r.drawGeometry(tex.get(), v);
    const PixelImage img = r.readPixels();
    EXPECT_TRUE(near(pixel(img, 50, 10), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 290, 5), rgb(0, 255, 0)));
}

TEST_F(BigMeshes, MisusedIndicesThrow) {
    const Vertex v[3] = {{{0, 0}, Color::white(), {}}, {{10, 0}, Color::white(), {}}, {{0, 10}, Color::white(), {}}};
    const int outside[3] = {0, 1, 3};
    const int partial[2] = {0, 1};
    EXPECT_THROW(r.drawGeometry(nullptr, v, outside), std::out_of_range);
    EXPECT_THROW(r.drawGeometry(nullptr, v, partial), std::invalid_argument);
    EXPECT_THROW(r.drawGeometry(nullptr, std::span<const Vertex>(v, 2)), std::invalid_argument);
}

// The cutting itself: every piece fits the back-end, and nothing is lost or drawn twice.
double twiceArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::fabs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                     double(b.position.y - a.position.y) * double(c.position.x - a.position.x));
}

double coveredArea(const raster::Mesh& m) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        sum += twiceArea(m.vertices[std::size_t(m.indices[i])], m.vertices[std::size_t(m.indices[i + 1])],
                         m.vertices[std::size_t(m.indices[i + 2])]) / 2;
    return sum;
}

TEST(RasterLimits, PiecesFitAndCoverExactlyTheVisiblePart) {
    const raster::TexelSize texels{2048, 1024};
    const int cell = raster::cellSize(texels);
    EXPECT_LE(4.0 * double(cell) * double(cell) * 2048, double(std::numeric_limits<int>::max()));
    const raster::Region region{0, 0, 1280, 720};

    // Far larger than the region on every side: the pieces cover the region exactly.
    const Vertex huge[3] = {{{-1e5f, -1e5f}, Color::white(), {0, 0}}, {{1e5f, -1e5f}, Color::white(), {1, 0}},
                            {{0, 1e5f}, Color::white(), {0.5f, 1}}};
    EXPECT_FALSE(raster::fits(huge, {}, texels));
    const raster::Mesh cut = raster::fit(huge, {}, texels, region);
    EXPECT_NEAR(coveredArea(cut), 1280.0 * 720.0, 1.0);
    EXPECT_TRUE(raster::fits(cut.vertices, cut.indices, texels));
    for (const auto& v : cut.vertices) {
        if (&v < cut.vertices.data() + 3) continue; // the original corners, unused
        EXPECT_GE(v.position.x, 0);
        EXPECT_LE(v.position.x, 1280);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
    }

    // Inside the region but over many cells: same area, cut into more than one piece.
    const Vertex inside[3] = {{{10, 10}, Color::white(), {0, 0}}, {{1270, 10}, Color::white(), {1, 0}},
                              {{10, 710}, Color::white(), {0, 1}}};
    const raster::Mesh pieces = raster::fit(inside, {}, texels, region);
    EXPECT_NEAR(coveredArea(pieces), twiceArea(inside[0], inside[1], inside[2]) / 2, 1.0);
    EXPECT_GT(pieces.indices.size(), 3u);

    // A small triangle keeps its own corners; one wholly outside is left out.
    const Vertex small[6] = {{{10, 10}, Color::white(), {0, 0}}, {{20, 10}, Color::white(), {1, 0}},
                             {{10, 20}, Color::white(), {0, 1}}, {{-50, 10}, Color::white(), {0, 0}},
                             {{-40, 10}, Color::white(), {1, 0}}, {{-50, 20}, Color::white(), {0, 1}}};
    const raster::Mesh kept = raster::fit(small, {}, texels, region);
    EXPECT_EQ(kept.indices, (std::vector<int>{0, 1, 2}));
}

} // namespace

TEST(Renderer, APictureChangedOverAndOverShowsEachChange) {
    // The way a movie's picture changes: the same size every frame, opaque or not, then a new
    // size; each draw shows the latest pixels.
    Harness h{{.width = 64, .height = 32}};
    Renderer& r = graphics(h).renderer();
    auto tex = Texture::solid(Color::fromBytes(10, 20, 30), 16, 8);
    auto draw = [&] {
        r.clear(Color::black());
        QuadDraw q;
        q.texture = tex.get();
        q.dest = {0, 0, 64, 32};
        r.drawQuad(q);
        return pixel(r.readPixels(), 32, 16);
    };
    EXPECT_TRUE(near(draw(), rgb(10, 20, 30)));
    auto red = [](int value) {
        return [value](PixelImage& img) {
            for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = std::uint8_t(value);
        };
    };
    for (int frame = 1; frame <= 4; ++frame) {
        if (frame % 2) {
            tex->rewriteOpaqueImage(red(frame * 50));
        } else {
            PixelImage img = tex->image();
            red(frame * 50)(img);
            tex->setImage(std::move(img));
        }
        EXPECT_TRUE(near(draw(), rgb(frame * 50, 20, 30))) << frame;
    }
    EXPECT_THROW(tex->rewriteOpaqueImage([](PixelImage& img) { img.width = 1; }), std::logic_error);
    tex->setImage(Texture::solid(Color::fromBytes(200, 20, 30), 16, 8)->image()); // as before the misuse
    // Half transparent now: blended over the black.
    PixelImage half = tex->image();
    for (std::size_t i = 3; i < half.rgba.size(); i += 4) half.rgba[i] = 128;
    tex->setImage(std::move(half));
    EXPECT_TRUE(near(draw(), rgb(100, 10, 15), 3));
    tex->setImage(Texture::solid(Color::fromBytes(0, 200, 0), 32, 16)->image());
    EXPECT_TRUE(near(draw(), rgb(0, 200, 0)));
}
