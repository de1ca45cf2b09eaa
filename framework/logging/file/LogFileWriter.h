#pragma once
// One log file per run, named after the moment it was opened, in a folder that keeps only
// the newest files of its kind. Writes may come from any thread; each entry is one
// uninterrupted, flushed write.

#include "core/Event.h"
#include "logging/LogTypes.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

namespace KivUtils::Common::Logging::File {

class LogFileWriter {
public:
    explicit LogFileWriter(std::string baseFileName);
    virtual ~LogFileWriter();
    LogFileWriter(const LogFileWriter&) = delete;
    LogFileWriter& operator=(const LogFileWriter&) = delete;

    // Flushes and closes the file, once.
    virtual void Dispose();
    // The tags this writer takes besides the default writer; none: it cannot be registered.
    virtual std::optional<Tags> HandledTags() const = 0;
    virtual bool GuardFileCount() const = 0;
    virtual int MaxFileCount() const = 0;
    virtual std::string FolderPath() const = 0;
    virtual void Write(const Tags& tags, const LogText& message);
    // "[A][B] message" with the tags in upper case (every letter, whatever the locale).
    virtual std::string WriteTag(const Tags& tags, const LogText& message) const;

    void Write(const std::string& text);

    const std::string& BaseFileName() const { return _baseFileName; }
    bool IsUsable() const { return _isUsable.load(); }
    bool CreateWasCalled() const { return _createWasCalled.load(); }
    bool IsDisposed() const { return _isDisposed.load(); }
    // The file in use; empty until one is open.
    std::string FullFilePath() const;

protected:
    // Derived writers call this from their constructor, once their folder is known.
    void CreateFile();
    static std::string GetDefaultLogFolder();

private:
    bool EnforceFileCountGuard();
    bool openFile(const std::string& folder);

    std::string _baseFileName;
    std::atomic<bool> _isUsable{false};
    std::atomic<bool> _createWasCalled{false};
    std::atomic<bool> _isDisposed{false};
    mutable std::mutex _WriteLock;
    std::FILE* _writer = nullptr;
    std::string _fullFilePath;
    platform::EventToken _quitToken = 0;
};

} // namespace KivUtils::Common::Logging::File
