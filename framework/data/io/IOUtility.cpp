/*
 * Manages temporary files in the persistent data folder and measures free space there. Bytes to be
 * written are wrapped as a stream and join the stream path, which checks the space, picks a name,
 * creates the file exclusively, then copies and syncs it. Packaged assets are fetched into a file
 * named the same way. The shared name prefix is what CleanTempFiles later goes by, so the naming
 * and isTempName have to change together.
 */
#include "data/io/IOUtility.h"

#include "core/Log.h"
#include "core/StaticResets.h"
#include "data/api/CertHandlerManager.h"
#include "io/FileRequest.h"
#include "io/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace KivUtils::Data::IO {
namespace fs = std::filesystem;

namespace {

// Holds the replacement set by setSpaceQuery; while it is empty, GetAvailableSpace asks the file
// system.
std::function<std::int64_t(const std::string&)>& spaceQuery() {
    static std::function<std::int64_t(const std::string&)> query;
    return query;
}

std::int64_t fileSystemSpace(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) {
        platform::Console::logError(std::string("StatFs failed: ") + std::strerror(errno));
        return IOUtility::UNKNOWN_SPACE;
    }
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // give 4096000 bytes.
    auto blockSize = static_cast<std::int64_t>(info.f_frsize);
    auto available = static_cast<std::int64_t>(info.f_bavail);
    auto count = static_cast<std::int64_t>(info.f_blocks);
    // A full file system has 0 available blocks and gives 0, which is a known answer. A total of 0
    // blocks means that no size is reported, which gives UNKNOWN_SPACE.
    if (blockSize > 0 && available >= 0 && count > 0) return blockSize * available;
    return IOUtility::UNKNOWN_SPACE;
}

// A read-only stream over bytes.
class ByteBuffer : public std::streambuf {
public:
    explicit ByteBuffer(std::span<const std::uint8_t> data) {
        // setg takes only non-const pointers; nothing in this class writes through them. The bytes
        // are not copied, so they have to outlive the buffer.
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data.data()));
        setg(begin, begin, begin + data.size());
    }

protected:
    // Without this override tellg would return -1 and the stream would pass for one that cannot
    // seek. Of 10 bytes, -3 from the end gives 7; position 10, the end itself, is allowed and 11
    // is refused.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        off_type base = dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? gptr() - eback() : egptr() - eback();
        off_type target = base + off;
        if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }
};

// The prefix is 7 characters long, so the dot may follow it directly: "kiv_tmp.png" and
// "kiv_tmp0+.png" match, "kiv_tmp" does not.
bool isTempName(const std::string& name) {
    // "kiv_tmp*.*"
    return name.rfind("kiv_tmp", 0) == 0 && name.find('.', 7) != std::string::npos;
}

} // namespace

void IOUtility::setSpaceQuery(std::function<std::int64_t(const std::string&)> query) {
    // The registered reset empties the slot, which returns GetAvailableSpace to the real file
    // system.
    platform::StaticResets::add(&spaceQuery(), [] { spaceQuery() = nullptr; });
    spaceQuery() = std::move(query);
}

std::string IOUtility::GetTempFolder() {
    fs::path folder = platform::Paths::persistentDataFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder.string() + "/";
}

// Returns a free name without creating the file. An existing "kiv_tmp.<ext>" is deleted and its
// name given out again, so a path from an earlier call is good only until the next call with the
// same extension. Numbered names such as "kiv_tmp0+.png" come into play only when the deletion
// fails.
std::optional<std::string> IOUtility::GetTempFile(const std::string& extension) {
    std::string ext = extension;
    // Drops leading dots, so ".png" and "png" give the same name; an extension of dots alone
    // becomes empty.
    ext.erase(0, ext.find_first_not_of('.') == std::string::npos ? ext.size() : ext.find_first_not_of('.'));
    std::string folder = GetTempFolder();
    std::string candidate = folder + "kiv_tmp." + ext;
    int n = 0;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a missing target still counts as
    // taken.
    while (fs::exists(fs::symlink_status(candidate, ec))) {
        if (fs::remove(candidate, ec) && !ec) return candidate;
        platform::Console::logError("Could not delete old temp....");
        // Reached after the plain name and MAX_ALTERNATIVES numbered ones have all resisted
        // deletion.
        if (n >= MAX_ALTERNATIVES) return std::nullopt;
        candidate = folder + "kiv_tmp" + std::to_string(n++) + "+." + ext;
    }
    return candidate;
}

std::string IOUtility::WriteToTempFile(std::span<const std::uint8_t> data, const std::string& extension) {
    ByteBuffer buffer(data);
    std::istream stream(&buffer);
    return WriteToTempFile(&stream, static_cast<std::int64_t>(data.size()), extension);
}

std::string IOUtility::WriteToTempFile(std::istream* source, std::int64_t sourceLength, const std::string& extension) {
    if (!source) throw std::invalid_argument("Value cannot be null. (Parameter 'source')");
    // A source that cannot seek reports -1; it is copied from where it stands, with its length
    // taken as given. A seekable one is rewound first.
    auto position = source->tellg();
    bool canSeek = position != std::istream::pos_type(-1);
    if (canSeek) {
        if (sourceLength <= 0) {
            source->seekg(0, std::ios_base::end);
            auto end = source->tellg();
            sourceLength = std::max<std::int64_t>(0, static_cast<std::int64_t>(end - position));
        }
        source->seekg(0, std::ios_base::beg);
    }
    std::string folder = GetTempFolder();
    std::int64_t space = GetAvailableSpace(folder);
    // An unknown space or length skips the check, and a full disk then shows up as a write error.
    // Checking before GetTempFile means that a refusal leaves the earlier temporary file in place.
    if (space != UNKNOWN_SPACE && sourceLength > 0 && space < sourceLength) throw IOError(NOT_ENOUGH_SPACE);
    auto file = GetTempFile(extension);
    if (!file) throw IOError(NO_TEMP_FILE);

    // O_EXCL makes the open fail if something took the name since GetTempFile looked, rather than
    // write into it. Mode 0600 limits the file to its owner.
    int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw IOError("Could not create " + *file + ": " + std::strerror(errno));
    std::vector<char> block(COPY_BUFFER_SIZE);
    // Always throws, so nothing after a call to it runs. Callers build the message first, which
    // reads errno before close and remove can change it.
    auto fail = [&](const std::string& what) {
        ::close(fd);
        std::error_code ec;
        fs::remove(*file, ec);
        throw IOError(what);
    };
    while (*source) {
        source->read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last, short read puts the stream in a failed state but still counts its bytes. With
        // blocks of 10, a source of 25 gives 10, 10 and 5, and the 5 are written before the loop
        // ends.
        std::streamsize got = source->gcount();
        const char* at = block.data();
        while (got > 0) {
            // write may take less than asked: if 60 of 100 bytes go out, the next round sends the
            // remaining 40. An interrupted call is simply repeated.
            ssize_t n = ::write(fd, at, static_cast<std::size_t>(got));
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("Could not write " + *file + ": " + std::strerror(errno));
            }
            at += n;
            got -= n;
        }
    }
    if (::fsync(fd) != 0) fail("Could not write " + *file + ": " + std::strerror(errno));
    // Thrown directly, since fail would close the descriptor a second time.
    if (::close(fd) != 0) throw IOError("Could not write " + *file + ": " + std::strerror(errno));
    return *file;
}

std::int64_t IOUtility::GetAvailableSpace(const std::optional<std::string>& path) {
    std::string target = path ? *path : platform::Paths::persistentDataFolder().string();
    if (spaceQuery()) return spaceQuery()(target);
    return fileSystemSpace(target);
}

// The name and the result pointer are taken by value because the routine outlives the call that
// creates it; references could dangle after the first co_await.
platform::Routine IOUtility::GetRawFileFromStreamingAsset(std::string assetName,
                                                          std::shared_ptr<StreamingAssetsLoadResult> result) {
    *result = {};
    // Keeps the asset's extension: "a/b.mp4" is extracted to "kiv_tmp.mp4".
    auto file = GetTempFile(fs::path(assetName).extension().string());
    if (!file) {
        result->Error = NO_TEMP_FILE;
        co_return;
    }
    // A packaged file behind an https address gets the framework's certificate policy.
    auto request = std::make_shared<platform::FileRequest>(
        assetName, *file, std::chrono::seconds(10), API::CertHandlerManager::Instance().TrustedAuthorityFile());
    while (!request->done()) co_await platform::NextFrame{};
    if (request->succeeded()) {
        platform::Console::log("Extracted " + assetName + " to " + *file);
        result->Success = true;
        result->FileName = *file;
    } else {
        result->Error = request->error();
        // Goes by name, so besides a partial download it also removes temporary files left by
        // other calls.
        CleanTempFiles(true);
    }
}

// True means that no removal failed, which includes having nothing to do: cleaning not allowed, or
// no folder.
bool IOUtility::CleanTempFiles(bool canClean) {
    if (!canClean) return true;
    fs::path folder = platform::Paths::persistentDataFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return true;
    bool all = true;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        if (!isTempName(entry.path().filename().string())) continue;
        std::error_code removeError;
        // One file that resists does not stop the sweep; the rest are still tried.
        if (!fs::remove(entry.path(), removeError) || removeError) all = false;
    }
    return all;
}

} // namespace KivUtils::Data::IO
