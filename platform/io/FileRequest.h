#pragma once
// Copies packaged content into a file on a worker thread, polled from the frame loop.
// The source is one of
//   - a name relative to the streaming-assets folder ("logo.mp4", "Movies/intro.mp4");
//   - an absolute path or a file:// URL that lies inside that folder (anything else is
//     refused: names come from content);
//   - an http:// or https:// URL (see Http.h; a status >= 400 is a failure).
// The destination is created or truncated; after a failure it is removed, so a partial file
// never looks complete. Destroying the request cancels it and waits for the worker. Nothing
// is logged here: the caller reports a failure in its own words.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

namespace internal {
class BackgroundJob;
}

class FileRequest {
public:
    FileRequest(std::string source, std::filesystem::path destination, std::chrono::milliseconds timeout,
                std::filesystem::path trustedAuthorityFile = {});
    ~FileRequest();
    FileRequest(const FileRequest&) = delete;
    FileRequest& operator=(const FileRequest&) = delete;

    // Waits for the copy when waitInPlace is on, so that it ends at the first look.
    bool done() const;
    bool succeeded() const; // false until done
    // Why it failed; empty while running and after a success.
    std::string error() const;
    // Grows while the copy runs.
    std::uint64_t bytesWritten() const;
    const std::filesystem::path& destination() const { return _destination; }
    // Ends the copy soon as a failure "Request aborted"; a finished one stays.
    void cancel();

    struct Progress; // shared with the worker

    // Runs at fixed steps turn this on: a copy then finishes on the frame that first asks,
    // however fast the worker is, and the run repeats exactly.
    static void waitInPlace(bool on);

private:
    std::filesystem::path _destination;
    std::shared_ptr<Progress> _progress;
    std::unique_ptr<internal::BackgroundJob> _job;
};

} // namespace platform
