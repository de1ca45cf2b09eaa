#pragma once
// The logging front end: every entry goes to each registered back end that takes it, and
// every line anybody writes to the engine console is captured and passed on as well.
//
//   KIVLogger::Log("Saved");                          -> "Saved"
//   KIVLogger::LogWarning("Late", CommonTags::FILE_TAG); -> "[SAVE_FILE] Late"
//   KIVLogger::LogError("Failed", Tags{"NET", CommonTags::CRITICAL});

#include "core/Log.h"
#include "logging/AbstractLogger.h"
#include "logging/CommonTags.h"
#include "logging/DefaultLogger.h"
#include "logging/file/FileLogger.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>

namespace KivUtils::Common::Logging {

class KIVLogger {
public:
    using LoggerList = std::vector<std::shared_ptr<AbstractLogger>>;

    // Creates the instance with the console capture, the DefaultLogger and the FileLogger;
    // does nothing when it exists.
    static void Init();
    // The instance, valid until reset; logging calls hold their own reference instead.
    static KIVLogger& Instance();

    static void Log(const LogText& message);
    static void Log(const LogText& message, Context context);
    static void Log(const LogText& message, const Tag& tag);
    static void Log(const LogText& message, Context context, const Tag& tag);
    static void Log(const LogText& message, const Tags& tags);
    static void Log(const LogText& message, Context context, const Tags& tags);
    static void LogWarning(const LogText& message);
    static void LogWarning(const LogText& message, Context context);
    static void LogWarning(const LogText& message, const Tag& tag);
    static void LogWarning(const LogText& message, Context context, const Tag& tag);
    static void LogWarning(const LogText& message, const Tags& tags);
    static void LogWarning(const LogText& message, Context context, const Tags& tags);
    static void LogError(const LogText& message);
    static void LogError(const LogText& message, Context context);
    static void LogError(const LogText& message, const Tag& tag);
    static void LogError(const LogText& message, Context context, const Tag& tag);
    static void LogError(const LogText& message, const Tags& tags);
    static void LogError(const LogText& message, Context context, const Tags& tags);
    static void LogException(std::exception_ptr exception);
    static void LogException(std::exception_ptr exception, Context context);
    static void LogException(std::exception_ptr exception, const Tag& tag);
    static void LogException(std::exception_ptr exception, Context context, const Tag& tag);
    static void LogException(std::exception_ptr exception, const Tags& tags);
    static void LogException(std::exception_ptr exception, Context context, const Tags& tags);

    // A null logger (here and in RemoveLogger) is caller misuse (std::invalid_argument naming "logger").
    static void RegisterLogger(const std::shared_ptr<AbstractLogger>& logger);
    static void RemoveLogger(const std::shared_ptr<AbstractLogger>& logger);
    template <class T> static void RemoveLogger();
    template <class T> static void RegisterFileWriter();
    template <class T, class P, class F> static void RegisterFileWriter(P param, F factoryMethod);
    template <class T> static bool RemoveFileWriter();

    // The registered back ends, in registration order.
    LoggerList Loggers() const { return *_loggers.load(); }
    const std::shared_ptr<File::FileLogger>& FileLogger() const { return _fileLogger; }

    // Tests only: forgets the instance, closes its files and drops the console capture. The
    // entries in flight on other threads hold the instance; reset waits for them and destroys
    // it on its own thread (so it must not be called from inside a back end).
    static void reset();

private:
    enum class Level { Log, Warning, Error, Exception };
    struct Entry {
        Level level;
        const LogText* message;
        std::exception_ptr exception;
        Context context;
        bool hasContext;
        const Tags* tags;
        bool isCapture;
    };

    KIVLogger();
    // The instance, made when there is none.
    static std::shared_ptr<KIVLogger> current();
    struct Slot;
    static Slot& slot();
    void dispatch(const Entry& entry) const;
    void capture(const platform::LogMessage& message) const;
    static void send(Level level, const LogText& message, Context context, bool hasContext, const Tags& tags);
    static void sendException(std::exception_ptr exception, Context context, bool hasContext, const Tags& tags);
    void replace(LoggerList list);

    // Copied on change, so a dispatch on another thread walks a list nobody modifies.
    std::atomic<std::shared_ptr<const LoggerList>> _loggers;
    std::shared_ptr<File::FileLogger> _fileLogger;
    platform::Console::ListenerId _captureId = 0;
};

template <class T> void KIVLogger::RemoveLogger() {
    static_assert(std::is_base_of_v<AbstractLogger, T>);
    if constexpr (std::is_same_v<T, DefaultLogger>) platform::Console::logWarning("Removing default logger");
    LoggerList matching;
    for (auto& l : current()->Loggers())
        if (std::dynamic_pointer_cast<T>(l)) matching.push_back(l);
    for (auto& l : matching) RemoveLogger(l);
}

template <class T> void KIVLogger::RegisterFileWriter() {
    if (!current()->_fileLogger->template RegisterWriter<T>())
        platform::Console::logError("File writer not registered");
}

template <class T, class P, class F> void KIVLogger::RegisterFileWriter(P param, F factoryMethod) {
    auto self = current();
    if (!self->_fileLogger->template RegisterWriter<T>(std::move(param), std::move(factoryMethod)))
        RegisterLogger(self->_fileLogger);
}

template <class T> bool KIVLogger::RemoveFileWriter() {
    bool removed = current()->_fileLogger->template RemoveWriter<T>();
    if (!removed) platform::Console::logError("File writer not registered");
    return removed;
}

} // namespace KivUtils::Common::Logging
