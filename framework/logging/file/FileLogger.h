/*
 * Holds the tag-to-writers map and the templates that change it. Both RegisterWriter forms go
 * through enter, which checks the type, builds the writer, asks it for its tags and files it under
 * each; RemoveWriter takes it out again. The map is read and changed with Lock held, while the
 * default writer lives outside it and is made by the constructor.
 */
#pragma once
// The file back end: every entry goes to the default writer, and to the writers registered
// for any of its tags.

#include "core/Log.h"
#include "logging/UnfilteredLogger.h"
#include "logging/file/DefaultFileWriter.h"

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace KivUtils::Common::Logging::File {

class FileLogger : public UnfilteredLogger {
public:
    KIV_LOGGER_USING_BASE(UnfilteredLogger);

    FileLogger();
    ~FileLogger() override;

    // False when a writer of type T is already entered, when the new writer has no tag list, or
    // when T is DefaultFileWriter.
    template <class T> bool RegisterWriter() {
        return enter<T>([] { return std::make_shared<T>(); });
    }
    // The writer made by constructor(param); an absent param is refused.
    template <class T, class P, class F> bool RegisterWriter(P param, F constructor) {
        if (isAbsent(param)) return false;
        // Runs after the duplicate check, so a refused type never has its writer built. Moving
        // param is fine because enter calls this at most once.
        return enter<T>([&] { return std::shared_ptr<T>(constructor(std::move(param))); });
    }
    template <class T> bool RemoveWriter();

    void LogError(const Tags& tags, const LogText& message) override;
    void LogError(const Tags& tags, const LogText& message, Context context) override;
    void LogException(const Tags& tags, std::exception_ptr exception) override;
    void LogException(const Tags& tags, std::exception_ptr exception, Context context) override;
    void LogWarning(const Tags& tags, const LogText& message) override;
    void LogWarning(const Tags& tags, const LogText& message, Context context) override;
    void Log(const Tags& tags, const LogText& message) override;
    void Log(const Tags& tags, const LogText& message, Context context) override;
    void Dispose() override;

    static Tags AddTag(const Tags& existingTags, const std::string& tag);

    const std::shared_ptr<DefaultFileWriter>& defaultFileWriter() const { return _defaultFileWriter; }
    // The writers entered for a tag, in the order they were entered.
    std::vector<std::shared_ptr<LogFileWriter>> writersFor(const std::string& tag) const;

private:
    // Anything comparable with nullptr is absent when null, an optional when empty. Other types
    // count as present, so an int 0 goes through.
    template <class P> static bool isAbsent(const P& p) {
        if constexpr (requires { p == nullptr; }) return p == nullptr;
        else if constexpr (requires { p.has_value(); }) return !p.has_value();
        else return false;
    }
    template <class T, class Make> bool enter(Make make);
    bool holdsWriterOf(bool (*isT)(const LogFileWriter&)) const;
    void add(const std::shared_ptr<LogFileWriter>& writer, const Tags& tags);

    // Recursive: a console message written under it comes back through the capture into Log.
    mutable std::recursive_mutex Lock;
    // One writer may stand under several tags but only once under each; a tag without writers has
    // no key.
    std::map<std::string, std::vector<std::shared_ptr<LogFileWriter>>> WritersByTags;
    std::shared_ptr<DefaultFileWriter> _defaultFileWriter;
};

template <class T, class Make> bool FileLogger::enter(Make make) {
    static_assert(std::is_base_of_v<LogFileWriter, T>, "a file writer derives from LogFileWriter");
    std::lock_guard lock(Lock);
    if constexpr (std::is_same_v<T, DefaultFileWriter>) {
        platform::Console::logError("DefaultFileWriter cannot be registered");
        return false;
    } else {
        // dynamic_cast also matches derived types: with a derived writer entered, its base type is
        // refused, while the reverse order is accepted.
        if (holdsWriterOf([](const LogFileWriter& w) { return dynamic_cast<const T*>(&w) != nullptr; })) return false;
        std::shared_ptr<LogFileWriter> writer = make();
        if (!writer) return false;
        auto tags = writer->HandledTags();
        // No value means "every entry", which is the default writer's role; a registered writer is
        // found by its tags only.
        if (!tags) {
            platform::Console::logWarning("Custom file writers must have non null HandledTags");
            return false;
        }
        add(writer, *tags);
        return true;
    }
}

// Takes the writer out of the map without calling Dispose; its destructor closes the file once the
// last reference is gone.
template <class T> bool FileLogger::RemoveWriter() {
    if constexpr (std::is_same_v<T, DefaultFileWriter>) {
        return false;
    } else {
        std::lock_guard lock(Lock);
        bool removed = false;
        for (auto it = WritersByTags.begin(); it != WritersByTags.end();) {
            auto& set = it->second;
            for (auto w = set.begin(); w != set.end(); ++w) {
                if (dynamic_cast<T*>(w->get())) {
                    set.erase(w);
                    removed = true;
                    // The erase invalidates w, so the inner loop must stop here.
                    break;
                }
            }
            // Both branches give a valid next iterator, and a tag left empty loses its key.
            it = set.empty() ? WritersByTags.erase(it) : std::next(it);
        }
        return removed;
    }
}

} // namespace KivUtils::Common::Logging::File
