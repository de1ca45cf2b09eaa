#pragma once
// The running application: the engine with its back-ends, chosen at start-up.
// The windowed app, the headless app and the test harness are this same code.

#include "core/Clock.h"
#include "core/Engine.h"
#include "gfx/FrameScreenshot.h"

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
    std::vector<FrameScreenshot> screenshotsAt; // each right after its frame is drawn
    std::filesystem::path recordPath;     // input recording (JSON lines)
    std::filesystem::path replayPath;     // input replay
    bool simulatedMedia = false;          // audio and video on simulated back-ends (logic tests)
    // Nothing waits on the wall clock or a worker's speed: movies are decoded picture by
    // picture on the frame clock (MediaSettings::frameClockedMovies), background scene loads
    // and file copies finish at the first frame that looks (SceneManager::awaitDecoding,
    // FileRequest::waitInPlace). The application's --fixed-step runs set it, so that a replay
    // shows the same pictures on the same frames every time.
    bool repeatable = false;
};

struct RunLimits {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds; // of game-loop time (the manual clock's in fixed-step mode)
};

class InputTargets;

// How frames follow each other: a fixed step per frame as fast as possible (deterministic),
// or in real time at the frame rate, sleeping until each frame is due.
enum class Pacing { FixedStep, RealTime };

class Runtime {
public:
    static constexpr int FrameRate = 60;
    // After this many frames in a row that changed nothing on the screen (half a second), the
    // real-time loop runs a frame every IdlePeriod instead, or as soon as the window has input.
    static constexpr int StillFramesBeforeIdle = 30;
    static constexpr Ticks IdlePeriod = TicksPerSecond / 15;
    // Request threads started with the runtime (see HttpClient::startThreadsAhead): the
    // connectivity check's probes and the online logger's first request.
    static constexpr int StartupRequests = 8;

    // Without `clock`, frames run on the wall clock in real time, or on a clock of their own
    // at fixed steps (`options.fixedStep`). With `clock` given (the test harness), frames run
    // on it: at fixed steps that move it by 1/60 s each, or paced in real time, where it
    // moves only by the loop's sleeps and by what the test adds (tests of the pacing).
    explicit Runtime(RuntimeOptions options, ManualClock* clock = nullptr, Pacing pacing = Pacing::FixedStep);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *_engine; }
    SceneManager& scenes() { return _engine->scenes(); }
    const RuntimeOptions& options() const { return _options; }
    Clock& clock() { return *_clock; }
    ManualClock* manualClock() { return _manual; }

    Pacing pacing() const { return _pacing; }

    // One frame. At fixed steps the clock moves by one 1/60 s step first.
    void frame();
    // Frames until the application quits or a limit is reached. In real time they are paced
    // at 60 Hz: after each frame the loop sleeps until the next one is due (never spinning),
    // and a frame that ran late moves the schedule on instead of racing to catch up. Returns
    // the exit code: 1 when the input replay had errors (a recorded UI element that is not
    // there), else 0.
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
    Pacing _pacing = Pacing::RealTime;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<InputTargets> _inputTargets; // the UI and clickable world objects, for recording and replay by path
    std::vector<std::unique_ptr<Subsystem>> _backends;
    bool _shutDown = false;
};

} // namespace platform
