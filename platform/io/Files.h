#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include "io/Bytes.h"
#include "io/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

Result<std::string> readTextFile(const std::filesystem::path& file);
Result<Bytes> readBinaryFile(const std::filesystem::path& file);

// Replaces `file` so that a crash at any moment leaves either the old or the new content:
// the data goes to a temporary file in the same folder, is flushed to the disk, renamed over
// the target, and the folder entry is flushed too. The folder must exist. A replaced file
// keeps its permissions, a new one is readable by the user only. Temporary files
// are named "<file name>.tmp-<...>" (see isAtomicWriteLeftover).
Result<void> writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// Keeps `content` beside earlier copies without ever replacing one: writes it, crash-safe, to
// the first of "<base>", "<base>.1", "<base>.2", ... that does not exist and returns that
// path. When one of them already holds exactly `content`, returns it and writes nothing.
Result<std::filesystem::path> writeNumberedCopy(const std::filesystem::path& base, std::string_view content);

// True for a temporary file that an interrupted writeFileAtomically of `file` left behind.
bool isAtomicWriteLeftover(const std::filesystem::path& candidate, const std::filesystem::path& file);

} // namespace platform
