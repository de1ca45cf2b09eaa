#include "GfxTestSupport.h"

#include "TempDir.h"
#include "gfx/Material.h"
#include "gfx/PicturePreloader.h"
#include "gfx/SortingLayers.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace platform;
using namespace gfxtest;

TEST(Texture, RefusesBadSizesAndBuffers) {
    std::uint8_t px[4] = {};
    EXPECT_THROW(Texture::fromPixels(0, 1, px), std::invalid_argument);
    EXPECT_THROW(Texture::fromImage(PixelImage{2, 2, std::vector<std::uint8_t>(15)}), std::invalid_argument);
    EXPECT_THROW(Texture::solid(Color::white(), 1, -1), std::invalid_argument);
    auto t = Texture::solid(Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ((Rgba{t->image().rgba[0], t->image().rgba[1], t->image().rgba[2], t->image().rgba[3]}), (Rgba{255, 128, 0, 64}));
}

TEST(Texture, GrayscaleVariantsBlendTowardLuminance) {
    auto red = Texture::solid(Color::red(), 2, 2);
    EXPECT_EQ(red->grayscaleVariant(0), red);
    auto gray = red->grayscaleVariant(1);
    const auto& p = gray->image().rgba;
    EXPECT_EQ(p[0], 76); // 0.299 * 255
    EXPECT_EQ(p[1], 76);
    EXPECT_EQ(p[2], 76);
    EXPECT_EQ(p[3], 255);
    auto half = red->grayscaleVariant(0.5f);
    EXPECT_EQ(half->image().rgba[0], 166);
    EXPECT_EQ(half->image().rgba[1], 38);
    // Cached per step, refreshed when the source changes.
    EXPECT_EQ(red->grayscaleVariant(0.999f), gray);
    red->setImage(Texture::solid(Color::blue(), 2, 2)->image());
    EXPECT_EQ(red->grayscaleVariant(1)->image().rgba[0], 29);
    // A fade through every step keeps only the last few variants: the first one is made anew.
    auto first = red->grayscaleVariant(1.0f / 32);
    for (int step = 2; step <= 32; ++step) red->grayscaleVariant(float(step) / 32);
    EXPECT_NE(red->grayscaleVariant(1.0f / 32), first);
    EXPECT_EQ(red->grayscaleVariant(1.0f / 32)->image().rgba, first->image().rgba);
}

TEST(Sprite, RectMustLieInsideItsTexture) {
    auto t = Texture::solid(Color::white(), 10, 10);
    EXPECT_THROW(Sprite::create(t, Rect{5, 5, 6, 2}), std::invalid_argument);
    EXPECT_THROW(Sprite::create(nullptr), std::invalid_argument);
    EXPECT_THROW(Sprite::create(t, Rect{0, 0, 10, 10}, {0.5f, 0.5f}, 0), std::invalid_argument);
    auto s = Sprite::create(t, Rect{0, 0, 10, 4}, {0, 1}, 2);
    EXPECT_EQ(s->size(), (Vec2{5, 2}));
    EXPECT_EQ(s->localBounds(), (Rect{0, -2, 5, 2}));
}

TEST(Material, OwnCopiesKeepTheirOwnValues) {
    EXPECT_EQ(Shader::find("Nope/Nothing"), nullptr);
    auto shader = Shader::find("Sprites/KIVGrayScale");
    ASSERT_NE(shader, nullptr);
    EXPECT_THROW(Material(nullptr), std::invalid_argument);
    auto shared = Material::create(shader);
    EXPECT_FLOAT_EQ(shared->getFloat("_EffectAmount"), 1.0f);
    EXPECT_FLOAT_EQ(shared->getFloat("_Missing"), 0.0f);
    Harness h;
    auto& scene = h.scenes().activeScene();
    auto& a = addSquare(scene, "a", {}, 1, Color::white());
    auto& b = addSquare(scene, "b", {}, 1, Color::white());
    a.sharedMaterial(shared);
    b.sharedMaterial(shared);
    a.material()->setFloat("_EffectAmount", 0.25f);
    b.material()->setFloat("_EffectAmount", 0.75f);
    EXPECT_EQ(a.material(), a.material());
    EXPECT_FLOAT_EQ(a.material()->getFloat("_EffectAmount"), 0.25f);
    EXPECT_FLOAT_EQ(b.material()->getFloat("_EffectAmount"), 0.75f);
    EXPECT_FLOAT_EQ(shared->getFloat("_EffectAmount"), 1.0f);
}

class PictureResources : public ::testing::Test {
protected:
    PictureResources() {
        std::filesystem::create_directories(assets.path() / "Resources" / "Pics");
        std::filesystem::create_directories(assets.path() / "StreamingAssets");
        auto img = Texture::solid(Color::fromBytes(10, 200, 30), 4, 3)->image();
        GraphicsSystem::writePng(img, assets.path() / "Resources" / "Pics" / "green.png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), 4, 3, 32, 16, SDL_PIXELFORMAT_RGBA32);
        IMG_SaveJPG(s, (assets.path() / "Resources" / "Pics" / "photo.jpg").string().c_str(), 95);
        SDL_FreeSurface(s);
        std::ofstream(assets.path() / "Resources" / "Pics" / "broken.png") << "not a picture";
    }
    testsupport::TempDir assets;
    Harness h{{.assetsDir = assets.path()}};
};

TEST_F(PictureResources, PngAndJpgLoadOnceFromTheCache) {
    auto png = Texture::load("Pics/green");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 4);
    EXPECT_EQ(png->height(), 3);
    EXPECT_EQ(png->image().rgba[1], 200);
    EXPECT_EQ(Texture::load("Pics/green"), png);
    auto jpg = Texture::load("Pics/photo.jpg");
    ASSERT_NE(jpg, nullptr);
    EXPECT_NEAR(jpg->image().rgba[1], 200, 6);
    auto sprite = Sprite::load("Pics/green", {0, 0}, 1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size(), (Vec2{4, 3}));
}

TEST_F(PictureResources, MissingOrBrokenPicturesWarnAndDrawNothing) {
    EXPECT_EQ(Texture::load("Pics/absent"), nullptr);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Pics/absent"));
    EXPECT_EQ(Texture::load("Pics/broken"), nullptr);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "broken.png"));
    EXPECT_EQ(Texture::load("../outside"), nullptr);
    EXPECT_EQ(Sprite::load("Pics/absent"), nullptr);

    // A renderer whose picture was missing simply draws nothing.
    h.scenes().registerScene("missing", [](Scene& scene) {
        addCamera(scene, 5);
        auto& r = addSquare(scene, "ghost", {}, 20, Color::white());
        r.sprite(Sprite::load("Pics/absent"));
    });
    h.loadScene("missing");
    auto img = graphics(h).readPixels();
    EXPECT_TRUE(near(pixel(img, img.width / 2, img.height / 2), rgb(0, 0, 0)));
}

TEST_F(PictureResources, APngIsMeasuredAtLoadAndDecodedWhenFirstNeeded) {
    const auto file = assets.path() / "Resources" / "Pics" / "green.png";
    auto png = Texture::load("Pics/green");
    ASSERT_NE(png, nullptr);
    // Its pixels come from the file as it is when they are first asked for.
    GraphicsSystem::writePng(Texture::solid(Color::fromBytes(200, 10, 30), 4, 3)->image(), file);
    EXPECT_EQ(png->image().rgba[0], 200);
    EXPECT_TRUE(png->opaque());

    // A header that holds together over damaged pixels: measured, then drawn as nothing with
    // a warning naming the file, never half a picture.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::ofstream(assets.path() / "Resources" / "Pics" / "damaged.png", std::ios::binary)
        << bytes.substr(0, 40) << std::string(64, '\x7f');
    auto damaged = Texture::load("Pics/damaged");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->width(), 4);
    EXPECT_FALSE(h.hasLog(LogKind::Warning, "damaged.png"));
    EXPECT_EQ(damaged->image().rgba.size(), 4u * 3u * 4u);
    EXPECT_EQ(damaged->image().rgba[3], 0);
    EXPECT_FALSE(damaged->opaque());
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "damaged.png"));
}

TEST_F(PictureResources, UnusedPicturesLeaveTheCache) {
    auto kept = Texture::load("Pics/green");
    Texture::load("Pics/photo.jpg");
    EXPECT_EQ(Texture::releaseUnused(), 1u);
    EXPECT_TRUE(Texture::isCached("Pics/green"));
    EXPECT_FALSE(Texture::isCached("Pics/photo.jpg"));
    EXPECT_EQ(Texture::load("Pics/green"), kept);
}

TEST_F(PictureResources, BackgroundLoadsDecodeDeclaredPicturesBeforeTheSwap) {
    bool cachedWhenBuilt = false;
    h.scenes().registerScene(
        "pictures", [&](Scene&) { cachedWhenBuilt = Texture::isCached("Pics/green"); },
        SceneAssets{{"Pics/green", "Pics/absent"}, {}});
    auto load = h.scenes().loadSceneAsync("pictures");
    // The worker decodes on its own thread: wait for it, with a generous bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!load->isDone() && std::chrono::steady_clock::now() < deadline) {
        h.step();
        std::this_thread::yield();
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(cachedWhenBuilt);
    EXPECT_TRUE(h.hasLog(LogKind::Warning, "Pics/absent"));
    // Declared but not used by the built scene: its memory goes back.
    EXPECT_FALSE(Texture::isCached("Pics/green"));
}

TEST_F(PictureResources, WithinASceneAPictureLeavesASecondAfterItsLastHolder) {
    auto green = Texture::load("Pics/green");
    auto photo = Texture::load("Pics/photo.jpg");
    green.reset();
    photo.reset();
    h.advanceSeconds(0.6);
    photo = Texture::load("Pics/photo.jpg"); // shown again soon: kept, not decoded anew
    EXPECT_TRUE(Texture::isCached("Pics/green"));
    h.advanceSeconds(1.5);
    EXPECT_FALSE(Texture::isCached("Pics/green"));
    EXPECT_TRUE(Texture::isCached("Pics/photo.jpg"));
}

TEST_F(PictureResources, APictureLeavesWithTheLastSceneShowingIt) {
    for (const char* name : {"first", "second"})
        h.scenes().registerScene(name, [](Scene& scene) {
            scene.createObject("Green").addComponent<SpriteRenderer>().sprite(Sprite::load("Pics/green"));
        });
    h.scenes().registerScene("other", [](Scene& scene) {
        scene.createObject("Photo").addComponent<SpriteRenderer>().sprite(Sprite::load("Pics/photo.jpg"));
    });
    h.loadScene("first");
    const Texture* green = Texture::load("Pics/green").get();
    h.loadScene("second"); // still shown: the same picture, not decoded again
    EXPECT_EQ(Texture::load("Pics/green").get(), green);
    h.loadScene("other");
    EXPECT_FALSE(Texture::isCached("Pics/green"));
    EXPECT_TRUE(Texture::isCached("Pics/photo.jpg"));
}

} // namespace

namespace {

// The product configuration hands its list over; until then only "Default" exists.
TEST(SortingLayersConfiguration, StartWithDefaultAndAlwaysKeepIt) {
    platform::Harness h;
    EXPECT_EQ(platform::SortingLayers::names(), (std::vector<std::string>{"Default"}));
    platform::SortingLayers::set({"Back", "Default", "Top", "Back"});
    EXPECT_EQ(platform::SortingLayers::names(), (std::vector<std::string>{"Back", "Default", "Top"}));
    EXPECT_EQ(platform::SortingLayers::rank("Top"), 2);
    EXPECT_FALSE(h.hasLog(platform::LogKind::Warning, "Default"));
    platform::SortingLayers::set({"Back", "Top"});
    EXPECT_EQ(platform::SortingLayers::names(), (std::vector<std::string>{"Default", "Back", "Top"}));
    EXPECT_TRUE(h.hasLog(platform::LogKind::Warning, "lack \"Default\""));
    platform::SortingLayers::set({});
    EXPECT_EQ(platform::SortingLayers::names(), (std::vector<std::string>{"Default"}));
}

} // namespace
