#pragma once

namespace KivUtils::Common::Logging::Online {

// The level of an online record, written as its number.
enum class LogLevel { EMERGENCY = 0, ALERT = 1, CRITICAL = 2, ERROR = 3, WARNING = 4, NOTICE = 5, INFO = 6, DEBUG = 7 };

} // namespace KivUtils::Common::Logging::Online
