#pragma once
// The window and drawing back-end: an SDL window with an accelerated renderer (software
// fallback), or, headless, the software renderer over an off-screen RGBA surface. It pumps
// platform events into the input state at the start of each frame and, in the render step,
// draws the DrawList (see Drawable.h) through the main camera. A frame whose drawing would
// come out the same as the picture already shown is neither drawn nor presented (the
// renderer records it and compares, see Renderer::beginRecording): a still screen costs
// next to nothing. Presenting never waits for the display's refresh: the frame loop paces
// itself (see Runtime::run).

#include "core/Event.h"
#include "core/Subsystem.h"
#include "gfx/FrameScreenshot.h"
#include "gfx/Renderer.h"
#include "system/Application.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct GraphicsOptions {
    std::string title = "KivWorkbook";
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool resizable = true;
    bool fullScreen = false;
    bool forceSoftware = false;            // windowed: skip the accelerated renderer
    std::filesystem::path screenshotPath;  // written at shutdown when set
    std::vector<FrameScreenshot> screenshotsAt; // each written right after its frame is drawn
};

class GraphicsSystem : public Subsystem, public DisplayBackend {
public:
    // Headless never fails; a window that cannot be opened falls back to headless with an error logged.
    explicit GraphicsSystem(GraphicsOptions options);
    ~GraphicsSystem() override;
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;

    // The graphics system of the running process, or null.
    static GraphicsSystem* current();

    bool headless() const { return _headless; }
    bool accelerated() const { return _accelerated; }
    Renderer& renderer() { return *_renderer; }
    int width() const;  // output pixels
    int height() const;
    // Changes the output size (the off-screen surface headless; the window otherwise).
    // Sizes below 1 are raised to 1.
    void resize(int width, int height);
    void minimised(bool value); // headless stand-in for the window being minimised
    bool minimised() const { return _minimised; }

    // Draws a frame at once, even an unchanged one (outside the frame loop: benchmarks, tests).
    void drawFrame();
    // The next frame draws and presents even if what it draws has not changed (the window was
    // uncovered, resized, or lost its pictures). Window events and resizes do this themselves.
    void invalidate() { _invalid = true; }
    // Frames the render step drew (and presented, in a window), and frames it left alone
    // because they would have drawn exactly the picture already shown.
    std::uint64_t framesDrawn() const { return _framesDrawn; }
    std::uint64_t framesUnchanged() const { return _framesUnchanged; }
    // Waits until the window has an event for the next frame (the pointer moved, a key, the
    // window uncovered) or `seconds` have passed; false at once without a window.
    bool waitForEvent(double seconds);
    // The current frame's pixels. Headless that is the last drawn frame; a window's back
    // buffer is undefined after presenting, so there the frame is drawn again (not presented).
    PixelImage readPixels();
    // Writes the current frame as PNG; false (and an error logged) when it cannot.
    bool screenshot(const std::filesystem::path& path);
    // Key code for an SDL key symbol (KeyCode::None for keys without one).
    static int keyCodeFor(int sdlKeySymbol);
    static bool writePng(const PixelImage& image, const std::filesystem::path& path);
    static PixelImage readPng(const std::filesystem::path& path);

    // Subsystem
    void beginFrame() override;
    void render() override;
    void shutdown() override;

    // DisplayBackend
    Resolution currentResolution() const override;
    std::vector<Resolution> resolutions() const override;
    void setResolution(int width, int height, bool fullScreen) override;
    bool fullScreen() const override { return _fullScreen; }
    void fullScreen(bool value) override;
    float dpi() const override;

    // Raised with the new output size in pixels when the window (or surface) changes size.
    Event<int, int> resized;

    struct Native;

private:
    void renderFrame(bool screenshotDue);
    void createHeadless(int width, int height);
    bool createWindow();
    void pumpEvents();
    void sizeChanged();
    bool composeFrame(bool force); // true when it drew
    bool screenshotDue() const;
    void writeDueScreenshots();

    GraphicsOptions _options;
    std::unique_ptr<Native> _native;
    std::unique_ptr<Renderer> _renderer;
    bool _headless = true;
    bool _accelerated = false;
    bool _fullScreen = false;
    bool _minimised = false;
    bool _shutDown = false;
    bool _invalid = true;
    std::uint64_t _framesDrawn = 0;
    std::uint64_t _framesUnchanged = 0;
    std::unique_ptr<class PicturePreloader> _preloader;
};

} // namespace platform
