#pragma once
// One online log record, and the batch that carries records to the logging service.

#include "logging/LogTypes.h"
#include "logging/online/LogLevel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Json;
}

namespace KivUtils::Common::Logging::Online {

struct LogData {
    std::string uuid;
    std::string productID;
    std::string message;
    Tags tags;
    LogLevel level = LogLevel::INFO;
    std::string stackTrace;
    std::int32_t PID = 0;       // the operating system's process id
    std::int32_t timestamp = 0; // whole seconds since 1970-01-01 UTC
    std::string NOnce;          // a random integer in 0..2147483646, in decimal
    std::string Version = "1.0.0";

    // The members in this order, the level as its number.
    platform::Json ToJson() const;
};

struct LogDataContainer {
    std::vector<LogData> logs;

    // {"logs":[...]} without blanks.
    std::string ToCompactJson() const;
};

} // namespace KivUtils::Common::Logging::Online
