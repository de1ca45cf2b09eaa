#pragma once
// An engine on a manual clock, a journal of lifecycle calls and the console lines written
// during a test.

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace coretest {

// Console lines captured while it lives; stderr stays quiet meanwhile.
class LogCapture {
public:
    LogCapture() : _stderrWas(platform::Console::stderrEnabled()) {
        platform::Console::stderrEnabled(false);
        _id = platform::Console::subscribe([this](const platform::LogMessage& m) {
            std::lock_guard lock(_mutex);
            _lines.push_back(m);
        });
    }
    ~LogCapture() {
        platform::Console::unsubscribe(_id);
        platform::Console::stderrEnabled(_stderrWas);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<platform::LogMessage> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    int count(platform::LogKind kind, std::string_view fragment = {}) const {
        std::lock_guard lock(_mutex);
        int n = 0;
        for (auto& m : _lines)
            if (m.kind == kind && m.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

private:
    mutable std::mutex _mutex;
    std::vector<platform::LogMessage> _lines;
    platform::Console::ListenerId _id = 0;
    bool _stderrWas = true;
};

// Every lifecycle call, as "<probe name>.<hook>".
using Journal = std::vector<std::string>;

// A component that writes its hooks into a journal and runs optional actions from them.
class Probe : public platform::Component {
public:
    Probe(Journal& journal, std::string label) : _journal(&journal), _label(std::move(label)) {}

    std::function<void(Probe&)> onAwake, onEnabled, onDisabled, onStart, onUpdate, onLate, onFixed, onDestroyed;
    int updates = 0;
    int fixedUpdates = 0;
    const std::string& label() const { return _label; }

protected:
    void awake() override { note("awake", onAwake); }
    void onEnable() override { note("onEnable", onEnabled); }
    void onDisable() override { note("onDisable", onDisabled); }
    void start() override { note("start", onStart); }
    void update() override {
        ++updates;
        note("update", onUpdate);
    }
    void lateUpdate() override { note("lateUpdate", onLate); }
    void fixedUpdate() override {
        ++fixedUpdates;
        note("fixedUpdate", onFixed);
    }
    void onDestroy() override { note("onDestroy", onDestroyed); }

private:
    void note(const char* hook, const std::function<void(Probe&)>& action) {
        _journal->push_back(_label + "." + hook);
        if (!action) return;
        auto run = action; // the action may replace itself
        run(*this);
    }
    Journal* _journal;
    std::string _label;
};

// A component with no behaviour of its own: a host for routines, invokes and event handlers.
class Host : public platform::Component {
public:
    void handle(int value) { received.push_back(value); }
    std::vector<int> received;
};

// Sets a flag when destroyed: put one in a routine's frame to see its locals unwind.
class DestructionProbe {
public:
    explicit DestructionProbe(bool* flag) : _flag(flag) {}
    DestructionProbe(const DestructionProbe&) = delete;
    DestructionProbe& operator=(const DestructionProbe&) = delete;
    ~DestructionProbe() { *_flag = true; }

private:
    bool* _flag;
};

class EngineTest : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60;

    // No physics steps unless a test sets a fixed step: journals stay short.
    EngineTest() { platform::Time::fixedDeltaTime(1000); }

    // Frames of `seconds` each (1/60 s unless told).
    void stepFrames(int n, double seconds = Frame) {
        for (int i = 0; i < n; ++i) {
            clock.advanceSeconds(seconds);
            engine.step();
        }
    }
    std::int64_t frame() const { return engine.frameTime().frameCount; }

    // The journal entries written since the last call.
    Journal takeJournal() {
        Journal out;
        out.swap(journal);
        return out;
    }

    // Declared before the engine: its teardown still writes to both.
    LogCapture logs;
    Journal journal;
    platform::ManualClock clock;
    platform::Engine engine{clock};
};

} // namespace coretest
