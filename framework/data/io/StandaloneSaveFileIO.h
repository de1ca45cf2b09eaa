#pragma once
#include "data/Crypto.h"
#include "data/io/AbstractSaveFileIO.h"

#include <condition_variable>
#include <thread>
#include <vector>

namespace KivUtils::Data::IO {

// The desktop layer: user documents folder + "/" + folderName + "/" + fileName + ".sav",
// written on a worker thread with retries; it reports from that thread.
class StandaloneSaveFileIO : public Common::AbstractSaveFileIO<Crypto> {
public:
    static constexpr int MAX_RETRIES = 5;
    static constexpr int RETRY_DELAY_MS = 200;

    ~StandaloneSaveFileIO() override; // waits for writes still running

    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string className() const override { return "StandaloneSaveFileIO"; }
    std::optional<std::filesystem::path> KeepUnreadableCopy(const std::string& folderName,
                                                            const std::string& fileName) override;

    static std::filesystem::path filePath(const std::string& folderName, const std::string& fileName);

private:
    std::mutex _writesMutex;
    std::vector<std::thread> _writes;
};

} // namespace KivUtils::Data::IO
