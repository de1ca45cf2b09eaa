#pragma once
// The running application: the engine with its back-ends, chosen at start-up.
// The windowed app, the headless app and the test harness are this same code.

#include "core/Clock.h"
#include "core/Engine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RuntimeOptions {
    std::string productName = "KivWorkbook";
    std::string windowTitle = "KivWorkbook";
    std::filesystem::path assetsDir; // empty: the default assets folder
    std::filesystem::path dataDir;   // empty: the XDG data folder of the product
    bool headless = false;           // no window: drawing on an off-screen surface
    bool fixedStep = false;          // manual clock at 1/60 s per frame, as fast as possible
    int width = 1280;
    int height = 720;
    std::filesystem::path screenshotPath; // written after the run
    std::filesystem::path recordPath;     // input recording (JSON lines)
    std::filesystem::path replayPath;     // input replay
    bool simulatedMedia = false;          // audio and video on simulated back-ends (logic tests)
};

struct RunLimits {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds; // of game-loop time (the manual clock's in fixed-step mode)
};

class InputTargets;

class Runtime {
public:
    static constexpr int FrameRate = 60;

    // With `clock` given (the test harness), frames run on it and nothing sleeps.
    explicit Runtime(RuntimeOptions options, ManualClock* clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *_engine; }
    SceneManager& scenes() { return _engine->scenes(); }
    const RuntimeOptions& options() const { return _options; }
    Clock& clock() { return *_clock; }
    ManualClock* manualClock() { return _manual; }

    // One frame. Under a manual clock the clock moves by one 1/60 s step first.
    void frame();
    // Frames until the application quits or a limit is reached; paced at 60 Hz on the
    // real clock (sleeping between frames, never spinning). Returns the exit code: 1 when
    // the input replay had errors (a recorded UI element that is not there), else 0.
    int run(const RunLimits& limits = {});
    // Raises the quitting notification, tells every component, saves preferences.
    void shutdown();

    template <class T> T* backend() const {
        for (auto& b : _backends)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

private:
    void createBackends();

    RuntimeOptions _options;
    std::unique_ptr<RealClock> _realClock;
    ManualClock _ownManual;
    ManualClock* _manual = nullptr;
    Clock* _clock = nullptr;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<InputTargets> _inputTargets; // the UI and clickable world objects, for recording and replay by path
    std::vector<std::unique_ptr<Subsystem>> _backends;
    bool _shutDown = false;
};

} // namespace platform
