/*
 * Keeps each save as one text file and does the slow disk writing off the calling thread. A write
 * prepares its folder and its text on the caller's thread, then hands both to a new worker that
 * retries and reports the outcome once. Reads run directly on the caller's thread and throw on
 * failure.
 */
#include "data/io/StandaloneSaveFileIO.h"

#include "core/Log.h"
#include "io/Files.h"
#include "io/Paths.h"

#include <chrono>
#include <fstream>

namespace KivUtils::Data::IO {
namespace fs = std::filesystem;

StandaloneSaveFileIO::~StandaloneSaveFileIO() {
    std::vector<std::thread> writes;
    {
        std::lock_guard lock(_writesMutex);
        writes.swap(_writes);
    }
    // Each handle has to be joined before the vector goes, because destroying a joinable
    // std::thread ends the program. The workers also use this object through their captured
    // pointer.
    for (auto& t : writes) t.join();
}

fs::path StandaloneSaveFileIO::filePath(const std::string& folderName, const std::string& fileName) {
    return platform::Paths::documentsFolder() / folderName / (fileName + ".sav");
}

std::string StandaloneSaveFileIO::ReadFile(const std::string& folderName, const std::string& fileName,
                                           bool encrypted) {
    auto text = platform::readTextFile(filePath(folderName, fileName));
    if (!text) throw std::runtime_error(text.error());
    return plainText(text.value(), encrypted, "Cpuld not parse data");
}

void StandaloneSaveFileIO::WriteFile(const std::string& folderName, const std::string& fileName,
                                     const std::string& data, bool encrypted) {
    fs::path path = filePath(folderName, fileName);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Without a folder no worker starts, so this failure is reported on the caller's thread,
    // before WriteFile returns.
    if (ec || !fs::is_directory(path.parent_path())) {
        report(false);
        return;
    }
    std::string stored = encrypted ? crypto.Encrypt(data) : data;
    std::lock_guard lock(_writesMutex);
    // The path and the finished text are captured by value, since the caller's strings may be gone
    // when the worker runs.
    _writes.emplace_back([this, path, stored] {
        platform::Console::log("Writing to " + path.string());
        // One first try plus MAX_RETRIES more: with 5 retries and 200 ms pauses, six tries and one
        // second of waiting before failure is reported.
        for (int attempt = 0; attempt <= MAX_RETRIES; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(RETRY_DELAY_MS));
            if (platform::writeFileAtomically(path, stored).ok()) {
                report(true);
                return;
            }
        }
        report(false);
    });
}

bool StandaloneSaveFileIO::SaveFileExists(const std::string& folderName, const std::string& fileName) {
    std::error_code ec;
    // With the error code overload, a failed file query reads as false instead of throwing.
    return fs::is_regular_file(filePath(folderName, fileName), ec);
}

std::optional<fs::path> StandaloneSaveFileIO::KeepUnreadableCopy(const std::string& folderName,
                                                                 const std::string& fileName) {
    return copyAside(filePath(folderName, fileName));
}

} // namespace KivUtils::Data::IO
