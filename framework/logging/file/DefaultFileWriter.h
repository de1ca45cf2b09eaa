#pragma once
#include "logging/file/LogFileWriter.h"

namespace KivUtils::Common::Logging::File {

// Receives every entry: "GENERAL_<dd-MM-yyyy-HH-mm-ss>.log" in the persistent data folder,
// the ten newest kept.
class DefaultFileWriter : public LogFileWriter {
public:
    static constexpr const char* BASE_FILE_NAME = "GENERAL";
    static constexpr int MAX_FILE_COUNT = 10;

    DefaultFileWriter();

    std::optional<Tags> HandledTags() const override { return std::nullopt; }
    bool GuardFileCount() const override { return true; }
    int MaxFileCount() const override { return MAX_FILE_COUNT; }
    std::string FolderPath() const override { return _folder; }

private:
    std::string _folder;
};

} // namespace KivUtils::Common::Logging::File
