#include "runtime/Runtime.h"

#include "core/Log.h"
#include "gfx/GraphicsSystem.h"
#include "gfx/InputRecording.h"
#include "io/FileRequest.h"
#include "io/Http.h"
#include "io/Paths.h"
#include "io/Preferences.h"
#include "media/MediaSystem.h"
#include "physics/PhysicsSubsystem.h"
#include "system/Application.h"
#include "runtime/SceneInputTargets.h"

namespace platform {

Runtime::Runtime(RuntimeOptions options, ManualClock* clock, Pacing pacing) : _options(std::move(options)) {
    if (clock) {
        _manual = clock;
        _clock = clock;
        _pacing = pacing;
    } else if (_options.fixedStep) {
        _manual = &_ownManual;
        _clock = &_ownManual;
        _pacing = Pacing::FixedStep;
    } else {
        _realClock = std::make_unique<RealClock>();
        _clock = _realClock.get();
    }

    PathsConfig paths;
    paths.productName = _options.productName;
    paths.assetsRoot = _options.assetsDir;
    paths.dataFolder = _options.dataDir;
    Paths::configure(paths);

    _engine = std::make_unique<Engine>(*_clock);
    // The app's own fixed-step runs are replayed frame by frame: a scene must arrive on the same
    // frame every run. (The harness's tests step through loads as they please.)
    if (!clock && _options.fixedStep) _engine->scenes().awaitDecoding(true);
    if (_options.repeatable) {
        _engine->scenes().awaitDecoding(true);
        FileRequest::waitInPlace(true);
    }
    // A run limited to loopback (scripted screenshots and replays) opens no browser either.
    if (HttpClient::loopbackOnly() && !Application::hasUrlOpener())
        Application::urlOpener([](const std::string& url) {
            Console::log("Not opening " + url + ": only loopback addresses may be reached (KIV_HTTP_LOOPBACK_ONLY)");
            return false;
        });
    Application::headlessScreen({_options.width, _options.height, FrameRate});
    // Before the media system starts loading the movie decoder's library in the background:
    // the start-up's requests (the connectivity probes) then need no thread started during it.
    HttpClient::startThreadsAhead(StartupRequests);
    createBackends();
}

Runtime::~Runtime() {
    shutdown();
    // Scenes go before the back-ends that draw or play them.
    _engine.reset();
    for (auto it = _backends.rbegin(); it != _backends.rend(); ++it) it->reset();
    Application::displayBackend(nullptr);
    if (_options.repeatable) FileRequest::waitInPlace(false);
}

void Runtime::createBackends() {
    // The window/drawing/input and audio/video back-ends are created here, in this order,
    // each added to the engine as a subsystem.
    GraphicsOptions gfx;
    gfx.title = _options.windowTitle;
    gfx.width = _options.width;
    gfx.height = _options.height;
    gfx.headless = _options.headless;
    gfx.screenshotPath = _options.screenshotPath;
    gfx.screenshotsAt = _options.screenshotsAt;
    _backends.push_back(std::make_unique<GraphicsSystem>(gfx));
    _inputTargets = std::make_unique<SceneInputTargets>();
    if (!_options.replayPath.empty())
        _backends.push_back(
            std::make_unique<InputReplayer>(*_engine, _options.replayPath, _inputTargets.get()));
    if (!_options.recordPath.empty())
        _backends.push_back(
            std::make_unique<InputRecorder>(*_engine, _options.recordPath, _inputTargets.get()));
    MediaSettings media;
    media.simulated = _options.simulatedMedia;
    media.frameClockedMovies = _options.repeatable;
    // A fixed-step run of its own (not the harness's clock): positions follow its frames.
    media.audioFollowsFrameClock = _options.fixedStep && _manual == &_ownManual;
    _backends.push_back(std::make_unique<MediaSystem>(media, &_engine->scenes()));
    _backends.push_back(std::make_unique<PhysicsSubsystem>());
    for (auto& b : _backends) _engine->addSubsystem(*b);
}

void Runtime::frame() {
    if (_pacing == Pacing::FixedStep) _manual->advance(TicksPerSecond / FrameRate);
    Application::poll();
    _engine->step();
}

int Runtime::run(const RunLimits& limits) {
    const Ticks start = _clock->now();
    const Ticks period = TicksPerSecond / FrameRate;
    Ticks next = start;
    std::int64_t frames = 0;
    auto* graphics = backend<GraphicsSystem>();
    int stillFrames = 0; // frames in a row that would have drawn the picture already shown
    while (!Application::quitRequested()) {
        if (limits.frames && frames >= *limits.frames) break;
        if (limits.seconds && _clock->now() - start >= secondsToTicks(*limits.seconds)) break;
        const std::uint64_t unchanged = graphics ? graphics->framesUnchanged() : 0;
        const Ticks frameStart = _clock->now();
        frame();
        ++frames;
        if (_pacing != Pacing::RealTime) continue;
        stillFrames = graphics && graphics->framesUnchanged() > unchanged ? stillFrames + 1 : 0;
        next += period;
        const Ticks now = _clock->now();
        if (next < now - period) next = now; // fell behind (a stall): don't race to catch up
        if (stillFrames >= StillFramesBeforeIdle) {
            // Nothing has moved for a while: frames come less often until the picture changes,
            // and at once when the window has input.
            const Ticks until = frameStart + IdlePeriod;
            if (!graphics->waitForEvent(ticksToSeconds(until - now))) _clock->sleepUntil(until);
            next = _clock->now();
            continue;
        }
        _clock->sleepUntil(next);
    }
    shutdown();
    if (auto* replay = backend<InputReplayer>(); replay && replay->errors() > 0) {
        Console::logError("The replay " + _options.replayPath.string() + " failed: " +
                          std::to_string(replay->errors()) + " recorded UI element(s) were not found");
        return 1;
    }
    return 0;
}

void Runtime::shutdown() {
    if (_shutDown || !_engine) return;
    _shutDown = true;
    Application::quitting().raise();
    _engine->shutdown();
    Preferences::instance().save();
}

} // namespace platform
