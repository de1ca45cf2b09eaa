#pragma once
// The console log: every message goes to stderr and to the subscribers of the
// log notification, on the thread that wrote it.

#include "core/StackTrace.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

class Object;

enum class LogKind { Info, Warning, Error, Assert, Exception };

const char* logKindName(LogKind kind);

struct LogMessage {
    LogKind kind = LogKind::Info;
    std::string text;
    StackTrace stackTrace; // from the code that wrote the message outwards
    const Object* context = nullptr;
    std::thread::id thread;
};

class Console {
public:
    using Listener = std::function<void(const LogMessage&)>;
    using ListenerId = std::uint64_t;

    static void log(std::string_view text, const Object* context = nullptr);
    static void logWarning(std::string_view text, const Object* context = nullptr);
    static void logError(std::string_view text, const Object* context = nullptr);
    static void logAssert(std::string_view text, const Object* context = nullptr);
    static void logException(const std::exception& error, const Object* context = nullptr);
    static void logException(std::exception_ptr error, const Object* context = nullptr);
    static void write(LogKind kind, std::string_view text, const Object* context = nullptr);

    // Listeners run on the writing thread, in subscription order. A listener may log
    // again; that nested message reaches stderr but not the listeners (no feedback loops).
    static ListenerId subscribe(Listener listener);
    static void unsubscribe(ListenerId id);

    static void stderrEnabled(bool enabled);
    static bool stderrEnabled();
};

} // namespace platform
