/*
 * Reads whole files, and writes content so that it is flushed to disk before success is reported.
 * writeFileAtomically fills a temporary file in the target's folder, flushes it, renames it over
 * the target and flushes the folder, so a reader sees the old or the new version.
 * writeNumberedCopy replaces nothing: it creates the first free name or settles for an equal copy.
 * Both use Descriptor to close on early returns and writeAll to write in full.
 */
#include "io/Files.h"

#include "io/internal/AtomicWriteHooks.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;
namespace {

std::atomic<internal::BeforeRenameHook> gBeforeRename{nullptr};

std::string errnoText(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    int release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

template <class Buffer> Result<Buffer> readWhole(const fs::path& file) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return Failure{"Could not open " + file.string() + ": " + errnoText(errno)};
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && S_ISDIR(info.st_mode))
        return Failure{"Could not read " + file.string() + ": it is a folder"};
    Buffer data;
    // The size is only a hint for the reservation. Reading goes on to the end of the file, so one
    // that grows or reports size 0 is still read whole.
    if (info.st_size > 0) data.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure{"Could not read " + file.string() + ": " + errnoText(errno)};
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
    }
    return data;
}

// The process id separates processes, the counter separates calls within one, and the random
// number guards against a leftover from an earlier process with the same id. isAtomicWriteLeftover
// relies on the ".tmp-" part.
std::string temporaryName(const fs::path& file) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    return file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
           "-" + std::to_string(rd());
}

Result<void> writeAll(int fd, std::string_view content, const fs::path& where) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure{"Could not write " + where.string() + ": " + errnoText(errno)};
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

} // namespace

namespace internal {
void setBeforeRenameHook(BeforeRenameHook hook) {
    gBeforeRename = hook;
}
} // namespace internal

Result<std::string> readTextFile(const fs::path& file) {
    return readWhole<std::string>(file);
}
Result<Bytes> readBinaryFile(const fs::path& file) {
    return readWhole<Bytes>(file);
}

Result<void> writeFileAtomically(const fs::path& file, std::string_view content) {
    auto folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Same folder as the target, because rename cannot move a file between file systems.
    auto temporary = folder / temporaryName(file);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) return Failure{"Could not create " + temporary.string() + ": " + errnoText(errno)};

    // The message is passed in ready-made, so errno is read before unlink can change it.
    auto fail = [&](std::string error) -> Result<void> {
        ::unlink(temporary.c_str());
        return Failure{std::move(error)};
    };
    // A replaced file keeps its permissions; a new one is private to the user.
    struct stat existing {};
    // When stat fails, as it does for a new file, the 0600 from the creation stands.
    if (::stat(file.c_str(), &existing) == 0 && ::fchmod(fd.get(), existing.st_mode & 07777) != 0)
        return fail("Could not set the permissions of " + temporary.string() + ": " + errnoText(errno));
    if (auto written = writeAll(fd.get(), content, temporary); !written) return fail(written.error());
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(fd.get()) != 0)
        return fail("Could not flush " + temporary.string() + ": " + errnoText(errno));
    // release() comes first, so the destructor does not close the same number again, even if this
    // close fails.
    if (::close(fd.release()) != 0)
        return fail("Could not close " + temporary.string() + ": " + errnoText(errno));

    if (auto hook = gBeforeRename.load()) hook(temporary);

    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail("Could not replace " + file.string() + ": " + errnoText(errno));
    // The rename is durable only once the folder entry itself reaches the disk.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new content is already in place at this point, so a failure here means only that its
    // durability is not known.
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        return Failure{"Could not flush the folder " + folder.string() + ": " + errnoText(errno)};
    return {};
}

// Tries base, then base.1, base.2 and so on. If save.txt holds other text and save.txt.1 is free,
// the copy becomes save.txt.1.
Result<fs::path> writeNumberedCopy(const fs::path& base, std::string_view content) {
    constexpr int MAX_COPIES = 10000; // a bound, not a plan
    auto folder = base.parent_path().empty() ? fs::path(".") : base.parent_path();
    for (int n = 0; n < MAX_COPIES; ++n) {
        fs::path candidate = base;
        if (n > 0) candidate += "." + std::to_string(n);
        // Exclusive creation: an existing copy, even one made a moment ago, is never touched.
        Descriptor fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno != EEXIST)
                return Failure{"Could not create " + candidate.string() + ": " + errnoText(errno)};
            // An equal copy is returned as the result, so repeating a call adds no file. One that
            // differs or cannot be read moves the search to the next number.
            if (auto existing = readTextFile(candidate); existing && existing.value() == content)
                return candidate;
            continue;
        }
        auto written = writeAll(fd.get(), content, candidate);
        if (written && ::fsync(fd.get()) != 0)
            written = Failure{"Could not flush " + candidate.string() + ": " + errnoText(errno)};
        if (written && ::close(fd.release()) != 0)
            written = Failure{"Could not close " + candidate.string() + ": " + errnoText(errno)};
        if (!written) {
            ::unlink(candidate.c_str());
            return Failure{written.error()};
        }
        Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0 || ::fsync(dir.get()) != 0)
            return Failure{"Could not flush the folder " + folder.string() + ": " + errnoText(errno)};
        return candidate;
    }
    return Failure{"Too many copies of " + base.string()};
}

// Compares the paths as written, without looking at the disk, so both must spell the folder alike.
bool isAtomicWriteLeftover(const fs::path& candidate, const fs::path& file) {
    auto prefix = file.filename().string() + ".tmp-";
    return candidate.parent_path() == file.parent_path() && candidate.filename().string().starts_with(prefix);
}

} // namespace platform
