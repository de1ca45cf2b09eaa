#pragma once
// GET requests to the maker's server API (ServerConfig's API base address, HTTPS), each run
// as a frame routine on a hidden host that polls the transfer once per frame and hands the
// typed answer, in its envelope, to a callback on the main thread.

#include "core/Routine.h"
#include "data/api/APIResponse.h"
#include "data/api/responses/ServerVersion.h"

#include <cstddef>
#include <functional>
#include <string>

namespace KivUtils::Data::API {

class APIClient {
public:
    static constexpr const char* VERSION_METHOD = "Products/Version/";
    static constexpr const char* VERSION_CHECK_HOST = "API_VERSION_CHECK";
    // Larger answers fail as a transfer error rather than fill memory.
    static constexpr std::size_t MAX_BODY_BYTES = 1u << 20;
    // How much of a failed answer's body the console shows.
    static constexpr std::size_t LOGGED_BODY_CHARS = 2000;

    using VersionCallback = std::function<void(APIResponse<Responses::ServerVersion>::Ptr)>;

    static APIClient& Instance();

    // Asks which version of the package is current. `timeout` is in seconds. The callback
    // gets the answer, or an ERROR envelope for a failed transfer (an unset API address
    // included); a body that is not a valid envelope raises an error out of the routine and
    // the callback is not called.
    void GetAppVersion(const std::string& packageName, VersionCallback callback, float timeout);

private:
    template <class T>
    static platform::Routine Request(std::string method, std::function<T(const platform::Json&)> readData,
                                     std::function<void(typename APIResponse<T>::Ptr)> callback, float timeout);
};

} // namespace KivUtils::Data::API
