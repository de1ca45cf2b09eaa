/*
 * Defines what a back end must offer to receive log entries. The one-tag calls wrap their tag in a
 * list and pass on to the virtual list calls, so a back end implements the list forms and the
 * others follow. CanHandle lets it refuse an entry by its tags or its origin; KIVLogger asks it
 * before handing an entry over. WriteTag gives derived classes a common way to put tags into text.
 */
#pragma once
// The base of every logger back end.

#include "logging/LogTypes.h"

#include <exception>
#include <string>

namespace KivUtils::Common::Logging {

class AbstractLogger {
public:
    // Back ends are handled through pointers to this base, so deleting one that way must run the
    // derived destructor.
    virtual ~AbstractLogger() = default;

    // One tag instead of a list.
    void LogError(const Tag& tag, const LogText& message) { LogError(Tags{tag.text}, message); }
    void LogError(const Tag& tag, const LogText& message, Context context) { LogError(Tags{tag.text}, message, context); }
    void LogException(const Tag& tag, std::exception_ptr exception) { LogException(Tags{tag.text}, exception); }
    void LogException(const Tag& tag, std::exception_ptr exception, Context context) {
        LogException(Tags{tag.text}, exception, context);
    }
    void LogWarning(const Tag& tag, const LogText& message) { LogWarning(Tags{tag.text}, message); }
    void LogWarning(const Tag& tag, const LogText& message, Context context) {
        LogWarning(Tags{tag.text}, message, context);
    }
    void Log(const Tag& tag, const LogText& message) { Log(Tags{tag.text}, message); }
    void Log(const Tag& tag, const LogText& message, Context context) { Log(Tags{tag.text}, message, context); }

    virtual void LogError(const Tags& tags, const LogText& message) = 0;
    // Kept apart from the form without a context, so a back end can tell a null context from none
    // given.
    virtual void LogError(const Tags& tags, const LogText& message, Context context) = 0;
    virtual void LogException(const Tags& tags, std::exception_ptr exception) = 0;
    virtual void LogException(const Tags& tags, std::exception_ptr exception, Context context) = 0;
    virtual void LogWarning(const Tags& tags, const LogText& message) = 0;
    virtual void LogWarning(const Tags& tags, const LogText& message, Context context) = 0;
    virtual void Log(const Tags& tags, const LogText& message) = 0;
    virtual void Log(const Tags& tags, const LogText& message, Context context) = 0;
    // isCapture is true for a line picked up from the console and false for an entry logged
    // through KIVLogger.
    virtual bool CanHandle(const Tags& tags, bool isCapture) = 0;
    // Empty here, so a back end that holds nothing to close need not override it.
    virtual void Dispose() {}

protected:
    // "[A][B] message"; the message alone without tags.
    virtual std::string WriteTag(const Tags& tags, const LogText& message) const;
};

// The list-taking operations of AbstractLogger, for derived classes to re-expose beside the
// one-tag forms (a C++ override hides the base's other overloads).
#define KIV_LOGGER_USING_BASE(Base)                                                                                    \
    using Base::LogError;                                                                                              \
    using Base::LogException;                                                                                          \
    using Base::LogWarning;                                                                                            \
    using Base::Log

} // namespace KivUtils::Common::Logging
