/*
 * Sends GET requests to the configured API base and delivers the parsed envelope to a callback.
 * GetAppVersion supplies the path and the reader, and starts the Request coroutine on a helper
 * host. Request waits frame by frame until the transfer ends or the time runs out, then parses the
 * body or logs the failure and delivers an ERROR envelope.
 */
#include "data/api/APIClient.h"

#include "common/StandaloneRoutineHelper.h"
#include "common/StaticSlot.h"
#include "core/Log.h"
#include "core/Time.h"
#include "data/ServerConfig.h"
#include "data/api/CertHandlerManager.h"
#include "data/api/UriEscape.h"
#include "data/api/responses/ServerVersionConverter.h"
#include "io/Http.h"
#include "logging/KIVLogger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace KivUtils::Data::API {

using namespace platform;
using Responses::ServerVersion;

namespace {
struct ClientSlot {
    APIClient client;
};

std::string clipped(const std::string& body) {
    if (body.size() <= APIClient::LOGGED_BODY_CHARS) return body;
    return body.substr(0, APIClient::LOGGED_BODY_CHARS) + "... (" + std::to_string(body.size()) + " bytes)";
}

// std::to_string writes six decimals, so 2.5 comes as "2.500000" and is cut to "2.5"; 10 becomes
// "10." and then "10".
std::string secondsText(double seconds) {
    auto text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}
} // namespace

APIClient& APIClient::Instance() { return Common::staticSlot<ClientSlot>().client; }

void APIClient::GetAppVersion(const std::string& packageName, VersionCallback callback, float timeout) {
    Common::Logging::KIVLogger::Log("Checking version number for package: " + packageName);
    std::function<ServerVersion(const Json&)> read = [](const Json& node) { return Responses::ServerVersionConverter::Read(node); };
    Common::StandaloneRoutineHelper::StartRoutine(
        Request<ServerVersion>(VERSION_METHOD + EscapeDataString(packageName), std::move(read), std::move(callback),
                               timeout),
        VERSION_CHECK_HOST, Common::StandaloneRoutineHelper::DestroyMode::DELAYED, true);
}

// Parameters are taken by value because the coroutine outlives the call that started it;
// references would dangle after the first co_await.
template <class T>
Routine APIClient::Request(std::string method, std::function<T(const Json&)> readData,
                           std::function<void(typename APIResponse<T>::Ptr)> callback, float timeout) {
    // Copied, since ServerConfig::Use may replace the settings while this routine is suspended.
    const std::string base = ServerConfig::Current().apiBase;
    if (base.empty()) {
        std::string error = std::string("No API address is configured (") + ServerConfig::API_BASE_ENV + ")";
        Console::logError("API request failed: " + error);
        co_await NextFrame{}; // the callback never runs inside the caller
        callback(APIResponse<T>::Error(error));
        co_return;
    }

    // A negative timeout becomes 0, which leaves the transfer a single frame to finish.
    const double limit = std::max(0.0, static_cast<double>(timeout));
    HttpRequestOptions options;
    options.url = base + "/" + method;
    // Whole seconds, halves to the even neighbour (the default rounding mode); 0 is no limit
    // for the transfer itself, and the poll below still gives up after `timeout`.
    options.timeout = std::chrono::milliseconds(static_cast<long long>(std::nearbyint(limit)) * 1000);
    // A timeout of 0.5 rounds to 0, so the connect timeout then keeps its default. 2.5 gives 2
    // seconds and 3.5 gives 4.
    if (options.timeout.count() > 0) options.connectTimeout = options.timeout;
    options.maxBodyBytes = MAX_BODY_BYTES;
    CertHandlerManager::ApplyCertHandler(options);
    auto request = std::make_unique<HttpRequest>(std::move(options));

    co_await NextFrame{};
    const double since = Time::realtimeSinceStartup();
    while (!request->done() && Time::realtimeSinceStartup() - since < limit) co_await NextFrame{};

    // done() decides, not the clock, so a transfer that finishes in the very frame the limit
    // passes still counts.
    if (request->done() && request->response().succeeded()) {
        auto response = APIResponse<T>::Parse(request->response().body, readData);
        request.reset();
        // The pointer is null when the body is the JSON text null, so callbacks must check it
        // before use.
        callback(std::move(response));
        co_return;
    }
    // Filled before request.reset(), after which the response can no longer be reached.
    std::string error, body, state;
    if (request->done()) {
        error = request->response().error;
        body = request->response().body;
        state = httpResultName(request->response().result);
    } else {
        error = "The request did not finish within " + secondsText(limit) + " seconds";
        state = httpResultName(HttpResult::InProgress);
    }
    request.reset(); // cancels a transfer still running
    Console::logError("API request failed: " + error);
    Console::logError("API response: " + clipped(body));
    Console::logError("State: " + state);
    callback(APIResponse<T>::Error(error.empty() ? "Unknown error" : error));
}

} // namespace KivUtils::Data::API
