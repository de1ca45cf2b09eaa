#pragma once
// The envelope around every answer of the server API: {"Status": 0 or "OK" | 1 or "ERROR",
// "Message": text, "Data": the answer}.

#include "data/api/APIStatus.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Json;
}

namespace KivUtils::Data::API {

template <class T> struct APIResponse {
    APIStatus Status = APIStatus::OK;
    std::string Message;
    std::optional<T> Data; // none on error

    using Ptr = std::shared_ptr<const APIResponse<T>>;

    // Reads a response body. The JSON text null is no envelope at all (none); a body that is
    // not JSON, or an envelope of the wrong shape, is malformed (std::runtime_error).
    // `readData` reads the "Data" member when it is present and not null.
    static Ptr Parse(std::string_view body, const std::function<T(const platform::Json&)>& readData);

    static Ptr Error(std::string message) {
        auto r = std::make_shared<APIResponse<T>>();
        r->Status = APIStatus::ERROR;
        r->Message = std::move(message);
        return r;
    }
};

namespace detail {
// The envelope's members; `data` is set when "Data" is present and not null. False: no envelope.
bool parseEnvelope(std::string_view body, APIStatus& status, std::string& message,
                   const std::function<void(const platform::Json&)>& data);
} // namespace detail

template <class T>
typename APIResponse<T>::Ptr APIResponse<T>::Parse(std::string_view body,
                                                   const std::function<T(const platform::Json&)>& readData) {
    auto r = std::make_shared<APIResponse<T>>();
    if (!detail::parseEnvelope(body, r->Status, r->Message, [&](const platform::Json& d) { r->Data = readData(d); }))
        return nullptr;
    return r;
}

} // namespace KivUtils::Data::API
