#pragma once
#include "data/api/responses/ServerVersion.h"

namespace platform {
class Json;
}

namespace KivUtils::Data::API::Responses {

// Reads a ServerVersion from a JSON object with the members "Version", "URL" and "Size"
// (exactly this letter case). "Version" empty, "UNKNOWN" or not a version number reads as
// none; "Size" missing reads as 0. A node that is not an object, or members of the wrong
// kind, are malformed (std::runtime_error).
class ServerVersionConverter {
public:
    static ServerVersion Read(const platform::Json& node);
};

} // namespace KivUtils::Data::API::Responses
