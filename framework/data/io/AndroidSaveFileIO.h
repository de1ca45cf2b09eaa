#pragma once
#include "data/Crypto.h"
#include "data/io/AbstractSaveFileIO.h"

namespace KivUtils::Data::IO {

// The save file as persistent data folder + "/" + fileName + ".sav" (the folder is ignored),
// replaced atomically on every write.
class AndroidSaveFileIO : public Common::AbstractSaveFileIO<Crypto> {
public:
    std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) override;
    void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                   bool encrypted) override;
    bool SaveFileExists(const std::string& folderName, const std::string& fileName) override;
    std::string className() const override { return "AndroidSaveFileIO"; }
    std::optional<std::filesystem::path> KeepUnreadableCopy(const std::string& folderName,
                                                            const std::string& fileName) override;

    static std::filesystem::path filePath(const std::string& fileName);
};

} // namespace KivUtils::Data::IO
