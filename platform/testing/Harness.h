#pragma once
// The test harness: the headless application on a manual clock, with injected input,
// a fresh data folder (the application-data folder is its "config" subfolder), the console
// lines captured for assertions, and HTTP limited to loopback addresses.

#include "core/Input.h"
#include "core/Log.h"
#include "runtime/Runtime.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HarnessOptions {
    std::filesystem::path dataDir;   // empty: a fresh temporary folder, removed afterwards
    std::filesystem::path assetsDir; // empty: the repository's assets
    int width = 1280;
    int height = 720;
    bool quiet = true; // keep console lines off stderr (they are still captured)
    bool simulatedMedia = true; // audio and video follow the manual clock; false: real back-ends
    bool repeatable = false;    // RuntimeOptions::repeatable: real movies follow the frames too
    std::filesystem::path recordPath; // the runtime's input recording (flushed each frame)
    std::filesystem::path replayPath; // the runtime's input replay
    // Frames paced in real time on the manual clock (tests of the frame loop's pacing): the
    // clock moves only by the loop's sleeps and by what the test adds, not by 1/60 s a frame
    // (drive it with runtime().run(); step() leaves the clock alone).
    bool realTimePacing = false;
};

class Harness {
public:
    static constexpr double FrameSeconds = 1.0 / Runtime::FrameRate;

    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& runtime() { return *_runtime; }
    Engine& engine() { return _runtime->engine(); }
    SceneManager& scenes() { return _runtime->scenes(); }
    ManualClock& clock() { return _clock; }
    const std::filesystem::path& dataDir() const { return _dataDir; }

    // Frames of 1/60 s each.
    void step(int frames = 1);
    // As many 1/60 s frames as it takes for `seconds` to pass (at least one).
    void advanceSeconds(double seconds);
    // Loads a scene and runs one frame so that its components have started.
    bool loadScene(const std::string& name);

    // Input, applied at the start of the next frame. Positions are screen pixels with the
    // origin at the lower-left corner.
    void inject(const InputEvent& e);
    void pointerMove(Vec2 position);
    void pointerDown(Vec2 position, int button = 0);
    void pointerUp(Vec2 position, int button = 0);
    void click(Vec2 position, int button = 0); // down, one frame, up, one frame
    void wheel(Vec2 delta);
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    void pressKey(KeyCode key); // down, one frame, up, one frame
    void typeText(std::string_view text);
    void touchDown(int finger, Vec2 position);
    void touchMove(int finger, Vec2 position);
    void touchUp(int finger, Vec2 position);

    // Console lines written since the harness started (or since clearLogs).
    std::vector<LogMessage> logs() const;
    bool hasLog(std::string_view fragment) const;
    // Position of the first captured line holding `fragment`, or -1: for checking order.
    int logIndex(std::string_view fragment) const;
    bool hasLog(LogKind kind, std::string_view fragment) const;
    int countLogs(LogKind kind) const;
    void clearLogs();

    // Addresses the application asked to open in a browser (none is opened), in order.
    std::vector<std::string> openedUrls() const;

private:
    ManualClock _clock;
    std::filesystem::path _dataDir;
    bool _ownsDataDir = false;
    bool _stderrWas = true;
    bool _loopbackOnlyWas = false;
    Console::ListenerId _listener = 0;
    mutable std::mutex _logMutex;
    std::vector<LogMessage> _logs;
    std::vector<std::string> _openedUrls;
    std::unique_ptr<Runtime> _runtime;
};

} // namespace platform
