#pragma once
// A connectivity probe: one HTTP GET on a worker thread. A success status (after following
// redirects) is an answer, anything else a failure, which is logged.

#include "data/connectivity/IConnectivityTest.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

namespace platform {
class HttpRequest;
struct HttpResponse;
} // namespace platform

namespace KivUtils::Data::Connectivity {

class HTTPConnectivityTester : public IConnectivityTest {
public:
    static constexpr int TIMEOUT = 10000; // milliseconds
    // A probe's answer is not read; a larger one fails the probe rather than fill memory.
    static constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;

    // An empty url is an unset probe: it fails at once.
    HTTPConnectivityTester(std::string url, bool IsAuthorititive,
                           std::chrono::milliseconds timeout = std::chrono::milliseconds(TIMEOUT));
    // Abandons a probe still running: its transfer is cancelled, its thread joined, and it
    // reports nothing.
    ~HTTPConnectivityTester() override;
    HTTPConnectivityTester(const HTTPConnectivityTester&) = delete;
    HTTPConnectivityTester& operator=(const HTTPConnectivityTester&) = delete;

    const std::string url;

    bool IsAuthorititive() const override { return _isAuthorititive; }
    platform::Event<IConnectivityTest&>& TestComplete() override { return _testComplete; }
    ConnectivityStatus Result() const override { return _result.load(std::memory_order_acquire); }
    platform::Routine DoTest() override;

private:
    void answered(const platform::HttpResponse& response);
    void fail(const std::string& why);

    bool _isAuthorititive;
    std::chrono::milliseconds _timeout;
    std::atomic<ConnectivityStatus> _result{ConnectivityStatus::NOT_CHECKED};
    std::atomic<bool> _abandoned{false};
    platform::Event<IConnectivityTest&> _testComplete;
    // Last, so that it goes (joining its thread) before the state its thread touches.
    std::unique_ptr<platform::HttpRequest> _request;
};

} // namespace KivUtils::Data::Connectivity
