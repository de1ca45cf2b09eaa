/*
 * Writes log entries to a timestamped file, each with the time, its tags and the call stack of the
 * code that logged. A subclass supplies the folder and the file limit, and CreateFile must run
 * before Write. CreateFile trims old files and then opens a new one; a failure there or in Write
 * is reported on the console and leaves the writer silent. _WriteLock guards the file handle, and
 * _isUsable tells whether entries are still taken. Dispose, called directly or when the
 * application quits, closes the file.
 */
#include "logging/file/LogFileWriter.h"

#include "core/Log.h"
#include "core/StackTrace.h"
#include "io/Paths.h"
#include "system/Application.h"
#include "system/TextNormalize.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace KivUtils::Common::Logging::File {
namespace fs = std::filesystem;

namespace {

std::string localTime(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buffer[64];
    // strftime returns 0 when the text does not fit, which yields an empty string.
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &parts);
    return std::string(buffer, n);
}

bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The frames of the logging library, of the console path that fed the capture and of the
// stack capture itself say nothing about who logged: the stack starts at the first frame
// past them.
bool isOwnFrame(std::string_view function) {
    constexpr std::string_view logging = "KivUtils::Common::Logging::";
    std::string_view name = platform::StackTrace::qualifiedName(function);
    if (name.starts_with(logging) || name.starts_with("platform::Console::") ||
        name.starts_with("platform::StackTrace::") || name.starts_with("platform::captureStackTrace"))
        return true;
    // Standard-library call helpers (std::function, std::__invoke) around the logger's own
    // console handler.
    return name.starts_with("std::") && (function.find(logging) != std::string_view::npos ||
                                         function.find("platform::LogMessage") != std::string_view::npos);
}

// One frame per line, without a line break after the last.
std::string callStack() {
    std::string text = platform::StackTrace::capture().dropInnermost(isOwnFrame).text();
    // Drops the line break after the last frame; pop_back on an empty string is undefined, hence
    // the check.
    if (!text.empty()) text.pop_back();
    return text;
}

bool matchesGuardPattern(const std::string& name, const std::string& base) {
    // "*" + base + "*.log"
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".log") != 0) return false;
    // The base may stand anywhere before the extension: for "GENERAL", both "GENERAL_01.log" and
    // "OLD_GENERAL.log" match, "GENERAL.txt" does not.
    return std::string_view(name).substr(0, name.size() - 4).find(base) != std::string_view::npos;
}

// Writers come and go on whichever thread first logs after a logger reset, while others may
// be closing on another: their quit subscriptions take turns.
std::mutex& quitSubscriptionMutex() {
    static std::mutex m;
    return m;
}

} // namespace

// Does not call CreateFile: that needs the virtual FolderPath, which cannot reach the subclass
// while this base is still being built.
LogFileWriter::LogFileWriter(std::string baseFileName) : _baseFileName(std::move(baseFileName)) {
    std::lock_guard lock(quitSubscriptionMutex());
    _quitToken = platform::Application::quitting().subscribe([this] { Dispose(); });
}

LogFileWriter::~LogFileWriter() {
    {
        std::lock_guard lock(quitSubscriptionMutex());
        // The quit handler holds a bare this, so it has to be gone before the object is.
        platform::Application::quitting().unsubscribe(_quitToken);
    }
    std::lock_guard lock(_WriteLock);
    if (_writer) std::fclose(_writer);
}

std::string LogFileWriter::GetDefaultLogFolder() { return platform::Paths::persistentDataFolder().string(); }

std::string LogFileWriter::FullFilePath() const {
    std::lock_guard lock(_WriteLock);
    return _fullFilePath;
}

void LogFileWriter::Dispose() {
    std::lock_guard lock(_WriteLock);
    // A second call, such as quitting after an explicit Dispose, finds the flag set and does
    // nothing.
    if (_isDisposed.exchange(true)) return;
    _isUsable = false;
    if (_writer) {
        std::fflush(_writer);
        std::fclose(_writer);
        _writer = nullptr;
    }
}

// Tags {"error", "Net"} with "Failed" give "[ERROR][NET] Failed"; without tags the message stands
// alone.
std::string LogFileWriter::WriteTag(const Tags& tags, const LogText& message) const {
    if (tags.empty()) return message.str();
    std::string line;
    for (auto& tag : tags) line += "[" + platform::TextNormalize::toUpperInvariant(tag) + "]";
    return line + " " + message.str();
}

void LogFileWriter::Write(const Tags& tags, const LogText& message) { Write(WriteTag(tags, message)); }

void LogFileWriter::Write(const std::string& text) {
    if (!_createWasCalled) {
        platform::Console::logError("CreateFile should be called before Write (" + _baseFileName + ")");
        return;
    }
    // A quick exit before the costly stack capture. It is checked again under the lock, since
    // Dispose or a failed write may come in between.
    if (!_isUsable) return;
    // Tag "NET" with "Late" at 14:05:09 starts "[14-05-09][NET] Late", followed by the stack and
    // an empty line.
    std::string entry = "[" + localTime("%H-%M-%S") + "]" + text + "\n" + callStack() + "\n" + "\n";
    std::string failure;
    {
        std::lock_guard lock(_WriteLock);
        if (!_writer || !_isUsable) return;
        // Cleared so that an older error is not reported as the cause.
        errno = 0;
        bool ok = std::fwrite(entry.data(), 1, entry.size(), _writer) == entry.size();
        // The flush stands before "&& ok" so that it runs even after a short write.
        ok = std::fflush(_writer) == 0 && ok;
        if (!ok) {
            failure = errno ? std::strerror(errno) : "the file could not be written";
            // Set before the warning below is sent: when the capture brings that line back, Write
            // returns at once instead of failing and warning again.
            _isUsable = false;
        }
    }
    // Outside the lock: the console line comes back here through the capture.
    if (!failure.empty())
        platform::Console::logWarning("Error during file writing (" + _baseFileName + ") - " + failure + " - " + text);
}

bool LogFileWriter::EnforceFileCountGuard() {
    if (!GuardFileCount()) return true;
    try {
        fs::path folder(FolderPath());
        if (!fs::exists(folder)) return true;
        std::vector<std::pair<fs::file_time_type, fs::path>> files;
        for (auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            if (matchesGuardPattern(entry.path().filename().string(), _baseFileName))
                files.emplace_back(entry.last_write_time(), entry.path());
        }
        int max = MaxFileCount();
        if (static_cast<int>(files.size()) < max) return true;
        // Oldest first, by last write time; equal times are ordered by path.
        std::sort(files.begin(), files.end());
        // Leaves one place for the file about to be created. With a limit of 10, 12 files give 12
        // - 10 + 1 = 3 removals, so 9 stay and the new one makes 10.
        std::size_t excess = files.size() - static_cast<std::size_t>(std::max(max, 0)) + 1;
        for (std::size_t i = 0; i < excess && i < files.size(); ++i) fs::remove(files[i].second);
        return true;
    } catch (const std::exception&) {
        // A folder that cannot be read or a file that cannot be removed makes CreateFile give up.
        return false;
    }
}

bool LogFileWriter::openFile(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) return false;
    std::string stamped = _baseFileName + "_" + localTime("%d-%m-%Y-%H-%M-%S");
    // Tries the plain name, then the suffixes "_1" to "_10"; only a name already taken moves on to
    // the next, other errors end the attempt.
    for (int n = 0; n <= 10; ++n) {
        std::string name = n == 0 ? stamped : stamped + "_" + std::to_string(n);
        fs::path path = fs::path(folder) / (name + ".log");
        // Exclusive creation: two runs within one second never share a file.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        // On success the stream owns fd, so fclose closes both; on failure fd must be closed by
        // hand.
        std::FILE* file = ::fdopen(fd, "a");
        if (!file) {
            ::close(fd);
            return false;
        }
        std::lock_guard lock(_WriteLock);
        _writer = file;
        _fullFilePath = path.string();
        _isUsable = true;
        return true;
    }
    platform::Console::logWarning("Failed to find available file name (" + _baseFileName + ")");
    return true; // reported; the writer stays unusable
}

void LogFileWriter::CreateFile() {
    // Set first, so that after a failed creation Write returns quietly instead of reporting that
    // CreateFile was not called.
    _createWasCalled = true;
    std::string folder = FolderPath();
    if (isBlank(_baseFileName) || isBlank(folder)) {
        platform::Console::logWarning("BaseFileName or FolderPath is null or empty (" + _baseFileName + ")");
        _isUsable = false;
        return;
    }
    // Must come before openFile, because the guard counts the existing files and frees a place for
    // the new one.
    if (!EnforceFileCountGuard()) {
        _isUsable = false;
        platform::Console::logWarning("Failed to enforce file count guard, will not log to file (" + _baseFileName +
                                      ")");
        return;
    }
    if (!openFile(folder)) {
        _isUsable = false;
        platform::Console::logWarning("Error during file creation (" + _baseFileName + ")");
    }
}

} // namespace KivUtils::Common::Logging::File
