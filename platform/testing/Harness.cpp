/*
 * Runs the application inside a test and puts process-wide settings back afterwards. The
 * constructor resets shared state, captures the console, builds the runtime on the harness's own
 * clock, and then confines HTTP and address opening; the destructor takes this down again. Input
 * helpers only queue events, so a frame must run before they have an effect. Captured lines and
 * addresses sit behind one mutex, because console lines can come from other threads, such as the
 * one waiting for xdg-open.
 */
#include "testing/Harness.h"

#include "core/StaticResets.h"
#include "io/Http.h"
#include "io/Paths.h"
#include "io/Preferences.h"
#include "system/Application.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {
// The process id separates test programs running side by side, the counter separates harnesses
// within one, and the random part avoids folders left by earlier runs.
std::filesystem::path makeTempDataDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto dir = base / ("kiv-harness-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                           std::to_string(rd() % 100000));
        std::error_code ec;
        // False when the folder already exists, so an existing one is never adopted; the loop
        // tries another name.
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    throw std::runtime_error("could not create a temporary data folder");
}

void resetStatics() {
    StaticResets::runAll();
    Preferences::resetInstance();
    Application::reset();
    Paths::reset();
}
} // namespace

Harness::Harness(HarnessOptions options) {
    // No display, no sound card: tests draw off-screen and play into silence, unless the
    // caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 leaves a variable that is already set as it is.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    resetStatics(); // whatever an earlier test left behind
    if (options.dataDir.empty()) {
        _dataDir = makeTempDataDir();
        // Only a folder made here is deleted at the end; one given by the caller stays.
        _ownsDataDir = true;
    } else {
        _dataDir = options.dataDir;
    }
    _stderrWas = Console::stderrEnabled();
    if (options.quiet) Console::stderrEnabled(false);
    // Subscribed before the runtime is built, so that its start-up lines are captured too.
    _listener = Console::subscribe([this](const LogMessage& m) {
        std::lock_guard lock(_logMutex);
        _logs.push_back(m);
    });

    RuntimeOptions ro;
    ro.headless = true;
    ro.fixedStep = true;
    ro.dataDir = _dataDir;
    ro.assetsDir = options.assetsDir.empty() ? std::filesystem::path(KIV_ASSETS_DIR) : options.assetsDir;
    ro.width = options.width;
    ro.height = options.height;
    ro.simulatedMedia = options.simulatedMedia;
    ro.repeatable = options.repeatable;
    ro.recordPath = options.recordPath;
    ro.replayPath = options.replayPath;
    // The runtime keeps a pointer to _clock, so the clock must outlive it.
    _runtime =
        std::make_unique<Runtime>(ro, &_clock, options.realTimePacing ? Pacing::RealTime : Pacing::FixedStep);
    // The user's own configuration folder (marker files, secrets) stays out of tests.
    auto paths = Paths::config();
    paths.applicationDataFolder = _dataDir / "config";
    Paths::configure(paths);
    // Nothing a test runs may reach beyond this machine.
    _loopbackOnlyWas = HttpClient::loopbackOnly();
    // The setting is shared by the whole process, so the earlier value was saved above for the
    // destructor.
    HttpClient::loopbackOnly(true);
    // Answers true, so the application carries on as if the address had been opened.
    Application::urlOpener([this](const std::string& url) {
        std::lock_guard lock(_logMutex);
        _openedUrls.push_back(url);
        return true;
    });
}

std::vector<std::string> Harness::openedUrls() const {
    std::lock_guard lock(_logMutex);
    return _openedUrls;
}

Harness::~Harness() {
    // The runtime goes first, while its clock, the log capture and the limits on HTTP and
    // addresses are still in place.
    _runtime.reset();
    // The opener holds a pointer to this harness and Application::reset does not remove it, so it
    // has to be cleared here.
    Application::urlOpener(nullptr);
    HttpClient::loopbackOnly(_loopbackOnlyWas);
    resetStatics();
    // Unsubscribed late, so lines written during shutdown still reach _logs. It cannot be left
    // out, as the listener points to this object.
    Console::unsubscribe(_listener);
    Console::stderrEnabled(_stderrWas);
    if (_ownsDataDir) {
        // With an error code, a folder that cannot be deleted does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) _runtime->frame();
}

void Harness::advanceSeconds(double seconds) {
    Ticks target = _clock.now() + secondsToTicks(seconds);
    // The clock is tested after each frame, so a part of a frame counts as a whole one: 0.04 s is
    // 2.4 frames and runs 3. Zero seconds still runs one.
    do {
        _runtime->frame();
    } while (_clock.now() < target);
}

bool Harness::loadScene(const std::string& name) {
    // A refused scene returns at once, without running a frame.
    if (!scenes().loadScene(name)) return false;
    step();
    return true;
}

void Harness::inject(const InputEvent& e) { engine().input().push(e); }

namespace {
// Fields not set here keep the defaults of InputEvent.
InputEvent pointerEvent(InputEvent::Type type, Vec2 p, int button) {
    InputEvent e;
    e.type = type;
    e.position = p;
    e.button = button;
    return e;
}
InputEvent keyEvent(InputEvent::Type type, KeyCode k) {
    InputEvent e;
    e.type = type;
    e.key = k;
    return e;
}
InputEvent touchEvent(InputEvent::Type type, int finger, Vec2 p) {
    InputEvent e;
    e.type = type;
    e.fingerId = finger;
    e.position = p;
    return e;
}
} // namespace

void Harness::pointerMove(Vec2 p) { inject(pointerEvent(InputEvent::Type::PointerMove, p, 0)); }
void Harness::pointerDown(Vec2 p, int b) { inject(pointerEvent(InputEvent::Type::PointerDown, p, b)); }
void Harness::pointerUp(Vec2 p, int b) { inject(pointerEvent(InputEvent::Type::PointerUp, p, b)); }
void Harness::click(Vec2 p, int b) {
    pointerDown(p, b);
    // The frame in between lets the application see the button held before it is released.
    step();
    pointerUp(p, b);
    step();
}
void Harness::wheel(Vec2 d) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.wheel = d;
    inject(e);
}
void Harness::keyDown(KeyCode k) { inject(keyEvent(InputEvent::Type::KeyDown, k)); }
void Harness::keyUp(KeyCode k) { inject(keyEvent(InputEvent::Type::KeyUp, k)); }
void Harness::pressKey(KeyCode k) {
    keyDown(k);
    step();
    keyUp(k);
    step();
}
// The whole text travels as one event, with no key presses.
void Harness::typeText(std::string_view text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = std::string(text);
    inject(e);
}
// The finger number ties a touch's down, move and up events together, so several touches can
// overlap.
void Harness::touchDown(int f, Vec2 p) { inject(touchEvent(InputEvent::Type::TouchDown, f, p)); }
void Harness::touchMove(int f, Vec2 p) { inject(touchEvent(InputEvent::Type::TouchMove, f, p)); }
void Harness::touchUp(int f, Vec2 p) { inject(touchEvent(InputEvent::Type::TouchUp, f, p)); }

// Returns a copy, so the caller can go through it while new lines arrive.
std::vector<LogMessage> Harness::logs() const {
    std::lock_guard lock(_logMutex);
    return _logs;
}

int Harness::logIndex(std::string_view fragment) const {
    std::lock_guard lock(_logMutex);
    for (std::size_t i = 0; i < _logs.size(); ++i)
        if (_logs[i].text.find(fragment) != std::string::npos) return int(i);
    // -1 cannot be confused with a position, since those start at 0.
    return -1;
}

// Takes no lock itself: logIndex does, and locking a std::mutex twice on one thread is undefined.
bool Harness::hasLog(std::string_view fragment) const { return logIndex(fragment) >= 0; }

bool Harness::hasLog(LogKind kind, std::string_view fragment) const {
    std::lock_guard lock(_logMutex);
    for (auto& m : _logs)
        if (m.kind == kind && m.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Harness::countLogs(LogKind kind) const {
    std::lock_guard lock(_logMutex);
    int n = 0;
    for (auto& m : _logs)
        if (m.kind == kind) ++n;
    return n;
}

void Harness::clearLogs() {
    std::lock_guard lock(_logMutex);
    // Positions start again from 0, so an earlier logIndex result no longer applies.
    _logs.clear();
}

} // namespace platform
