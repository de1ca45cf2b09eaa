#pragma once
// The logger back end of online logging: it takes the entries tagged "SAVE_FILE" and hands
// them to the InternalOnlineLogger. Made before InitializeInternalLogger, it takes nothing.

#include "logging/FilteredLogger.h"

namespace KivUtils::Common::Logging::Online {

class OnlineLogger : public FilteredLogger {
public:
    KIV_LOGGER_USING_BASE(FilteredLogger);

    OnlineLogger();

    // Once, right after KIVLogger::Init (a second call only warns).
    static void InitializeInternalLogger();
    static bool InternalLoggerInitialized();

    void LogError(const Tags& tags, const LogText& message) override;
    void LogError(const Tags& tags, const LogText& message, Context context) override;
    void LogException(const Tags& tags, std::exception_ptr exception) override;
    void LogException(const Tags& tags, std::exception_ptr exception, Context context) override;
    void LogWarning(const Tags& tags, const LogText& message) override;
    void LogWarning(const Tags& tags, const LogText& message, Context context) override;
    void Log(const Tags& tags, const LogText& message) override;
    void Log(const Tags& tags, const LogText& message, Context context) override;
};

} // namespace KivUtils::Common::Logging::Online
