/*
 * Copies a local file or an HTTP body into a destination file on a background job while the owner
 * polls. The constructor hands the job a closure that runs fetch, which resolves the source, opens
 * the destination and feeds it through copyLocal or performTransfer. Both write through
 * Destination, which also counts the bytes. The outcome goes into a shared Progress, whose plain
 * fields are read only after done() has returned true.
 */
#include "io/FileRequest.h"

#include "io/ConfinedPath.h"
#include "io/Paths.h"
#include "io/internal/Ascii.h"
#include "io/internal/Transfer.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace fs = std::filesystem;

struct FileRequest::Progress {
    std::atomic<std::uint64_t> bytes{0};
    bool ok = false;   // written by the worker before it reports done
    std::string error; // likewise
};

namespace {

using Clock = std::chrono::steady_clock;

std::string errnoText() {
    return std::strerror(errno);
}

// Turns %XX into the byte it names, so "%20" gives 2 * 16 + 0 = 32, a space. A percent sign
// without two hex digits after it is kept as it stands.
std::string percentDecoded(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A local source as a checked path inside the streaming-assets folder.
Result<fs::path> localSource(std::string_view source) {
    auto root = Paths::streamingAssetsFolder();
    std::string name(source);
    if (internal::startsWithIgnoringCase(source, "file://")) {
        auto rest = source.substr(7);
        // Drops nine characters, the host name alone, so the slash stays and the rest is still an
        // absolute path.
        if (internal::startsWithIgnoringCase(rest, "localhost/")) rest.remove_prefix(9);
        if (!rest.starts_with('/')) return Failure{"Unsupported file URL: " + std::string(source)};
        // Decoded before the checks below, so that an escaped slash or ".." is judged in its real
        // form.
        name = percentDecoded(rest);
    }
    if (fs::path(name).is_absolute()) {
        std::error_code ec;
        fs::path given = fs::path(name).lexically_normal();
        fs::path relative;
        // The folder is tried as configured and with its links resolved, because an absolute
        // source may use either spelling. A relative form that starts with ".." lies outside that
        // base.
        for (const auto& base : {root.lexically_normal(), fs::weakly_canonical(root, ec)}) {
            auto r = given.lexically_relative(base);
            if (!r.empty() && *r.begin() != "..") {
                relative = r;
                break;
            }
        }
        if (relative.empty())
            return Failure{"Refused content path \"" + std::string(source) + "\": it is outside " +
                           root.string()};
        // From here on an absolute source is an ordinary relative name, so confinedPath applies
        // its link check to it as well.
        name = relative.string();
    }
    return confinedPath(root, name);
}

class Destination final : public internal::BodySink {
public:
    Destination(const fs::path& path, std::atomic<std::uint64_t>& bytes) : _path(path), _bytes(bytes) {
        _fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (_fd < 0) _error = "Could not create " + path.string() + ": " + errnoText();
    }
    ~Destination() override {
        if (_fd >= 0) ::close(_fd);
    }
    bool isOpen() const { return _fd >= 0; }

    bool write(const char* data, std::size_t size) override {
        // A write may take only part of the data, so the loop goes on with the rest. Each part is
        // counted as it lands, which keeps the progress figure moving.
        while (size > 0) {
            ssize_t n = ::write(_fd, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                _error = "Could not write " + _path.string() + ": " + errnoText();
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
            _bytes.fetch_add(static_cast<std::uint64_t>(n), std::memory_order_relaxed);
        }
        return true;
    }
    std::string error() const override { return _error; }

    bool close() {
        // The descriptor is given up before closing, so neither the destructor nor a second call
        // closes a number that may already belong to another file.
        int fd = std::exchange(_fd, -1);
        if (fd >= 0 && ::close(fd) != 0) {
            _error = "Could not close " + _path.string() + ": " + errnoText();
            return false;
        }
        return true;
    }

private:
    fs::path _path;
    std::atomic<std::uint64_t>& _bytes;
    int _fd = -1;
    std::string _error;
};

Result<void> copyLocal(const fs::path& from, Destination& to, Clock::time_point deadline,
                       std::chrono::milliseconds timeout, const internal::TransferControl& control) {
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure{"Could not open " + from.string() + ": " + errnoText()};
    // Closes the descriptor on each return below. It points at the local fd, so it must be
    // declared after it.
    std::unique_ptr<int, void (*)(int*)> closer(&fd, [](int* f) { ::close(*f); });
    std::vector<char> buffer(1 << 20);
    for (;;) {
        // Checked once per chunk of up to 1 MiB, so a read in progress is finished first. A
        // timeout of zero or less sets no limit here.
        if (control.cancelled()) return Failure{"Request aborted"};
        if (timeout.count() > 0 && Clock::now() > deadline)
            return Failure{"Request timed out after " + std::to_string(timeout.count()) + " ms"};
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure{"Could not read " + from.string() + ": " + errnoText()};
        }
        if (n == 0) return {};
        if (!to.write(buffer.data(), static_cast<std::size_t>(n))) return Failure{to.error()};
    }
}

Result<void> fetch(const std::string& source, const fs::path& destination, std::chrono::milliseconds timeout,
                   const fs::path& authority, std::atomic<std::uint64_t>& bytes,
                   internal::TransferControl& control) {
    auto deadline = Clock::now() + timeout;
    bool remote = internal::startsWithIgnoringCase(source, "http://") ||
                  internal::startsWithIgnoringCase(source, "https://");
    Result<fs::path> local = remote ? Result<fs::path>(fs::path()) : localSource(source);
    // A refused source returns before the destination is opened, so an existing file there is not
    // truncated.
    if (!local) return Failure{local.error()};

    Destination out(destination, bytes);
    if (!out.isOpen()) return Failure{out.error()};
    Result<void> copied;
    if (remote) {
        HttpRequestOptions request;
        request.url = source;
        request.timeout = timeout;
        request.trustedAuthorityFile = authority;
        auto response = internal::performTransfer(request, control, &out);
        if (!response.succeeded()) copied = Failure{response.error};
    } else {
        copied = copyLocal(*local, out, deadline, timeout, control);
    }
    // Closing can reveal a late write error, so it counts as a failed copy. An earlier error is
    // kept, being nearer the cause.
    if (!out.close() && copied) copied = Failure{out.error()};
    if (!copied) {
        std::error_code ec;
        fs::remove(destination, ec);
    }
    return copied;
}

} // namespace

FileRequest::FileRequest(std::string source, fs::path destination, std::chrono::milliseconds timeout,
                         fs::path trustedAuthorityFile)
    : _destination(std::move(destination)), _progress(std::make_shared<Progress>()) {
    // The closure holds copies and its own share of the progress, not this, so the worker touches
    // no member of the request.
    _job = std::make_unique<internal::BackgroundJob>(
        [progress = _progress, source = std::move(source), destination = _destination, timeout,
         authority = std::move(trustedAuthorityFile)](internal::TransferControl& control) {
            auto result = fetch(source, destination, timeout, authority, progress->bytes, control);
            progress->error = result.error();
            progress->ok = result.ok();
        });
}

FileRequest::~FileRequest() {
    _job.reset();
}

namespace {
std::atomic<bool> waitForCopies{false};
}

void FileRequest::waitInPlace(bool on) { waitForCopies = on; }

// succeeded() and error() go through here too, so with waiting on, any of the three can block.
// bytesWritten() does not.
bool FileRequest::done() const {
    if (waitForCopies) _job->wait();
    return _job->done();
}
bool FileRequest::succeeded() const {
    return done() && _progress->ok;
}
std::string FileRequest::error() const {
    return done() ? _progress->error : std::string();
}
std::uint64_t FileRequest::bytesWritten() const {
    return _progress->bytes.load(std::memory_order_relaxed);
}
void FileRequest::cancel() {
    _job->cancel();
}

} // namespace platform
