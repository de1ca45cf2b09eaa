// A frame that would draw the picture already shown is neither drawn nor presented, and the
// picture kept is always the one a full drawing makes.

#include "GfxTestSupport.h"

#include "gfx/Renderer.h"
#include "ui/Builders.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace gfxtest;

struct StaticScreen {
    Harness h{{.width = 320, .height = 180}};
    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
    Label* label = nullptr;
    Image* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    StaticScreen() {
        Scene& scene = h.scenes().activeScene();
        camera = &addCamera(scene, 5, Color::fromBytes(30, 40, 50));
        sprite = &addSquare(scene, "Square", {-3, 0, 0}, 2, Color::red());
        Canvas& canvas = ui::createCanvas("Canvas", {320, 180});
        panel = &ui::createImage(canvas.sceneObject(), "Panel", Color::fromBytes(240, 240, 200), {120, 60});
        panel->rectTransform().anchoredPosition({80, 40});
        label = &ui::createLabel(panel->sceneObject(), "Bună", nullptr, 20, {120, 60});
        button = &ui::createButton(canvas.sceneObject(), "OK", nullptr, {80, 40});
        buttonRect().anchoredPosition({80, -40});
        button->onClick.subscribe([this] { ++clicks; });
        h.step(10); // started, laid out, colour fades over
    }
    GraphicsSystem& gfx() { return graphics(h); }
    RectTransform& buttonRect() { return rectTransformOf(button->sceneObject()); }
    std::uint64_t drawCalls() { return gfx().renderer().totalDrawCalls(); }
    // The picture kept on the surface against one drawn from scratch now.
    void expectTheKeptPictureIsCurrent(const std::string& what) {
        const PixelImage kept = gfx().readPixels();
        gfx().drawFrame();
        const PixelImage fresh = gfx().readPixels();
        EXPECT_EQ(kept.rgba, fresh.rgba) << what;
    }
};

TEST(UnchangedFrames, AreNotDrawnAndAChangeDrawsOnceWithTheRightPicture) {
    const std::pair<const char*, std::function<void(StaticScreen&)>> changes[] = {
        {"label text", [](StaticScreen& s) { s.label->text("Bună ziua"); }},
        {"sprite moved",
         [](StaticScreen& s) {
             s.sprite->transform().localPosition({-2.5f, 0.5f, 0});
         }},
        {"sprite colour", [](StaticScreen& s) { s.sprite->color(Color::blue()); }},
        {"image colour", [](StaticScreen& s) { s.panel->color(Color::green()); }},
        {"camera background", [](StaticScreen& s) { s.camera->backgroundColor(Color::white()); }},
        {"camera moved",
         [](StaticScreen& s) {
             s.camera->transform().localPosition({1, 0, -10});
         }},
        {"object hidden", [](StaticScreen& s) { s.panel->sceneObject().setActive(false); }},
        {"picture pixels",
         [](StaticScreen& s) {
             s.sprite->sprite()->texture()->setImage({1, 1, {0, 255, 255, 255}});
         }},
    };
    for (auto& [what, change] : changes) {
        StaticScreen s;
        const std::uint64_t drawn = s.gfx().framesDrawn(), calls = s.drawCalls();
        s.h.step(30);
        EXPECT_EQ(s.gfx().framesDrawn(), drawn) << what;
        EXPECT_EQ(s.drawCalls(), calls) << what;
        s.expectTheKeptPictureIsCurrent(what);

        const PixelImage before = s.gfx().readPixels();
        change(s);
        s.h.step();
        EXPECT_EQ(s.gfx().framesDrawn(), drawn + 1) << what;
        EXPECT_GT(s.drawCalls(), calls) << what;
        EXPECT_NE(s.gfx().readPixels().rgba, before.rgba) << what;
        s.expectTheKeptPictureIsCurrent(what);

        const std::uint64_t after = s.drawCalls();
        s.h.step(5);
        EXPECT_EQ(s.drawCalls(), after) << what << ": still again";
    }
}

TEST(UnchangedFrames, AChangeAndItsUndoingWithinAFrameDrawNothing) {
    StaticScreen s;
    const std::uint64_t drawn = s.gfx().framesDrawn();
    s.label->text("Altceva");
    s.label->text("Bună");
    s.sprite->transform().localPosition({0, 0, 0});
    s.sprite->transform().localPosition({-3, 0, 0});
    s.h.step(3);
    EXPECT_EQ(s.gfx().framesDrawn(), drawn);
}

TEST(UnchangedFrames, AResizeOrAnInvalidatedPictureDrawsAgain) {
    StaticScreen s;
    std::uint64_t drawn = s.gfx().framesDrawn();
    s.gfx().invalidate(); // what the window does when it is uncovered
    s.h.step(3);
    EXPECT_EQ(s.gfx().framesDrawn(), ++drawn);
    s.gfx().resize(400, 200);
    s.h.step(3);
    EXPECT_EQ(s.gfx().framesDrawn(), ++drawn);
    EXPECT_EQ(s.gfx().readPixels().width, 400);
    s.expectTheKeptPictureIsCurrent("after a resize");
    s.gfx().minimised(true);
    s.h.step(3);
    s.gfx().minimised(false);
    s.h.step(3);
    EXPECT_EQ(s.gfx().framesDrawn(), ++drawn);
}

TEST(UnchangedFrames, AClickOnAStillScreenActsInTheFrameItArrives) {
    StaticScreen s;
    const std::uint64_t drawn = s.gfx().framesDrawn();
    const Vec2 centre = s.buttonRect().screenRect().center();
    s.h.pointerDown(centre);
    s.h.step(2);
    EXPECT_GT(s.gfx().framesDrawn(), drawn); // the pressed colour fades in from the press's frame
    s.h.pointerUp(centre);
    s.h.step();
    EXPECT_EQ(s.clicks, 1); // in the frame the release arrived
}

// The renderer on its own: what a recorded frame carries out, and when.
struct Recording : ::testing::Test {
    Harness h{{.width = 16, .height = 16}};
    Renderer& r = graphics(h).renderer();
    TexturePtr picture = Texture::solid(Color::red(), 2, 2);

    void frame(Color background, Vec2 at) {
        r.beginRecording();
        r.clear(background);
        r.drawQuad({.texture = picture.get(), .dest = {at.x, at.y, 4, 4}});
    }
};

TEST_F(Recording, CarriesOutOnlyAFrameThatDiffersFromTheLastOne) {
    frame(Color::blue(), {2, 2});
    EXPECT_TRUE(r.endRecording());
    const std::uint64_t calls = r.totalDrawCalls();
    frame(Color::blue(), {2, 2});
    EXPECT_FALSE(r.endRecording());
    EXPECT_EQ(r.totalDrawCalls(), calls);
    frame(Color::blue(), {2, 2});
    EXPECT_TRUE(r.endRecording(/*force*/ true));
    frame(Color::blue(), {3, 2});
    EXPECT_TRUE(r.endRecording());
    EXPECT_TRUE(near(pixel(r.readPixels(), 6, 3), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(r.readPixels(), 2, 3), rgb(0, 0, 255)));
    EXPECT_THROW(r.endRecording(), std::logic_error);
}

TEST_F(Recording, APictureChangedAfterItWasDrawnKeepsItsEarlierPixelsThere) {
    r.beginRecording();
    r.clear(Color::black());
    r.drawQuad({.texture = picture.get(), .dest = {0, 0, 4, 4}});
    picture->setImage({2, 2, std::vector<std::uint8_t>(16, 255)}); // white
    r.drawQuad({.texture = picture.get(), .dest = {8, 8, 4, 4}});
    EXPECT_TRUE(r.endRecording());
    const PixelImage img = r.readPixels();
    EXPECT_TRUE(near(pixel(img, 1, 1), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 9, 9), rgb(255, 255, 255)));
    // The same calls again draw both with the new pixels, and then nothing.
    for (bool expected : {true, false}) {
        r.beginRecording();
        r.clear(Color::black());
        r.drawQuad({.texture = picture.get(), .dest = {0, 0, 4, 4}});
        r.drawQuad({.texture = picture.get(), .dest = {8, 8, 4, 4}});
        EXPECT_EQ(r.endRecording(), expected);
        EXPECT_TRUE(near(pixel(r.readPixels(), 1, 1), rgb(255, 255, 255)));
    }
}

TEST_F(Recording, ReadingPixelsMidFrameShowsWhatWasRecordedSoFar) {
    r.beginRecording();
    r.clear(Color::green());
    EXPECT_TRUE(near(pixel(r.readPixels(), 5, 5), rgb(0, 255, 0)));
    r.fillRect({0, 0, 16, 16}, Color::blue());
    EXPECT_TRUE(r.endRecording());
    EXPECT_TRUE(near(pixel(r.readPixels(), 5, 5), rgb(0, 0, 255)));
}

TEST_F(Recording, AFrameDroppedMidwayIsRedrawnWhole) {
    frame(Color::blue(), {2, 2});
    EXPECT_TRUE(r.endRecording());
    frame(Color::blue(), {2, 2}); // never ended (an exception left the drawing)
    frame(Color::blue(), {2, 2});
    EXPECT_TRUE(r.endRecording());
}

} // namespace
