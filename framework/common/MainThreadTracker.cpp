/*
 * Remembers the thread that constructed the first tracker and compares callers with it. The first
 * construction decides; a later one only logs, as a notice on the same thread or an error on
 * another. The recorded id is read and written under the state's mutex.
 */
#include "common/MainThreadTracker.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "logging/KIVLogger.h"

#include <mutex>
#include <sstream>

namespace KivUtils::Common::ThreadTracker {

namespace {
struct TrackerState {
    std::mutex mutex;
    std::optional<std::thread::id> mainThread;
};
// Made on the main thread by the first tracker; other threads only read through it.
TrackerState& state() { return staticSlot<TrackerState>(); }

// A thread id can be turned into text only through its stream operator.
std::string idText(std::thread::id id) {
    std::ostringstream out;
    out << id;
    return out.str();
}
} // namespace

MainThreadTracker::MainThreadTracker() {
    auto& s = state();
    const auto self = std::this_thread::get_id();
    std::unique_lock lock(s.mutex);
    if (!s.mainThread) {
        s.mainThread = self;
        return;
    }
    // Copied so that the lock can be released before logging; the logger then never runs while the
    // mutex is held.
    const auto recorded = *s.mainThread;
    lock.unlock();
    if (recorded == self)
        Logging::KIVLogger::Log("MainThreadTracker added more than once! This is not a problem, but it is not needed!");
    else
        platform::Console::logError("MainThreadTracker created on thread " + idText(self) +
                                    ", which differs from the recorded main thread " + idText(recorded) +
                                    "; the recorded thread stays.");
}

std::optional<std::thread::id> MainThreadTracker::MainThread() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.mainThread;
}

bool MainThreadTracker::IsMainThread() {
    // MainThread takes and releases the lock itself, so the warning below is also logged without
    // it.
    auto recorded = MainThread();
    if (!recorded) {
        platform::Console::logWarning("No main thread is recorded: add a MainThreadTracker to some scene object. "
                                      "Answering true by default.");
        return true;
    }
    return *recorded == std::this_thread::get_id();
}

} // namespace KivUtils::Common::ThreadTracker
