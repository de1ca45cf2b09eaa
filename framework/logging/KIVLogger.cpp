/*
 * Passes log entries from the static calls and from the console capture to the registered back
 * ends. A static call goes through send or sendException, which pack it into an Entry and dispatch
 * it on the current instance; captured console lines take the same last step by way of capture.
 * The instance sits in one locked slot, is built by the first call that needs it and is taken down
 * by reset. A dispatch runs under a shared reference, and reset waits for these to go before the
 * logger is destroyed.
 */
#include "logging/KIVLogger.h"

#include "core/StaticResets.h"
#include "logging/CaptureGuard.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace KivUtils::Common::Logging {

namespace {
// Taken by Init and reset, so that publishing an instance and withdrawing one never overlap; the
// slot's own mutex guards just the pointer.
std::mutex& creationMutex() {
    static std::mutex m;
    return m;
}
const Tags& noTags() {
    static const Tags none;
    return none;
}
} // namespace

// The current instance. A plain lock around a pointer copy: cheap beside writing an entry.
struct KIVLogger::Slot {
    std::shared_ptr<KIVLogger> load() {
        std::lock_guard lock(mutex);
        return instance;
    }
    // The previous instance goes back to the caller, so it is not destroyed while the lock is
    // held.
    std::shared_ptr<KIVLogger> exchange(std::shared_ptr<KIVLogger> next) {
        std::lock_guard lock(mutex);
        std::swap(instance, next);
        return next;
    }
    std::mutex mutex;
    std::shared_ptr<KIVLogger> instance;
};

KIVLogger::Slot& KIVLogger::slot() {
    // Never destroyed: threads may still log while the program exits.
    static auto* s = new Slot();
    return *s;
}

KIVLogger::KIVLogger() : _loggers(std::make_shared<const LoggerList>()) {}

void KIVLogger::Init() {
    if (slot().load()) return;
    // Logging before start-up may happen on any thread: one of them builds the instance.
    std::lock_guard lock(creationMutex());
    if (slot().load()) return;
    std::shared_ptr<KIVLogger> self(new KIVLogger());
    // The capture goes to whichever instance is current, holding it while the entry is
    // dispatched: a reset on another thread never pulls it away mid-entry.
    self->_captureId = platform::Console::subscribe([](const platform::LogMessage& message) {
        // Reads the slot rather than calling current(), which would start Init again from a
        // console line written while Init still holds the creation lock.
        if (auto logger = slot().load()) logger->capture(message);
    });
    self->_fileLogger = std::make_shared<File::FileLogger>();
    self->replace({std::make_shared<DefaultLogger>(), self->_fileLogger});
    // Published after its back ends are in place, so no entry meets a logger with an empty
    // starting list.
    slot().exchange(std::move(self));
    platform::StaticResets::add(&slot(), [] { reset(); });
}

std::shared_ptr<KIVLogger> KIVLogger::current() {
    for (;;) {
        if (auto self = slot().load()) return self;
        Init(); // again when a reset came in between
    }
}

// The temporary reference ends with this call, so the result is good only until the next reset.
KIVLogger& KIVLogger::Instance() { return *current(); }

// Must not run from inside an entry's dispatch: that entry's own reference would keep the wait at
// the end from finishing.
void KIVLogger::reset() {
    std::shared_ptr<KIVLogger> self;
    {
        std::lock_guard lock(creationMutex());
        self = slot().exchange(nullptr);
        if (!self) return;
        // From here on nobody can take a new reference to it.
        platform::Console::unsubscribe(self->_captureId);
    }
    self->_fileLogger->Dispose(); // entries still arriving are dropped by the closed writers
    // Entries in flight hold their own reference; the logger and its writers go here, after
    // the last of them, and not on whichever thread happens to finish last.
    while (self.use_count() > 1) std::this_thread::yield();
}

// Lists are swapped whole and not edited, so a dispatch under way finishes on the list it loaded.
void KIVLogger::replace(LoggerList list) { _loggers.store(std::make_shared<const LoggerList>(std::move(list))); }

void KIVLogger::dispatch(const Entry& e) const {
    auto loggers = _loggers.load();
    for (auto& logger : *loggers) {
        if (!logger->CanHandle(*e.tags, e.isCapture)) continue;
        // hasContext picks the overload: a static call that passes a null context still reaches
        // the context form.
        switch (e.level) {
        case Level::Log:
            if (e.hasContext) logger->Log(*e.tags, *e.message, e.context);
            else logger->Log(*e.tags, *e.message);
            break;
        case Level::Warning:
            if (e.hasContext) logger->LogWarning(*e.tags, *e.message, e.context);
            else logger->LogWarning(*e.tags, *e.message);
            break;
        case Level::Error:
            if (e.hasContext) logger->LogError(*e.tags, *e.message, e.context);
            else logger->LogError(*e.tags, *e.message);
            break;
        case Level::Exception:
            if (e.hasContext) logger->LogException(*e.tags, e.exception, e.context);
            else logger->LogException(*e.tags, e.exception);
            break;
        }
    }
}

void KIVLogger::capture(const platform::LogMessage& m) const {
    if (CaptureGuard::IgnoreCapture()) return;
    Level level;
    Tags tags;
    switch (m.kind) {
    case platform::LogKind::Error: level = Level::Error, tags = {"ERROR"}; break;
    case platform::LogKind::Assert: level = Level::Error, tags = {"ASSERT"}; break;
    case platform::LogKind::Warning: level = Level::Warning, tags = {"WARNING"}; break;
    case platform::LogKind::Info: level = Level::Log; break;
    // Passed on as an error with its text, since the entry built below carries no exception
    // object.
    case platform::LogKind::Exception: level = Level::Error, tags = {"EXCEPTION"}; break;
    default: throw std::out_of_range("type");
    }
    LogText text(m.text);
    // The entry points at locals, which is enough because dispatch finishes before they go.
    dispatch({level, &text, nullptr, m.context, m.context != nullptr, &tags, true});
}

void KIVLogger::send(Level level, const LogText& message, Context context, bool hasContext, const Tags& tags) {
    // The pointer returned by current() lives to the end of this statement and keeps the logger
    // through the dispatch.
    current()->dispatch({level, &message, nullptr, context, hasContext, &tags, false});
}

void KIVLogger::sendException(std::exception_ptr exception, Context context, bool hasContext, const Tags& tags) {
    // Gives the entry a message to point at; the exception branch of dispatch does not read it.
    static const LogText none(nullptr);
    current()->dispatch({Level::Exception, &none, exception, context, hasContext, &tags, false});
}

#define KIV_FRONT_LEVEL(Name, LevelValue)                                                                              \
    void KIVLogger::Name(const LogText& m) { send(LevelValue, m, nullptr, false, noTags()); }                          \
    void KIVLogger::Name(const LogText& m, Context c) { send(LevelValue, m, c, true, noTags()); }                      \
    void KIVLogger::Name(const LogText& m, const Tag& t) { send(LevelValue, m, nullptr, false, Tags{t.text}); }        \
    void KIVLogger::Name(const LogText& m, Context c, const Tag& t) { send(LevelValue, m, c, true, Tags{t.text}); }    \
    void KIVLogger::Name(const LogText& m, const Tags& t) { send(LevelValue, m, nullptr, false, t); }                  \
    void KIVLogger::Name(const LogText& m, Context c, const Tags& t) { send(LevelValue, m, c, true, t); }

// Each use defines six overloads. Log(m, c, t) with a single tag, for example, sends m with
// hasContext true and a list holding just t.text.
KIV_FRONT_LEVEL(Log, Level::Log)
KIV_FRONT_LEVEL(LogWarning, Level::Warning)
KIV_FRONT_LEVEL(LogError, Level::Error)
#undef KIV_FRONT_LEVEL

void KIVLogger::LogException(std::exception_ptr e) { sendException(e, nullptr, false, noTags()); }
void KIVLogger::LogException(std::exception_ptr e, Context c) { sendException(e, c, true, noTags()); }
void KIVLogger::LogException(std::exception_ptr e, const Tag& t) { sendException(e, nullptr, false, Tags{t.text}); }
void KIVLogger::LogException(std::exception_ptr e, Context c, const Tag& t) { sendException(e, c, true, Tags{t.text}); }
void KIVLogger::LogException(std::exception_ptr e, const Tags& t) { sendException(e, nullptr, false, t); }
void KIVLogger::LogException(std::exception_ptr e, Context c, const Tags& t) { sendException(e, c, true, t); }

void KIVLogger::RegisterLogger(const std::shared_ptr<AbstractLogger>& logger) {
    // A null entry would break every later log call, far from the mistake.
    if (!logger) throw std::invalid_argument("Value cannot be null. (Parameter 'logger')");
    auto self = current();
    // Works on a copy and stores it whole; the new back end goes to the end, so it gets an entry
    // after those already registered.
    LoggerList list = self->Loggers();
    // Compared by pointer: two separate loggers of one class both count as new.
    if (std::find(list.begin(), list.end(), logger) != list.end()) {
        platform::Console::logError("Logger already registered");
        return;
    }
    list.push_back(logger);
    self->replace(std::move(list));
}

void KIVLogger::RemoveLogger(const std::shared_ptr<AbstractLogger>& logger) {
    if (!logger) throw std::invalid_argument("Value cannot be null. (Parameter 'logger')");
    auto self = current();
    // Written before the search, so it appears even when the logger turns out not to be
    // registered.
    if (std::dynamic_pointer_cast<DefaultLogger>(logger)) platform::Console::logWarning("Removing default logger");
    LoggerList list = self->Loggers();
    auto it = std::find(list.begin(), list.end(), logger);
    if (it == list.end()) {
        platform::Console::logWarning("Logger not registered");
        return;
    }
    list.erase(it);
    self->replace(std::move(list));
}

} // namespace KivUtils::Common::Logging
