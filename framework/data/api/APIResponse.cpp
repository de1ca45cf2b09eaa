/*
 * Checks a response body against the envelope's shape and hands its parts to the APIResponse
 * template, throwing on a wrong shape.
 */
#include "data/api/APIResponse.h"

#include "io/Json.h"

#include <stdexcept>

namespace KivUtils::Data::API::detail {

using platform::Json;

namespace {
[[noreturn]] void malformed(const std::string& what) { throw std::runtime_error("Malformed API response: " + what); }

// Accepts the integers 0 and 1 or the exact texts; "ok" or a null Status is malformed. The
// [[noreturn]] helper lets the function end without a return.
APIStatus statusOf(const Json& node) {
    if (node.kind() == platform::JsonKind::Integer) {
        auto n = node.getInt();
        if (n && *n == 0) return APIStatus::OK;
        if (n && *n == 1) return APIStatus::ERROR;
    } else if (node.isString()) {
        if (node.asString() == "OK") return APIStatus::OK;
        if (node.asString() == "ERROR") return APIStatus::ERROR;
    }
    malformed("\"Status\" is neither OK (0) nor ERROR (1)");
}
} // namespace

bool parseEnvelope(std::string_view body, APIStatus& status, std::string& message,
                   const std::function<void(const Json&)>& data) {
    auto doc = Json::parse(body);
    if (!doc) malformed(doc.error());
    if (doc->isNull()) return false;
    if (!doc->isObject()) malformed("not a JSON object");
    // A missing Status leaves the caller's value, which is OK for a new APIResponse.
    if (const Json* s = doc->find("Status")) status = statusOf(*s);
    if (const Json* m = doc->find("Message"); m && !m->isNull()) {
        if (!m->isString()) malformed("\"Message\" is not a text");
        message = m->asString();
    }
    // Runs last, so the reader sees only envelopes whose Status and Message passed; its exceptions
    // reach the caller.
    if (const Json* d = doc->find("Data"); d && !d->isNull()) data(*d);
    return true;
}

} // namespace KivUtils::Data::API::detail
