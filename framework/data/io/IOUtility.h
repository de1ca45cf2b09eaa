#pragma once
// File services in the persistent data folder: temporary files ("kiv_tmp." + extension, or
// "kiv_tmp<n>+." + extension when that one cannot be deleted), free space, extraction of a
// packaged file into a temporary file, and cleanup.

#include "core/Routine.h"
#include "data/io/IOError.h"
#include "data/io/StreamingAssetsLoadResult.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace KivUtils::Data::IO {

class IOUtility {
public:
    static constexpr std::size_t COPY_BUFFER_SIZE = 1048576;
    static constexpr int MAX_ALTERNATIVES = 50;
    static constexpr std::int64_t UNKNOWN_SPACE = INT64_MAX;
    static constexpr const char* NOT_ENOUGH_SPACE = "Not enough space on device!";
    static constexpr const char* NO_TEMP_FILE = "Could not delete old temp file or use new one withing reason!";

    // The persistent data folder followed by "/" (created when missing).
    static std::string GetTempFolder();
    // A free temporary file path, or none after 50 alternatives that could not be freed.
    static std::optional<std::string> GetTempFile(const std::string& extension);
    // Path of the written file; IOError NOT_ENOUGH_SPACE / NO_TEMP_FILE.
    static std::string WriteToTempFile(std::span<const std::uint8_t> data, const std::string& extension);
    // sourceLength 0 or less: unknown (a seekable stream measures itself). A null stream is
    // caller misuse (std::invalid_argument naming "source").
    static std::string WriteToTempFile(std::istream* source, std::int64_t sourceLength, const std::string& extension);
    // Free bytes for the folder (none: the persistent data folder); UNKNOWN_SPACE when the
    // query fails.
    static std::int64_t GetAvailableSpace(const std::optional<std::string>& path = std::nullopt);
    // Copies a packaged file into a temporary file; `result` is filled when the routine ends.
    // A failed copy removes every temporary file.
    static platform::Routine GetRawFileFromStreamingAsset(std::string assetName,
                                                          std::shared_ptr<StreamingAssetsLoadResult> result);
    // True when every temporary file was deleted (or there was nothing to do).
    static bool CleanTempFiles(bool canClean);

    // Tests: replaces the free-space query (null: the file system's).
    static void setSpaceQuery(std::function<std::int64_t(const std::string&)> query);
};

} // namespace KivUtils::Data::IO
