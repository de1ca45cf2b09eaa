#include "logging/KIVLogger.h"

#include "core/StaticResets.h"
#include "logging/CaptureGuard.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace KivUtils::Common::Logging {

std::atomic<KIVLogger*> KIVLogger::_instance{nullptr};

namespace {
std::mutex& creationMutex() {
    static std::mutex m;
    return m;
}
const Tags& noTags() {
    static const Tags none;
    return none;
}
} // namespace

KIVLogger::KIVLogger() : _loggers(std::make_shared<const LoggerList>()) {}

void KIVLogger::Init() {
    if (_instance.load(std::memory_order_acquire)) return;
    // Logging before start-up may happen on any thread: one of them builds the instance.
    std::lock_guard lock(creationMutex());
    if (_instance.load(std::memory_order_acquire)) return;
    auto* self = new KIVLogger();
    self->_captureId =
        platform::Console::subscribe([self](const platform::LogMessage& message) { self->capture(message); });
    self->_fileLogger = std::make_shared<File::FileLogger>();
    self->replace({std::make_shared<DefaultLogger>(), self->_fileLogger});
    _instance.store(self, std::memory_order_release);
    platform::StaticResets::add(&_instance, [] { reset(); });
}

KIVLogger& KIVLogger::Instance() {
    Init();
    return *_instance.load(std::memory_order_acquire);
}

void KIVLogger::reset() {
    std::lock_guard lock(creationMutex());
    KIVLogger* self = _instance.exchange(nullptr);
    if (!self) return;
    platform::Console::unsubscribe(self->_captureId);
    self->_fileLogger->Dispose();
    delete self;
}

void KIVLogger::replace(LoggerList list) { _loggers.store(std::make_shared<const LoggerList>(std::move(list))); }

void KIVLogger::dispatch(const Entry& e) const {
    auto loggers = _loggers.load();
    for (auto& logger : *loggers) {
        if (!logger->CanHandle(*e.tags, e.isCapture)) continue;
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
    case platform::LogKind::Exception: level = Level::Error, tags = {"EXCEPTION"}; break;
    default: throw std::out_of_range("type");
    }
    LogText text(m.text);
    dispatch({level, &text, nullptr, m.context, m.context != nullptr, &tags, true});
}

void KIVLogger::send(Level level, const LogText& message, Context context, bool hasContext, const Tags& tags) {
    Instance().dispatch({level, &message, nullptr, context, hasContext, &tags, false});
}

void KIVLogger::sendException(std::exception_ptr exception, Context context, bool hasContext, const Tags& tags) {
    static const LogText none(nullptr);
    Instance().dispatch({Level::Exception, &none, exception, context, hasContext, &tags, false});
}

#define KIV_FRONT_LEVEL(Name, LevelValue)                                                                              \
    void KIVLogger::Name(const LogText& m) { send(LevelValue, m, nullptr, false, noTags()); }                          \
    void KIVLogger::Name(const LogText& m, Context c) { send(LevelValue, m, c, true, noTags()); }                      \
    void KIVLogger::Name(const LogText& m, const Tag& t) { send(LevelValue, m, nullptr, false, Tags{t.text}); }        \
    void KIVLogger::Name(const LogText& m, Context c, const Tag& t) { send(LevelValue, m, c, true, Tags{t.text}); }    \
    void KIVLogger::Name(const LogText& m, const Tags& t) { send(LevelValue, m, nullptr, false, t); }                  \
    void KIVLogger::Name(const LogText& m, Context c, const Tags& t) { send(LevelValue, m, c, true, t); }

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
    auto& self = Instance();
    LoggerList list = self.Loggers();
    if (std::find(list.begin(), list.end(), logger) != list.end()) {
        platform::Console::logError("Logger already registered");
        return;
    }
    list.push_back(logger);
    self.replace(std::move(list));
}

void KIVLogger::RemoveLogger(const std::shared_ptr<AbstractLogger>& logger) {
    if (!logger) throw std::invalid_argument("Value cannot be null. (Parameter 'logger')");
    auto& self = Instance();
    if (std::dynamic_pointer_cast<DefaultLogger>(logger)) platform::Console::logWarning("Removing default logger");
    LoggerList list = self.Loggers();
    auto it = std::find(list.begin(), list.end(), logger);
    if (it == list.end()) {
        platform::Console::logWarning("Logger not registered");
        return;
    }
    list.erase(it);
    self.replace(std::move(list));
}

} // namespace KivUtils::Common::Logging
