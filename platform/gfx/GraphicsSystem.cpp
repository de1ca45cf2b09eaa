/*
 * Owns the SDL window or off-screen surface and carries each frame from input events to finished
 * pixels. beginFrame() drains SDL's queue into the engine's input; render() goes through
 * renderFrame() to composeFrame(), which records the sorted drawables and reports whether the
 * frame was drawn. The shared flag _invalid forces the next frame through, and window events,
 * resizes and drawing that was not presented set it. Headless and windowed output share this path
 * and differ in where the pixels land and whether they are presented. shutdown() may still draw,
 * so it must run before the destructor frees the renderer.
 */
#include "gfx/GraphicsSystem.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Time.h"
#include "gfx/Camera.h"
#include "gfx/Drawable.h"
#include "gfx/PicturePreloader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace platform {

// Raw SDL handles, freed by hand in ~GraphicsSystem. Once construction has succeeded, either
// window or surface is set, not both.
struct GraphicsSystem::Native {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr; // headless output
    bool videoInitialised = false;
};

namespace {

GraphicsSystem* currentSystem = nullptr;

// Input that arrives while no engine exists is dropped.
void pushInput(const InputEvent& e) {
    if (auto* engine = Engine::currentOrNull()) engine->input().push(e);
}

} // namespace

GraphicsSystem* GraphicsSystem::current() { return currentSystem; }

// A failed createWindow() leaves no window or renderer behind, so createHeadless() can take over
// from there. One of the two must have set _renderer before the system is published as the display
// backend, because width() and height() dereference it.
GraphicsSystem::GraphicsSystem(GraphicsOptions options) : _options(std::move(options)), _native(std::make_unique<Native>()) {
    _fullScreen = _options.fullScreen;
    if (_options.headless || !createWindow()) createHeadless(_options.width, _options.height);
    currentSystem = this;
    Application::displayBackend(this);
    _preloader = std::make_unique<PicturePreloader>();
    if (auto* engine = Engine::currentOrNull()) engine->scenes().addPreloader(_preloader.get());
}

// Teardown follows the dependencies: the preloader is unhooked from the scenes while it still
// exists, the Renderer goes before the SDL renderer it draws with, and that goes before the
// surface or window it targets. The video subsystem is closed last.
GraphicsSystem::~GraphicsSystem() {
    if (auto* engine = Engine::currentOrNull()) engine->scenes().removePreloader(_preloader.get());
    // If a newer system has taken over since, its registration is left alone.
    if (currentSystem == this) {
        currentSystem = nullptr;
        Application::displayBackend(nullptr);
    }
    _renderer.reset();
    if (_native->renderer) SDL_DestroyRenderer(_native->renderer);
    if (_native->surface) SDL_FreeSurface(_native->surface);
    if (_native->window) SDL_DestroyWindow(_native->window);
    if (_native->videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Also does the headless resize. The new surface and SDL renderer are both made before the old
// ones are touched, so a failure throws with the previous output still intact.
void GraphicsSystem::createHeadless(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) throw std::runtime_error(std::string("Off-screen surface could not be made: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("Software renderer could not be made: ") + SDL_GetError());
    }
    // The drawing API object stays the same, so references to it survive a resize.
    if (_renderer)
        _renderer->rebind(renderer);
    else
        _renderer = std::make_unique<Renderer>(renderer);
    // The old renderer can go only now that the Renderer has been bound to the new one, and it
    // goes before the surface it draws into.
    if (_native->renderer) SDL_DestroyRenderer(_native->renderer);
    if (_native->surface) SDL_FreeSurface(_native->surface);
    _native->surface = surface;
    _native->renderer = renderer;
    _headless = true;
    _accelerated = false;
}

namespace {

// Whether the machine has a graphics device to draw with. Without one, OpenGL can only be
// Mesa's software rasteriser: a tenth of a second to start, some 90 MB of buffers, and no
// quicker at this program's drawing than SDL's own software renderer.
bool hasGraphicsDevice() {
    // With the error code, a missing /dev/dri gives an empty iteration instead of an exception,
    // and the last check then decides.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

} // namespace

// The constructor takes false as the signal to draw off-screen. If a later step fails,
// videoInitialised stays set so that the destructor still balances SDL_InitSubSystem.
bool GraphicsSystem::createWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Console::logError(std::string("No display, drawing off-screen: ") + SDL_GetError());
        return false;
    }
    _native->videoInitialised = true;
    // With high DPI allowed, the output can have more pixels than the window has points, which is
    // why pumpEvents() scales pointer positions.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (_fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _native->window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, _options.width), std::max(1, _options.height), flags);
    if (!_native->window) {
        Console::logError(std::string("The window could not be opened, drawing off-screen: ") + SDL_GetError());
        return false;
    }
    const bool gpu = hasGraphicsDevice();
    // Whether this step is skipped or fails, the renderer stays null and the software attempt
    // follows. The -1 lets SDL pick the driver.
    if (!_options.forceSoftware && gpu)
        _native->renderer = SDL_CreateRenderer(_native->window, -1, SDL_RENDERER_ACCELERATED);
    // Has to be read here, before the software fallback can fill the same pointer.
    _accelerated = _native->renderer != nullptr;
    if (!_native->renderer) {
        // The window's pixels go to the display as they are (X11: shared memory), not through
        // an OpenGL texture, which would bring the software rasteriser back.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _native->renderer = SDL_CreateRenderer(_native->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_native->renderer) {
        Console::logError(std::string("No renderer for the window, drawing off-screen: ") + SDL_GetError());
        // createHeadless() does not touch the window, so it is closed here; otherwise an empty
        // window would stay open beside the off-screen drawing.
        SDL_DestroyWindow(_native->window);
        _native->window = nullptr;
        return false;
    }
    _renderer = std::make_unique<Renderer>(_native->renderer);
    _headless = false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_native->renderer, &info);
    Console::log(std::string("Window on ") + SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?") +
                 (_accelerated ? " (accelerated)" : gpu ? " (software)" : " (software: no graphics device)"));
    // Turns on the SDL_TEXTINPUT events that pumpEvents() forwards as typed text, separately from
    // key presses.
    SDL_StartTextInput();
    return true;
}

int GraphicsSystem::width() const { return _renderer->width(); }
int GraphicsSystem::height() const { return _renderer->height(); }

// In a window, SDL also queues a size event, so one change may raise `resized` here and again from
// pumpEvents(). Handlers have to tolerate the repeat.
void GraphicsSystem::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (_headless) {
        createHeadless(width, height);
    } else {
        SDL_SetWindowSize(_native->window, width, height);
    }
    sizeChanged();
}

// Reads the size back from the renderer instead of passing on the requested one, since the window
// manager or high DPI may have given a different number of pixels.
void GraphicsSystem::sizeChanged() {
    _invalid = true;
    resized.raise(this->width(), this->height());
}

// Repeated calls with the same value do not notify the engine again. While minimised,
// renderFrame() normally returns before clearing _invalid, so the first frame after restoring is
// presented even if nothing changed.
void GraphicsSystem::minimised(bool value) {
    if (_minimised == value) return;
    _minimised = value;
    _invalid = true;
    if (auto* engine = Engine::currentOrNull()) engine->notifyPause(value);
}

// The refresh rate is not queried here; 60 is reported with or without a window.
Resolution GraphicsSystem::currentResolution() const { return {width(), height(), 60}; }

std::vector<Resolution> GraphicsSystem::resolutions() const {
    std::vector<Resolution> out;
    if (!_headless) {
        // SDL returns a negative index on failure, and the first display is used then.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(_native->window));
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
            // SDL gives 0 for an unknown refresh rate. It also lists modes that differ only in
            // pixel format, so two entries of 1920x1080 at 60 Hz become one.
            Resolution r{mode.w, mode.h, mode.refresh_rate ? mode.refresh_rate : 60};
            if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
        }
    }
    // Callers get at least one entry, even headless or when SDL lists no modes.
    if (out.empty()) out.push_back(currentResolution());
    return out;
}

// The mode changes first, so that a size asked for together with windowed mode reaches a window
// that has already been told to leave full screen.
void GraphicsSystem::setResolution(int width, int height, bool fullScreenValue) {
    fullScreen(fullScreenValue);
    resize(width, height);
}

// Headless, the value is only remembered, so the getter still returns what was set.
void GraphicsSystem::fullScreen(bool value) {
    if (_fullScreen == value) return;
    _fullScreen = value;
    if (!_headless) {
        SDL_SetWindowFullscreen(_native->window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        sizeChanged();
    }
}

// Gives the diagonal DPI of the window's display. Headless, or when SDL cannot tell, the answer is
// 96.
float GraphicsSystem::dpi() const {
    float d = 96.0f;
    if (!_headless) {
        float h = 0;
        if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(_native->window)), &d, &h, nullptr) != 0) d = 96.0f;
    }
    return d;
}

int GraphicsSystem::keyCodeFor(int sym) {
    if (sym > 0 && sym < 128) return sym; // printable keys and the ASCII controls share their codes
    switch (sym) {
    case SDLK_UP: return int(KeyCode::UpArrow);
    case SDLK_DOWN: return int(KeyCode::DownArrow);
    case SDLK_RIGHT: return int(KeyCode::RightArrow);
    case SDLK_LEFT: return int(KeyCode::LeftArrow);
    case SDLK_INSERT: return int(KeyCode::Insert);
    case SDLK_HOME: return int(KeyCode::Home);
    case SDLK_END: return int(KeyCode::End);
    case SDLK_PAGEUP: return int(KeyCode::PageUp);
    case SDLK_PAGEDOWN: return int(KeyCode::PageDown);
    case SDLK_KP_PERIOD: return int(KeyCode::KeypadPeriod);
    case SDLK_KP_DIVIDE: return int(KeyCode::KeypadDivide);
    case SDLK_KP_MULTIPLY: return int(KeyCode::KeypadMultiply);
    case SDLK_KP_MINUS: return int(KeyCode::KeypadMinus);
    case SDLK_KP_PLUS: return int(KeyCode::KeypadPlus);
    case SDLK_KP_ENTER: return int(KeyCode::KeypadEnter);
    case SDLK_KP_EQUALS: return int(KeyCode::KeypadEquals);
    case SDLK_NUMLOCKCLEAR: return int(KeyCode::Numlock);
    case SDLK_CAPSLOCK: return int(KeyCode::CapsLock);
    case SDLK_SCROLLLOCK: return int(KeyCode::ScrollLock);
    case SDLK_RSHIFT: return int(KeyCode::RightShift);
    case SDLK_LSHIFT: return int(KeyCode::LeftShift);
    case SDLK_RCTRL: return int(KeyCode::RightControl);
    case SDLK_LCTRL: return int(KeyCode::LeftControl);
    case SDLK_RALT: return int(KeyCode::RightAlt);
    case SDLK_LALT: return int(KeyCode::LeftAlt);
    case SDLK_RGUI: return int(KeyCode::RightCommand);
    case SDLK_LGUI: return int(KeyCode::LeftCommand);
    case SDLK_PAUSE: return int(KeyCode::Pause);
    case SDLK_CLEAR: return int(KeyCode::Clear);
    default: break;
    }
    // SDL orders the keypad digits 1 to 9 and then 0, so 0 needs its own case. SDLK_KP_3 gives
    // Keypad1 + 2.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return int(KeyCode::Keypad1) + (sym - SDLK_KP_1);
    if (sym == SDLK_KP_0) return int(KeyCode::Keypad0);
    // SDL's codes for F1 to F12 and from F13 on are two separate runs, so each needs its own base.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return int(KeyCode::F1) + (sym - SDLK_F1);
    if (sym >= SDLK_F13 && sym <= SDLK_F15) return int(KeyCode::F13) + (sym - SDLK_F13);
    // pumpEvents() drops keys that end up here.
    return int(KeyCode::None);
}

void GraphicsSystem::beginFrame() {
    if (!_headless) pumpEvents();
}

// The wait is rounded up to whole milliseconds, so a short one does not turn into a busy loop:
// 0.0004 s is 0.4 ms and waits up to 1 ms.
bool GraphicsSystem::waitForEvent(double seconds) {
    if (_headless || seconds <= 0) return false;
    // The event stays queued for the next frame's pumpEvents.
    return SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000.0))) == 1;
}

void GraphicsSystem::pumpEvents() {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(_native->window, &winW, &winH);
    const float outW = float(width()), outH = float(height());
    // A 640x360 window with 1280x720 output scales by 2, so the point (100, 50) becomes the pixel
    // (200, 720 - 100) = (200, 620). The max guards against dividing by a zero window size.
    const float sx = outW / float(std::max(1, winW)), sy = outH / float(std::max(1, winH));
    // Window points (top-left origin) -> output pixels (lower-left origin).
    auto toScreen = [&](int x, int y) { return Vec2{float(x) * sx, outH - float(y) * sy}; };
    // SDL counts left 1, middle 2, right 3, while the input state gets left 0, right 1, middle 2.
    // Further buttons shift down by one, so SDL's 4 becomes 3.
    auto mouseButton = [](Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : int(b) - 1; };

    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // Made anew for each event, so no field carries over from the one before.
        InputEvent in;
        switch (ev.type) {
        case SDL_QUIT: Application::quit(); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: _invalid = true; break;
        case SDL_WINDOWEVENT:
            // Shown, uncovered, moved, resized, restored: whatever the window went through, the
            // next frame presents again.
            _invalid = true;
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: sizeChanged(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST: {
                const bool focused = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                Application::focused(focused);
                if (auto* engine = Engine::currentOrNull()) engine->notifyFocus(focused);
                break;
            }
            case SDL_WINDOWEVENT_MINIMIZED: minimised(true); break;
            case SDL_WINDOWEVENT_RESTORED: minimised(false); break;
            case SDL_WINDOWEVENT_CLOSE: Application::quit(); break;
            default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            in.type = InputEvent::Type::PointerMove;
            in.position = toScreen(ev.motion.x, ev.motion.y);
            pushInput(in);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            in.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            in.position = toScreen(ev.button.x, ev.button.y);
            in.button = mouseButton(ev.button.button);
            pushInput(in);
            break;
        case SDL_MOUSEWHEEL:
            in.type = InputEvent::Type::Wheel;
            in.wheel = {ev.wheel.preciseX, ev.wheel.preciseY};
            // SDL marks the wheel as flipped when its values run opposite to the usual direction;
            // negating them gives one sign convention for both settings.
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) in.wheel = -in.wheel;
            pushInput(in);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key gives one KeyDown and no repeats. Repeated characters still arrive
            // through SDL_TEXTINPUT.
            if (ev.key.repeat) break;
            const int code = keyCodeFor(ev.key.keysym.sym);
            if (code == int(KeyCode::None)) break;
            in.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            in.key = KeyCode(code);
            pushInput(in);
            break;
        }
        case SDL_TEXTINPUT:
            in.type = InputEvent::Type::Text;
            in.text = ev.text.text;
            pushInput(in);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            in.type = ev.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                      : ev.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                : InputEvent::Type::TouchMove;
            in.fingerId = int(ev.tfinger.fingerId);
            // Finger positions are fractions of the window from its top left, so they scale by the
            // output size directly: y = 0.25 on a height of 720 gives 0.75 * 720 = 540.
            in.position = {ev.tfinger.x * outW, (1.0f - ev.tfinger.y) * outH};
            pushInput(in);
            break;
        default: break;
        }
    }
}

// Leaves the drawn and unchanged counters alone, as they count only the frames of the render step.
void GraphicsSystem::drawFrame() {
    composeFrame(true);
    if (!_headless) _invalid = true; // drawn but not presented: the window still shows the old one
}

// Everything between beginRecording() and endRecording() forms one recorded frame. The result is
// false when that frame matches the picture already shown and `force` is not set.
bool GraphicsSystem::composeFrame(bool force) {
    Renderer& r = *_renderer;
    r.resetStats();
    // Software drawing lands in a surface that movies may be copied onto directly; a window's
    // is remade when the window changes size.
    if (_headless) r.outputSurface(_native->surface);
    else r.outputSurface(_accelerated ? nullptr : SDL_GetWindowSurface(_native->window));
    r.beginRecording();
    const int w = r.width(), h = r.height();
    const Rect full{0, 0, float(w), float(h)};
    Camera* camera = Camera::main();
    const Rect view = camera ? camera->pixelRect(w, h) : full;
    // Outside the camera's viewport (letterbox bars) the screen is black.
    if (camera && view == full) {
        r.clear(camera->backgroundColor());
    } else {
        // The whole output turns black first, then the view is painted over it: a 960x720 view in
        // a 1280x720 output leaves 320 black columns. Without a camera it all stays black.
        r.clear(Color::black());
        if (camera) r.fillRect(view, camera->backgroundColor());
    }

    // World, camera-space and overlay drawing all stay inside the letterbox: the viewport is
    // the screen rectangle the overlay canvases lay themselves out in, too.
    DrawContext context{r, camera, view};
    r.pushClip(view);
    // Taken after the view's clip is pushed, so the unwinding below stops short of it and later
    // drawables stay inside the letterbox.
    const std::size_t depth = r.clipDepth();
    // sorted() returns its own vector, so a draw() may register or unregister drawables without
    // disturbing this loop. It must not destroy one that is still to be drawn.
    for (Drawable* d : DrawList::sorted()) {
        try {
            d->draw(context);
        } catch (const std::exception& e) {
            // Drawable is not an Object itself, so this casts across to the component's other
            // base; the result is null if there is none. The loop then goes on with the next
            // drawable.
            Console::logException(e, dynamic_cast<const Object*>(d));
        }
        while (r.clipDepth() > depth) r.popClip(); // a drawable that threw mid-clip
    }
    r.popClip();
    return r.endRecording(force);
}

void GraphicsSystem::render() {
    renderFrame(screenshotDue());
    // Runs after every renderFrame(), including those that left the picture alone or returned
    // early because the window is minimised.
    _preloader->sweep(Time::unscaledTime());
}

void GraphicsSystem::renderFrame(bool due) {
    // A frame asked for on the command line is drawn even in a minimised window, and even when
    // it would look like the one before.
    if (_minimised && !due) return;
    const bool force = _invalid || due;
    // Cleared before composing, so an invalidate() made by a drawable while it draws still counts
    // for the next frame.
    _invalid = false;
    if (!composeFrame(force)) {
        ++_framesUnchanged;
        return;
    }
    ++_framesDrawn;
    if (due) writeDueScreenshots();
    // Headless, the surface already holds the finished picture and there is nothing to present.
    if (_headless) return;
    if (_minimised)
        _invalid = true; // drawn for the screenshot only: the window still shows the old picture
    else
        SDL_RenderPresent(_native->renderer);
}

// Uses the same frame counter as writeDueScreenshots(), so within a frame both pick the same
// entries.
bool GraphicsSystem::screenshotDue() const {
    const std::int64_t frame = Time::frameCount();
    for (const FrameScreenshot& shot : _options.screenshotsAt)
        if (shot.frame == frame) return true;
    return false;
}

// The pixels are read once and shared by all entries for this frame. If one file cannot be
// written, writePng() logs it and the others are still tried.
void GraphicsSystem::writeDueScreenshots() {
    const std::int64_t frame = Time::frameCount();
    // Read before presenting: the back buffer holds this frame only until then.
    const PixelImage pixels = _renderer->readPixels();
    for (const FrameScreenshot& shot : _options.screenshotsAt)
        if (shot.frame == frame && writePng(pixels, shot.path))
            Console::log("Screenshot of frame " + std::to_string(frame) + " written to " +
                         shot.path.string());
}

PixelImage GraphicsSystem::readPixels() {
    if (!_headless) drawFrame();
    return _renderer->readPixels();
}

bool GraphicsSystem::writePng(const PixelImage& image, const std::filesystem::path& path) {
    if (image.empty()) {
        Console::logError("No picture to write to " + path.string());
        return false;
    }
    std::error_code ec;
    // An error here is not reported on its own: without the directory the save below fails and
    // logs the path.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // SDL borrows the pixels without copying them, so `image` must outlive the surface; saving
    // only reads them, which makes the const_cast acceptable. A row is width * 4 bytes, 5120 for a
    // width of 1280.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Console::logError("Could not write " + path.string() + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Console::logError("Could not write " + path.string() + ": " + IMG_GetError());
    return ok;
}

PixelImage GraphicsSystem::readPng(const std::filesystem::path& path) { return Texture::decodeFile(path.string()); }

bool GraphicsSystem::screenshot(const std::filesystem::path& path) { return writePng(readPixels(), path); }

// A second call returns at once, so the final picture and the warnings come at most once.
void GraphicsSystem::shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    if (!_options.screenshotPath.empty() && screenshot(_options.screenshotPath))
        Console::log("Screenshot written to " + _options.screenshotPath.string());
    // Only frames the run did not reach are reported: if it ended at frame 100, an entry for 120
    // gets a warning, while one for 80 does not.
    const std::int64_t last = Time::frameCount();
    for (const FrameScreenshot& shot : _options.screenshotsAt)
        if (shot.frame > last)
            Console::logWarning("No screenshot of frame " + std::to_string(shot.frame) + " (" +
                                shot.path.string() + "): the run ended at frame " + std::to_string(last));
}

} // namespace platform
