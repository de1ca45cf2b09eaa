/*
 * Holds the application-wide settings and status in one State object that the static methods read
 * and change without locking. Screen calls go to the display back-end while one is set and
 * otherwise to stored headless values. Opening an address checks it first, then hands it to the
 * installed opener or starts xdg-open. Online services begin with initializeOnlineServices and
 * finish through poll, which has to be called once per frame. Events are raised after the new
 * value is stored, so a handler that asks for it gets the new one.
 */
#include "system/Application.h"

#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

struct State {
    bool quit = false;
    bool runInBackground = false;
    bool focused = true;
    int sleepTimeout = SleepSystemSetting;
    std::vector<std::string> qualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    // An index into qualityNames, counted from 0, so 3 is "High". The setter keeps it within the
    // list.
    int quality = 3;
    Event<int> qualityChanged;
    // Not owned: whoever sets it must set null again before the back-end is destroyed.
    DisplayBackend* display = nullptr;
    Resolution headless{1280, 720, 60};
    bool headlessFullScreen = false;
    std::map<std::string, std::string> crash;
    bool analytics = true;
    OnlineServicesState online = OnlineServicesState::Uninitialized;
    // Counts down only while online is Initializing.
    int onlineFramesLeft = 0;
    Event<OnlineServicesState> onlineChanged;
    Event<> quitting;
    Application::UrlOpener urlOpener;
};

State& state() {
    // Built on the first call, so it is ready even when other static objects use it during their
    // own construction.
    static State s;
    return s;
}

} // namespace

// Only raises a flag for quitRequested to report; the code that called it carries on.
void Application::quit() { state().quit = true; }
bool Application::quitRequested() { return state().quit; }

bool Application::runInBackground() { return state().runInBackground; }
void Application::runInBackground(bool value) { state().runInBackground = value; }
bool Application::isFocused() { return state().focused; }
void Application::focused(bool value) { state().focused = value; }

bool Application::isOpenableURL(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // The cast matters: std::tolower is undefined for negative values, which a plain char can
        // hold for bytes above 0x7f.
        for (auto& ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return out;
    };
    auto starts = [&](std::string_view prefix) { return url.size() > prefix.size() && lower(url.substr(0, prefix.size())) == prefix; };
    if (!starts("http://") && !starts("https://") && !starts("mailto:")) return false;
    // Control characters and spaces never belong in an address handed to another program.
    return std::none_of(url.begin(), url.end(), [](char ch) { return static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7f; });
}

bool Application::openURL(std::string_view url) {
    if (!isOpenableURL(url)) {
        Console::logWarning("Refused to open the address '" + std::string(url) +
                            "': only http, https and mailto addresses are opened.");
        return false;
    }
    // An own copy, because a string_view need not end in a NUL and argv needs writable,
    // NUL-terminated text.
    std::string address(url);
    // An installed opener replaces xdg-open entirely, and its answer becomes the result. It sees
    // only addresses that passed the check above.
    if (state().urlOpener) return state().urlOpener(address);
    // Started directly, never through a shell, so the address cannot become a command.
    char prog[] = "xdg-open";
    char* argv[] = {prog, address.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns an error number directly, 0 meaning that the
    // process was started.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Console::logWarning("Could not start xdg-open to open " + address);
        return false;
    }
    // Some desktops keep xdg-open running as long as the browser: reap it off the main thread.
    std::thread([pid] {
        // The thread holds its own copy of pid, so it can outlive this call. Without the wait, the
        // finished child would stay behind as a zombie process.
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit status exists only after a normal exit; a child ended by a signal is reported as
        // -1.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Console::logWarning("xdg-open could not open the address (exit status " +
                                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
    }).detach();
    // True means that xdg-open was started. If it fails later, only the warning from the thread
    // tells.
    return true;
}

void Application::urlOpener(UrlOpener opener) { state().urlOpener = std::move(opener); }
bool Application::hasUrlOpener() { return bool(state().urlOpener); }

int Application::sleepTimeout() { return state().sleepTimeout; }
void Application::sleepTimeout(int seconds) { state().sleepTimeout = seconds; }

const std::vector<std::string>& Application::qualityNames() { return state().qualityNames; }
int Application::qualityLevel() { return state().quality; }
void Application::qualityLevel(int index) {
    auto& s = state();
    // With six names, 9 becomes 5 and -1 becomes 0.
    int clamped = std::clamp(index, 0, int(s.qualityNames.size()) - 1);
    // Compared after clamping, so asking for 9 while already at 5 raises no event.
    if (clamped == s.quality) return;
    s.quality = clamped;
    s.qualityChanged.raise(clamped);
}
Event<int>& Application::qualityChanged() { return state().qualityChanged; }

Resolution Application::currentResolution() {
    // Asks the back-end anew on each call, so a window resized by the user is not reported with an
    // old size.
    auto& s = state();
    return s.display ? s.display->currentResolution() : s.headless;
}
int Application::screenWidth() { return currentResolution().width; }
int Application::screenHeight() { return currentResolution().height; }
std::vector<Resolution> Application::resolutions() {
    auto& s = state();
    if (s.display) return s.display->resolutions();
    return {s.headless};
}
void Application::setResolution(int width, int height, bool fullScreen) {
    auto& s = state();
    // Checked before either branch, so a bad size changes nothing and never reaches the back-end.
    if (width <= 0 || height <= 0) throw std::invalid_argument("Resolution must be positive");
    if (s.display) {
        s.display->setResolution(width, height, fullScreen);
    } else {
        // The refresh rate stays as it was.
        s.headless.width = width;
        s.headless.height = height;
        s.headlessFullScreen = fullScreen;
    }
}
bool Application::fullScreen() {
    auto& s = state();
    return s.display ? s.display->fullScreen() : s.headlessFullScreen;
}
void Application::fullScreen(bool value) {
    auto& s = state();
    if (s.display)
        s.display->fullScreen(value);
    else
        s.headlessFullScreen = value;
}
Rect Application::safeArea() {
    auto& s = state();
    if (s.display) return s.display->safeArea();
    // The headless screen has no notches or rounded corners: all of it is safe.
    auto r = currentResolution();
    return {0, 0, float(r.width), float(r.height)};
}
float Application::dpi() {
    auto& s = state();
    return s.display ? s.display->dpi() : 96.0f;
}
void Application::displayBackend(DisplayBackend* backend) { state().display = backend; }
void Application::headlessScreen(Resolution size) { state().headless = size; }

void Application::crashMetadata(const std::string& key, const std::string& value) {
    // A repeated key replaces its earlier value, while the log keeps a line for each call.
    state().crash[key] = value;
    Console::log("Crash report metadata: " + key + " = " + value);
}
std::map<std::string, std::string> Application::crashMetadata() { return state().crash; }

bool Application::analyticsEnabled() { return state().analytics; }
void Application::analyticsEnabled(bool value) { state().analytics = value; }

OnlineServicesState Application::onlineServicesState() { return state().online; }
void Application::initializeOnlineServices() {
    auto& s = state();
    // Calls made while starting or after the start do nothing, so the countdown is never
    // restarted.
    if (s.online != OnlineServicesState::Uninitialized) return;
    s.online = OnlineServicesState::Initializing;
    s.onlineFramesLeft = 2; // a desktop has no remote services to reach: done after two frames
    s.onlineChanged.raise(s.online);
}
Event<OnlineServicesState>& Application::onlineServicesChanged() { return state().onlineChanged; }

Event<>& Application::quitting() { return state().quitting; }

void Application::poll() {
    auto& s = state();
    // The state is tested first, so the counter moves only during start-up. From 2, the first poll
    // leaves 1 and the second reaches 0 and reports Initialized.
    if (s.online == OnlineServicesState::Initializing && --s.onlineFramesLeft <= 0) {
        s.online = OnlineServicesState::Initialized;
        s.onlineChanged.raise(s.online);
    }
}

// Values are put back directly, without raising the change events. The URL opener is not touched
// here, so whoever installed one has to remove it.
void Application::reset() {
    auto& s = state();
    s.quit = false;
    s.runInBackground = false;
    s.focused = true;
    s.sleepTimeout = SleepSystemSetting;
    s.quality = 3;
    s.qualityChanged.clear();
    s.display = nullptr;
    s.headless = {1280, 720, 60};
    s.headlessFullScreen = false;
    s.crash.clear();
    s.analytics = true;
    s.online = OnlineServicesState::Uninitialized;
    s.onlineFramesLeft = 0;
    s.onlineChanged.clear();
    s.quitting.clear();
}

} // namespace platform
