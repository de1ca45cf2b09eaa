#pragma once
#include <optional>
#include <string>

namespace KivUtils::Data::IO {

struct StreamingAssetsLoadResult {
    bool Success = false;
    std::optional<std::string> FileName; // the temporary file; none on failure
};

} // namespace KivUtils::Data::IO
