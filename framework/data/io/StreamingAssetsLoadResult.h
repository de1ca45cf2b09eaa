#pragma once
#include <optional>
#include <string>

namespace KivUtils::Data::IO {

struct StreamingAssetsLoadResult {
    bool Success = false;
    std::optional<std::string> FileName; // the temporary file; none on failure
    std::string Error;                   // why it failed, for the caller's message; empty on success
};

} // namespace KivUtils::Data::IO
