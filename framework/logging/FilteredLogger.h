#pragma once
#include "logging/AbstractLogger.h"

namespace KivUtils::Common::Logging {

// A back end that takes the entries carrying at least one of its tags (exact comparison).
class FilteredLogger : public AbstractLogger {
public:
    explicit FilteredLogger(Tags handledTags);

    const Tags& HandledTags() const { return _handledTags; }
    bool CanHandle(const Tags& tags, bool isCapture) override;

protected:
    // For a derived back end that finds, while it is built, that it must take nothing.
    void HandledTags(Tags tags) { _handledTags = std::move(tags); }

private:
    Tags _handledTags;
};

} // namespace KivUtils::Common::Logging
