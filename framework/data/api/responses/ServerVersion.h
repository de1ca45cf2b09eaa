#pragma once
// The server's answer to "which version is current": the version, where to download it and
// how big the download is.

#include "data/api/VersionNumber.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KivUtils::Data::API::Responses {

struct ServerVersion {
    std::optional<VersionNumber> Version; // none when unknown
    std::optional<std::string> URL;
    std::int64_t Size = 0; // bytes

    bool IsValid() const { return Version && URL && Size > 0; }
};

} // namespace KivUtils::Data::API::Responses
