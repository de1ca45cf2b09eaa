/*
 * Routes each log entry to file writers. The warning, error and exception calls put their level in
 * front of the tags and end in the two-argument Log, which picks the writers entered for those
 * tags, adds the default writer and hands each the entry. Lock guards the tag map only: writers
 * are gathered under it and called after it is released.
 */
#include "logging/file/FileLogger.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace KivUtils::Common::Logging::File {
namespace {

std::string typeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // A failed demangling falls back to the raw type name. The buffer comes from malloc, so it is
    // freed below; freeing null does nothing.
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

// The exception's type and message (C++ exceptions carry no stack of their own).
std::string fullText(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        // typeid on the reference gives the thrown type, so a std::runtime_error holding "disk
        // full" reads "std::runtime_error: disk full".
        return typeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

FileLogger::FileLogger() : _defaultFileWriter(std::make_shared<DefaultFileWriter>()) {}

FileLogger::~FileLogger() = default;

// Puts the tag first and keeps the rest in order: {"NET"} with "ERROR" becomes {"ERROR", "NET"}. A
// tag already present leaves the list as it is.
Tags FileLogger::AddTag(const Tags& existingTags, const std::string& tag) {
    if (existingTags.empty()) return Tags{tag};
    bool blank = std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isspace(c); });
    if (blank || std::find(existingTags.begin(), existingTags.end(), tag) != existingTags.end()) return existingTags;
    Tags result;
    result.reserve(existingTags.size() + 1);
    result.push_back(tag);
    result.insert(result.end(), existingTags.begin(), existingTags.end());
    return result;
}

void FileLogger::LogError(const Tags& tags, const LogText& message) { Log(AddTag(tags, "ERROR"), message); }
void FileLogger::LogError(const Tags& tags, const LogText& message, Context) { LogError(tags, message); }
void FileLogger::LogWarning(const Tags& tags, const LogText& message) { Log(AddTag(tags, "WARNING"), message); }
void FileLogger::LogWarning(const Tags& tags, const LogText& message, Context) { LogWarning(tags, message); }
void FileLogger::LogException(const Tags& tags, std::exception_ptr exception) {
    // std::rethrow_exception needs a non-null pointer, so an empty one ends here without an entry.
    if (!exception) return;
    Log(AddTag(tags, "EXCEPTION"), LogText(fullText(exception)));
}
void FileLogger::LogException(const Tags& tags, std::exception_ptr exception, Context) {
    LogException(tags, exception);
}
void FileLogger::Log(const Tags& tags, const LogText& message, Context) { Log(tags, message); }

void FileLogger::Log(const Tags& tags, const LogText& message) {
    std::vector<std::shared_ptr<LogFileWriter>> writers;
    {
        std::lock_guard lock(Lock);
        for (auto& tag : tags) {
            // The lookup is exact, letter case included; a writer found under two of the entry's
            // tags still gets it once.
            auto it = WritersByTags.find(tag);
            if (it == WritersByTags.end()) continue;
            for (auto& w : it->second)
                if (std::find(writers.begin(), writers.end(), w) == writers.end()) writers.push_back(w);
        }
    }
    if (_defaultFileWriter && std::find(writers.begin(), writers.end(), _defaultFileWriter) == writers.end())
        writers.push_back(_defaultFileWriter);
    // The copied pointers keep a writer alive here even if another thread removes it meanwhile.
    for (auto& w : writers) w->Write(tags, message);
}

// Empties the map under Lock, then closes each writer once, even one entered under several tags.
// The default writer stays in place but closed, so later entries reach it and are dropped.
void FileLogger::Dispose() {
    std::vector<std::shared_ptr<LogFileWriter>> all;
    {
        std::lock_guard lock(Lock);
        for (auto& [tag, set] : WritersByTags)
            for (auto& w : set)
                if (std::find(all.begin(), all.end(), w) == all.end()) all.push_back(w);
        WritersByTags.clear();
    }
    for (auto& w : all) w->Dispose();
    if (_defaultFileWriter) _defaultFileWriter->Dispose();
}

std::vector<std::shared_ptr<LogFileWriter>> FileLogger::writersFor(const std::string& tag) const {
    std::lock_guard lock(Lock);
    auto it = WritersByTags.find(tag);
    return it == WritersByTags.end() ? std::vector<std::shared_ptr<LogFileWriter>>{} : it->second;
}

// Takes no lock itself: enter calls it with Lock held.
bool FileLogger::holdsWriterOf(bool (*isT)(const LogFileWriter&)) const {
    for (auto& [tag, set] : WritersByTags)
        for (auto& w : set)
            if (isT(*w)) return true;
    return false;
}

void FileLogger::add(const std::shared_ptr<LogFileWriter>& writer, const Tags& tags) {
    for (auto& tag : tags) {
        auto& set = WritersByTags[tag];
        if (std::find(set.begin(), set.end(), writer) == set.end()) set.push_back(writer);
    }
}

} // namespace KivUtils::Common::Logging::File
