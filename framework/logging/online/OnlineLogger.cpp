/*
 * Gives log calls an online level and passes them to InternalOnlineLogger. LogError, LogWarning
 * and Log go through handOver, which adds the stack trace; LogException passes the exception on
 * directly. The overloads with a Context drop it and call the plain form. One shared flag, set by
 * InitializeInternalLogger, gates them, so that call has to come before the first OnlineLogger is
 * made.
 */
#include "logging/online/OnlineLogger.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "core/StackTrace.h"
#include "logging/CommonTags.h"
#include "logging/online/InternalOnlineLogger.h"

#include <algorithm>
#include <atomic>

namespace KivUtils::Common::Logging::Online {

namespace {
struct InitSlot {
    std::atomic<bool> initialized{false};
};
InitSlot& slot() { return Common::staticSlot<InitSlot>(); }

bool isCritical(const Tags& tags) { return std::find(tags.begin(), tags.end(), CommonTags::CRITICAL) != tags.end(); }

void handOver(const Tags& tags, const LogText& message, LogLevel level) {
    // The logging library's own frames are left out, as in the log files.
    InternalOnlineLogger::Log(message.str(), tags, level, platform::captureStackTrace(2));
}
} // namespace

void OnlineLogger::InitializeInternalLogger() {
    // exchange sets the flag and returns its old value in one step, so of two threads calling
    // together just one reaches Init.
    if (slot().initialized.exchange(true)) {
        platform::Console::logWarning("Internal logger already initialized");
        return;
    }
    InternalOnlineLogger::Init();
}

bool OnlineLogger::InternalLoggerInitialized() { return slot().initialized.load(); }

OnlineLogger::OnlineLogger() : FilteredLogger({CommonTags::FILE_TAG}) {
    if (!InternalLoggerInitialized()) {
        platform::Console::logError(
            "InternalLogger not initialized, call OnlineLogger.InitializeInternalLogger() first");
        // Empties the tag filter given to the base class above. Initialising later does not bring
        // the filter back for this object.
        HandledTags({});
    }
}

// Each operation repeats the initialisation test silently. A back end made before the
// initialisation already takes nothing, so the test only has to stop the hand-over.
void OnlineLogger::LogError(const Tags& tags, const LogText& message) {
    if (!InternalLoggerInitialized()) return;
    // The critical tag raises the level: with it the entry is handed over as CRITICAL (2), without
    // it as ERROR (3). Warnings and plain entries are not tested for it.
    handOver(tags, message, isCritical(tags) ? LogLevel::CRITICAL : LogLevel::ERROR);
}
void OnlineLogger::LogError(const Tags& tags, const LogText& message, Context) { LogError(tags, message); }

void OnlineLogger::LogException(const Tags& tags, std::exception_ptr exception) {
    if (!InternalLoggerInitialized()) return;
    InternalOnlineLogger::LogException(exception, tags, isCritical(tags) ? LogLevel::CRITICAL : LogLevel::ERROR);
}
void OnlineLogger::LogException(const Tags& tags, std::exception_ptr exception, Context) {
    LogException(tags, exception);
}

void OnlineLogger::LogWarning(const Tags& tags, const LogText& message) {
    if (!InternalLoggerInitialized()) return;
    handOver(tags, message, LogLevel::WARNING);
}
void OnlineLogger::LogWarning(const Tags& tags, const LogText& message, Context) { LogWarning(tags, message); }

void OnlineLogger::Log(const Tags& tags, const LogText& message) {
    if (!InternalLoggerInitialized()) return;
    handOver(tags, message, LogLevel::INFO);
}
void OnlineLogger::Log(const Tags& tags, const LogText& message, Context) { Log(tags, message); }

} // namespace KivUtils::Common::Logging::Online
