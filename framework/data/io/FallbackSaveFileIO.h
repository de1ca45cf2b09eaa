#pragma once
#include "data/Crypto.h"
#include "data/io/AbstractSaveFileIO.h"

namespace KivUtils::Data::IO {

// The save file as the preferences entry named fileName (the folder is ignored).
class FallbackSaveFileIO : public Common::AbstractSaveFileIO<Crypto> {
public:
    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string className() const override { return "FallbackSaveFileIO"; }
    // The entry's text goes to persistent data folder + "/" + fileName + ".pref.unreadable"
    // (numbered ".1", ".2", ... beside earlier copies, which are never replaced).
    std::optional<std::filesystem::path> KeepUnreadableCopy(const std::string& folderName,
                                                            const std::string& fileName) override;
};

} // namespace KivUtils::Data::IO
