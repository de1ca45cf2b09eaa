#pragma once
#include "logging/AbstractLogger.h"

namespace KivUtils::Common::Logging {

// A back end that takes every entry, captured console lines included.
class UnfilteredLogger : public AbstractLogger {
public:
    bool CanHandle(const Tags&, bool) override { return true; }
};

} // namespace KivUtils::Common::Logging
