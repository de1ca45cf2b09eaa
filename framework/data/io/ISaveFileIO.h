#pragma once
// A storage layer of save files.

#include "core/Event.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace KivUtils::Data::IO::Common {

class ISaveFileIO {
public:
    virtual ~ISaveFileIO() = default;

    // Each write reports once, with whether it worked.
    virtual platform::EventToken subscribeFileWriteCompelte(std::function<void(bool success)> handler) = 0;
    virtual void unsubscribeFileWriteCompelte(platform::EventToken token) = 0;
    // The stored text in plain form; throws when it cannot be read, decrypted or parsed.
    virtual std::string ReadFile(const std::string& folderName, const std::string& fileName, bool encrypted) = 0;
    virtual void WriteFile(const std::string& folderName, const std::string& fileName, const std::string& data,
                           bool encrypted) = 0;
    virtual bool SaveFileExists(const std::string& folderName, const std::string& fileName) = 0;

    // The layer's class name, for messages.
    virtual std::string className() const = 0;
    // Before an unreadable stored copy is replaced: keeps it aside so that it can still be
    // recovered (say, with the right key), never in place of an earlier copy. Returns where
    // it went, or none.
    virtual std::optional<std::filesystem::path> KeepUnreadableCopy(const std::string& folderName,
                                                                    const std::string& fileName) = 0;
};

} // namespace KivUtils::Data::IO::Common
