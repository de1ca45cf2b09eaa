/*
 * Performs one probe and turns its outcome into a result plus a completion event. DoTest either
 * fails at once for an empty url or starts the request, whose callback then reports from the
 * worker thread. Both outcomes store the result before raising the event, so a listener or a later
 * reader finds it settled.
 */
#include "data/connectivity/HTTPConnectivityTester.h"

#include "core/Log.h"
#include "data/ServerConfig.h"
#include "data/api/CertHandlerManager.h"
#include "io/Http.h"

#include <mutex>
#include <stdexcept>

namespace KivUtils::Data::Connectivity {

using namespace platform;

HTTPConnectivityTester::HTTPConnectivityTester(std::string url, bool IsAuthorititive, std::chrono::milliseconds timeout)
    : url(std::move(url)), _isAuthorititive(IsAuthorititive), _timeout(timeout) {}

HTTPConnectivityTester::~HTTPConnectivityTester() {
    // Raised before the request is dropped: a callback that still arrives while its thread is
    // being joined sees the flag and neither logs nor raises the event.
    _abandoned.store(true, std::memory_order_release);
    _request.reset();
}

Routine HTTPConnectivityTester::DoTest() {
    if (url.empty()) {
        // Here the completion is raised on the thread that runs the routine, not on a worker.
        fail(std::string("No address is configured for this probe (") + Data::ServerConfig::PROBES_ENV +
             (_isAuthorititive ? std::string(", or ") + Data::ServerConfig::SITE_URL_ENV + " for the maker's" : "") + ")");
        co_return;
    }
    HttpRequestOptions options;
    options.url = url;
    options.keepAlive = false;
    options.timeout = _timeout;
    options.connectTimeout = _timeout;
    options.maxBodyBytes = MAX_BODY_BYTES;
    API::CertHandlerManager::ApplyCertHandler(options);
    _request = std::make_unique<HttpRequest>(std::move(options), [this](const HttpResponse& r) { answered(r); });
    // The routine does not wait for the answer; it ends after a frame, and the outcome arrives
    // through TestComplete.
    co_await NextFrame{};
}

// On the probe's worker thread.
void HTTPConnectivityTester::answered(const HttpResponse& response) {
    if (_abandoned.load(std::memory_order_acquire)) return;
    if (response.succeeded()) {
        _result.store(ConnectivityStatus::CONNECTED, std::memory_order_release);
        _testComplete.raise(*this);
        return;
    }
    fail(std::string(httpResultName(response.result)) + ": " + response.error);
}

void HTTPConnectivityTester::fail(const std::string& why) {
    {
        // The probes fail on their own threads: keep each one's two lines together.
        static std::mutex pair;
        std::lock_guard lock(pair);
        Console::logError("Test for " + url + " failed!");
        Console::logException(std::runtime_error(why));
    }
    // The logging lock is already released here, so handlers do not run while other failing probes
    // wait for it.
    _result.store(ConnectivityStatus::NOT_CONNECTED, std::memory_order_release);
    _testComplete.raise(*this);
}

} // namespace KivUtils::Data::Connectivity
