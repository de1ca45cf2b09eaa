#pragma once
// Application control: quitting, running in the background, the system browser, screen
// sleep, quality levels, the screen and its resolution, crash-report metadata, the
// analytics switch and the online-services start-up.

#include "core/Event.h"
#include "core/Math.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

// What a window back-end offers; without one the screen has fixed headless values.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual Resolution currentResolution() const = 0;
    virtual std::vector<Resolution> resolutions() const = 0;
    virtual void setResolution(int width, int height, bool fullScreen) = 0;
    virtual bool fullScreen() const = 0;
    virtual void fullScreen(bool value) = 0;
    virtual float dpi() const { return 96.0f; }
    // The part of the screen clear of notches and rounded corners, in pixels from the
    // lower-left corner; a desktop window is safe everywhere.
    virtual Rect safeArea() const {
        Resolution r = currentResolution();
        return {0, 0, float(r.width), float(r.height)};
    }
};

enum class OnlineServicesState { Uninitialized, Initializing, Initialized };

// Values for sleepTimeout.
inline constexpr int SleepNever = -1;
inline constexpr int SleepSystemSetting = -2;

class Application {
public:
    static void quit();
    static bool quitRequested();

    static bool runInBackground();
    static void runInBackground(bool value);
    static bool isFocused();
    static void focused(bool value); // from the window back-end

    // Opens an http, https or mailto address in the user's browser or mail program.
    // Anything else is refused with a warning; returns whether a launch was made.
    static bool openURL(std::string_view url);
    static bool isOpenableURL(std::string_view url);
    // Who launches an address that passed the checks: the system's opener (xdg-open) while
    // none is set. The test harness records instead, and scripted runs limited to loopback
    // refuse, so that nothing a test or a replay does opens a browser.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void urlOpener(UrlOpener opener);
    static bool hasUrlOpener();

    static int sleepTimeout();
    static void sleepTimeout(int seconds);

    static const std::vector<std::string>& qualityNames();
    static int qualityLevel();
    static void qualityLevel(int index); // clamped to the list
    static Event<int>& qualityChanged();

    static int screenWidth();
    static int screenHeight();
    static Resolution currentResolution();
    static std::vector<Resolution> resolutions();
    static void setResolution(int width, int height, bool fullScreen);
    static bool fullScreen();
    static void fullScreen(bool value);
    static Rect safeArea();
    static float dpi();
    static void displayBackend(DisplayBackend* backend); // null: the headless screen
    static void headlessScreen(Resolution size);

    static void crashMetadata(const std::string& key, const std::string& value);
    static std::map<std::string, std::string> crashMetadata();

    static bool analyticsEnabled();
    static void analyticsEnabled(bool value);

    static OnlineServicesState onlineServicesState();
    // Starts the services; they report Initialized on a later frame (see poll).
    static void initializeOnlineServices();
    static Event<OnlineServicesState>& onlineServicesChanged();

    static Event<>& quitting(); // raised once by the runtime as the application ends

    // Runtime side: advances asynchronous work once per frame.
    static void poll();
    // Back to the start-up state (tests).
    static void reset();
};

} // namespace platform
