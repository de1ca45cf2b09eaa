#pragma once
#include "logging/AbstractLogger.h"

namespace KivUtils::Common::Logging {

// Writes entries to the engine console. It never takes captured entries: they came from
// the console in the first place.
class DefaultLogger : public AbstractLogger {
public:
    KIV_LOGGER_USING_BASE(AbstractLogger);

    void LogError(const Tags& tags, const LogText& message) override;
    void LogError(const Tags& tags, const LogText& message, Context context) override;
    void LogException(const Tags& tags, std::exception_ptr exception) override;
    void LogException(const Tags& tags, std::exception_ptr exception, Context context) override;
    void LogWarning(const Tags& tags, const LogText& message) override;
    void LogWarning(const Tags& tags, const LogText& message, Context context) override;
    void Log(const Tags& tags, const LogText& message) override;
    void Log(const Tags& tags, const LogText& message, Context context) override;
    bool CanHandle(const Tags& tags, bool isCapture) override;

private:
    // Writes with the capture switched off on this thread, so the line is not captured back.
    template <class F> static void unCaptured(F&& write);
};

} // namespace KivUtils::Common::Logging
