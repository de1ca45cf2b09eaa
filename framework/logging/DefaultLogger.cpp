/*
 * Writes log entries to the console without letting them come back as captured lines. Each call
 * without a context adds a null one and goes on to its context form, which writes inside
 * unCaptured. Exceptions go out as objects and not as tagged text, so storeTags first tries to put
 * the tags into the exception's data.
 */
#include "logging/DefaultLogger.h"

#include "core/Log.h"
#include "logging/CaptureGuard.h"
#include "logging/ExceptionData.h"

namespace KivUtils::Common::Logging {
namespace {

void storeTags(const Tags& tags, std::exception_ptr exception);

} // namespace

template <class F> void DefaultLogger::unCaptured(F&& write) {
    // KIVLogger's capture reads this flag on the thread it runs on, so it stays up just for the
    // time of the write. Calls must not nest, as the inner one would lower the flag before the
    // outer write ends.
    CaptureGuard::IgnoreCapture(true);
    try {
        write();
    } catch (...) {
        // Lowered on failure too, or this thread's later console lines would stay hidden from the
        // capture.
        CaptureGuard::IgnoreCapture(false);
        throw;
    }
    CaptureGuard::IgnoreCapture(false);
}

namespace {
void storeTags(const Tags& tags, std::exception_ptr exception) {
    if (tags.empty() || !exception) return;
    try {
        // An exception_ptr gives no direct access to its object, so it is rethrown and caught by
        // type.
        std::rethrow_exception(exception);
    } catch (ExceptionData& withData) {
        withData.Data["Tags"] = tags;
    } catch (...) {
        // No data dictionary: the tags are not part of the console text either.
    }
}

} // namespace

bool DefaultLogger::CanHandle(const Tags&, bool isCapture) { return !isCapture; }

void DefaultLogger::LogError(const Tags& tags, const LogText& message) { LogError(tags, message, nullptr); }
void DefaultLogger::LogError(const Tags& tags, const LogText& message, Context context) {
    unCaptured([&] { platform::Console::logError(WriteTag(tags, message), context); });
}

void DefaultLogger::LogWarning(const Tags& tags, const LogText& message) { LogWarning(tags, message, nullptr); }
void DefaultLogger::LogWarning(const Tags& tags, const LogText& message, Context context) {
    unCaptured([&] { platform::Console::logWarning(WriteTag(tags, message), context); });
}

void DefaultLogger::Log(const Tags& tags, const LogText& message) { Log(tags, message, nullptr); }
void DefaultLogger::Log(const Tags& tags, const LogText& message, Context context) {
    unCaptured([&] { platform::Console::log(WriteTag(tags, message), context); });
}

void DefaultLogger::LogException(const Tags& tags, std::exception_ptr exception) {
    LogException(tags, exception, nullptr);
}
void DefaultLogger::LogException(const Tags& tags, std::exception_ptr exception, Context context) {
    storeTags(tags, exception);
    unCaptured([&] { platform::Console::logException(exception, context); });
}

} // namespace KivUtils::Common::Logging
