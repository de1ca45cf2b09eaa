/*
 * Exercises the graphics system from its sizes and pixels to its files and window events. Most
 * tests run off-screen through a harness: they build a small scene, step it and read the pixels
 * back. The window tests open a second graphics system on SDL's dummy driver, and one of them
 * joins it to the harness's engine, so that events pushed into SDL's queue show up in Input and
 * Application after the next step. SDL's event queue and the Input and Application state are
 * shared by the whole process, so the order of pushing, stepping and checking matters.
 */
#include "GfxTestSupport.h"

#include "TempDir.h"
#include "core/Engine.h"
#include "core/StaticResets.h"
#include "gfx/Renderer.h"
#include "system/Application.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace gfxtest;

TEST(GraphicsSystem, OddAndTinySizesKeepRunningAndTheLetterboxFollows) {
    Harness h;
    auto& g = graphics(h);
    auto& cam = addCamera(h.scenes().activeScene(), 5, Color::white());
    addSquare(h.scenes().activeScene(), "s", {}, 3, Color::red());
    int resizes = 0;
    g.resized.subscribe([&](int, int) { ++resizes; });
    Renderer& drawing = g.renderer(); // stays valid across resizes
    // A size below 1 is raised to 1, so {0, -5} becomes 1 x 1. That still differs from the 7 x 3
    // before it and counts as a resize of its own.
    const std::pair<int, int> sizes[] = {{1, 1}, {7, 3}, {0, -5}, {1280, 720}, {300, 600}};
    for (auto [w, hgt] : sizes) {
        g.resize(w, hgt);
        EXPECT_EQ(g.width(), std::max(1, w));
        EXPECT_EQ(g.height(), std::max(1, hgt));
        EXPECT_EQ(Application::screenWidth(), g.width());
        // A letterbox to 16:9 as the product's camera helper sets it.
        const float scale = (float(g.width()) / float(g.height())) / (16.0f / 9.0f);
        // A window narrower than 16:9 gets bars above and below, a wider one gets them left and
        // right. 300 x 600 gives scale 0.28125, a band about 169 px high; 1280 x 720 gives 1 and
        // takes the second branch with the full rectangle.
        cam.rect(scale < 1 ? Rect{0, (1 - scale) / 2, 1, scale} : Rect{(1 - 1 / scale) / 2, 0, 1 / scale, 1});
        h.step(2);
        auto img = g.readPixels();
        EXPECT_EQ(img.width, g.width());
        EXPECT_EQ(img.height, g.height());
        EXPECT_EQ(&drawing, &g.renderer());
        EXPECT_EQ(drawing.width(), g.width());
    }
    EXPECT_EQ(resizes, 5);
    // 300 x 600: bars above and below, the picture in the middle band.
    auto img = g.readPixels();
    // The band covers rows of about 216 to 384. At roughly 17 px per unit the 3-unit square is
    // some 51 px wide around (150, 300), which leaves (5, 340) on the white background.
    EXPECT_TRUE(near(pixel(img, 150, 5), rgb(0, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 150, 300), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 5, 300 + 40), rgb(255, 255, 255)));
}

// Keeps each pause notice in the order it arrives, so a test can check both the values and how
// often they were sent.
class PauseProbe : public Component {
public:
    std::vector<bool> pauses;

protected:
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST(GraphicsSystem, MinimisedSkipsDrawingAndPausesTheApplication) {
    Harness h{{.width = 20, .height = 20}};
    auto& g = graphics(h);
    auto& cam = addCamera(h.scenes().activeScene(), 5, Color::white());
    auto& probe = cam.sceneObject().addComponent<PauseProbe>();
    g.minimised(true);
    h.step(3);
    // Even the alpha is 0: a drawn frame would have left the opaque white background here.
    EXPECT_EQ(pixel(g.readPixels(), 10, 10), (Rgba{0, 0, 0, 0})); // nothing drawn yet
    g.minimised(false);
    h.step();
    EXPECT_TRUE(near(pixel(g.readPixels(), 10, 10), rgb(255, 255, 255)));
    // One notice for each change of state, although three steps ran while minimised.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
}

TEST(GraphicsSystem, FullScreenAndResolutionRequestsAreHonouredHeadless) {
    Harness h{{.width = 64, .height = 48}};
    Application::setResolution(100, 50, true);
    EXPECT_TRUE(Application::fullScreen());
    // Read back before any step, so the request has to take effect at once.
    EXPECT_EQ(Application::currentResolution().width, 100);
    EXPECT_EQ(Application::currentResolution().height, 50);
    Application::fullScreen(false);
    EXPECT_FALSE(Application::fullScreen());
    EXPECT_FALSE(Application::resolutions().empty());
    h.step();
}

TEST(GraphicsSystem, AVeryLongFrameDeltaDrawsNormally) {
    Harness h{{.width = 20, .height = 20}};
    addCamera(h.scenes().activeScene(), 5, Color::blue());
    h.step();
    // A whole day passes between two frames.
    h.clock().advance(secondsToTicks(86400));
    h.step();
    EXPECT_TRUE(near(pixel(graphics(h).readPixels(), 10, 10), rgb(0, 0, 255)));
}

TEST(GraphicsSystem, ScreenshotsAreReadablePngs) {
    testsupport::TempDir dir;
    Harness h{{.width = 32, .height = 16}};
    addCamera(h.scenes().activeScene(), 4, Color::green());
    h.step();
    // The test does not create "shots", so the writer has to make the folder itself.
    const auto file = dir.path() / "shots" / "a.png";
    ASSERT_TRUE(graphics(h).screenshot(file));
    auto img = GraphicsSystem::readPng(file);
    ASSERT_EQ(img.width, 32);
    ASSERT_EQ(img.height, 16);
    EXPECT_TRUE(near(pixel(img, 3, 3), rgb(0, 255, 0)));
    EXPECT_FALSE(GraphicsSystem::writePng(PixelImage{}, dir.path() / "empty.png"));
    // The parent of this path is a regular file, so no folder can be made there. The failure must
    // be returned as false and also logged with the path.
    EXPECT_FALSE(GraphicsSystem::writePng(img, file / "inside-a-file.png"));
    EXPECT_TRUE(h.hasLog(LogKind::Error, "inside-a-file.png"));
}

TEST(GraphicsSystem, TheRuntimeWritesItsScreenshotAtShutdown) {
    testsupport::TempDir dir;
    RuntimeOptions o;
    o.headless = true;
    o.fixedStep = true;
    o.width = 16;
    o.height = 8;
    o.dataDir = dir.path() / "data";
    o.assetsDir = KIV_SOURCE_DIR "/assets";
    o.screenshotPath = dir.path() / "end.png";
    {
        // The inner scope ends the runtime before the picture is read, since the file is written
        // only at shutdown.
        Runtime rt(o);
        rt.scenes().registerScene("cam", [](Scene& s) { addCamera(s, 2, Color::red()); });
        rt.scenes().loadScene("cam");
        rt.run({.frames = 3});
    }
    auto img = GraphicsSystem::readPng(o.screenshotPath);
    ASSERT_EQ(img.width, 16);
    EXPECT_TRUE(near(pixel(img, 8, 4), rgb(255, 0, 0)));
    StaticResets::runAll();
}

// A window on SDL's dummy video driver whatever the environment says: no display needed.
GraphicsOptions dummyWindow(int width, int height) {
    // Override priority is needed because a hint of normal priority gives way to the environment
    // variable of the same name. The call runs while the constructor's argument is being
    // evaluated, so the driver is chosen before the window opens.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    GraphicsOptions o;
    o.width = width;
    o.height = height;
    return o;
}

// Opening a window once must not change how later off-screen renderers scale pictures
// (they sample the nearest pixel, which the reference pictures rely on).
TEST(GraphicsSystem, AWindowOpenedEarlierLeavesOffScreenScalingAlone) {
    {
        Harness h;
        GraphicsSystem window(dummyWindow(40, 10));
        ASSERT_FALSE(window.headless());
    }
    Harness h{{.width = 40, .height = 10}};
    Renderer& r = graphics(h).renderer();
    // Stretched to 40 px, each texel covers 20, so columns 15 and 24 lie on either side of the
    // seam at 20. Linear filtering would mix red and blue at both columns and fail the check.
    const std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255}; // red, blue
    auto tex = Texture::fromPixels(2, 1, px);
    QuadDraw q;
    q.texture = tex.get();
    q.dest = {0, 0, 40, 10};
    r.clear(Color::black());
    r.drawQuad(q);
    const PixelImage img = r.readPixels();
    EXPECT_TRUE(near(pixel(img, 15, 5), rgb(255, 0, 0)));
    EXPECT_TRUE(near(pixel(img, 24, 5), rgb(0, 0, 255)));
}

TEST(GraphicsSystem, KeySymbolsMapToKeyCodes) {
    // Letters, digits and function keys are tested at both ends of their ranges. The volume key
    // stands for symbols without a key code, which must give None.
    const std::pair<int, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_SPACE, KeyCode::Space}, {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F1, KeyCode::F1},         {SDLK_F15, KeyCode::F15},       {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_7, KeyCode::Keypad7},  {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_DELETE, KeyCode::Delete},
        {SDLK_VOLUMEUP, KeyCode::None},
    };
    for (auto [sym, code] : cases) EXPECT_EQ(GraphicsSystem::keyCodeFor(sym), int(code)) << sym;
}

// The windowed back-end on SDL's dummy video driver: platform events become input.
TEST(GraphicsSystem, WindowEventsBecomeInputWithALowerLeftOrigin) {
    Harness h;
    GraphicsSystem window(dummyWindow(200, 100));
    ASSERT_FALSE(window.headless());
    h.engine().addSubsystem(window);
    SDL_PumpEvents();
    // Opening the window queues events of its own, such as focus changes. They are pumped in and
    // thrown away so that the steps below see just what the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    // SDL copies the event into its queue, so the same variable can be refilled straight after. A
    // result of 1 means it was queued; 0 would mean an event filter dropped it.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 10;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "ă");
    push(e);
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // SDL counts y from the top: 10 px down in a window 100 high is 100 - 10 = 90 from the bottom.
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 90}));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "ă");

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    // Finger positions are fractions of the window: 0.5 x 200 = 100 across, and 0.25 x 100 = 25
    // down from the top, which is 75 up.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    h.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{100, 75}));

    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 2;
    // A flipped wheel reports the opposite sign, so 2 has to arrive as -2. Only the precise field
    // is filled in; the whole-number one stays 0.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(e);
    h.step();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, -2}));

    // Focus and minimising reach the application.
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    // Only the window event's kind changes; the type set above is kept. Both events are handled
    // within the one step that follows.
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(e);
    h.step();
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(window.minimised());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    push(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    h.step();
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(window.minimised());

    // The window changes size: the screen and the drawing follow.
    int resized = 0;
    window.resized.subscribe([&](int, int) { ++resized; });
    Application::setResolution(320, 200, false);
    h.step(2);
    EXPECT_EQ(window.width(), 320);
    EXPECT_EQ(Application::screenHeight(), 200);
    // At least one notice, not exactly one: the test leaves open how many a single change may
    // raise.
    EXPECT_GE(resized, 1);
    EXPECT_EQ(window.readPixels().width, 320);

    e = {};
    e.type = SDL_QUIT;
    push(e);
    h.step();
    EXPECT_TRUE(Application::quitRequested());
    // The window is declared after the harness and so is destroyed before it. Taking it out first
    // keeps the engine from being left with a subsystem that no longer exists.
    h.engine().removeSubsystem(window);
}

} // namespace
