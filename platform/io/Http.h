#pragma once
// HTTP(S) requests. The server certificate is always verified against the system's
// authorities, or against `trustedAuthorityFile` alone when one is given. A status of 400 or
// more is a ProtocolError (the status and body are still there), not a transport failure.
//
// HttpRequest runs on a worker thread and is polled from the frame loop (or tells a callback
// on that thread); destroying it cancels the transfer and waits for the worker.
// HttpClient::send blocks and is meant for worker threads.

#include "io/Result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,     // no answer: refused, unreachable, time-out, TLS failure, redirect loop, cancelled
    ProtocolError,       // an answer with status >= 400
    DataProcessingError, // the answer could not be taken in (too large, not decodable, not storable)
};
const char* httpResultName(HttpResult result);

struct HttpHeader {
    std::string name;
    std::string value;
    friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct HttpRequestOptions {
    HttpMethod method = HttpMethod::Get;
    std::string url; // http:// or https:// only, also for redirects
    std::vector<HttpHeader> headers;
    std::string body;                                // sent with Post
    std::chrono::milliseconds timeout{30000};        // whole transfer; 0 = none
    std::chrono::milliseconds connectTimeout{10000}; // 0 = curl's default (300 s)
    int maxRedirects = 10;
    bool keepAlive = true;                      // false: "Connection: close" and no reuse
    std::filesystem::path trustedAuthorityFile; // PEM; empty: the system's authorities
    std::size_t maxBodyBytes = 64u << 20;       // a larger answer is a DataProcessingError
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long status = 0;   // of the last answer after redirects; 0 when none came
    std::string error; // the transport's text; for a ProtocolError the status line
    std::string body;
    std::vector<HttpHeader> headers; // of the last answer, in arrival order
    std::string effectiveUrl;

    bool succeeded() const { return result == HttpResult::Success; }
    // First header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

class HttpClient {
public:
    static HttpResponse send(const HttpRequestOptions& request);

    // A safety net for tests: while on, only loopback addresses (127.0.0.0/8, ::1, "localhost")
    // are contacted, without any proxy, and every other address fails at once as a
    // ConnectionError. On when switched on here or when the environment variable
    // KIV_HTTP_LOOPBACK_ONLY is "1" (the test harness and the tests of the executable do both).
    static void loopbackOnly(bool on);
    static bool loopbackOnly();

    // Starts threads for this many requests (HttpRequest, FileRequest) ahead of them. A
    // thread started later waits for the dynamic loader while a library loads on another
    // thread; a program that loads one in the background calls this first.
    static void startThreadsAhead(int count);
};

namespace internal {
class BackgroundJob;
}

class HttpRequest {
public:
    // Called once on the worker thread with the finished answer (a cancelled one too), before
    // done() turns true. It must not destroy the request; what it throws is logged.
    using DoneCallback = std::function<void(const HttpResponse&)>;

    explicit HttpRequest(HttpRequestOptions request, DoneCallback onDone = {});
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool done() const;
    // InProgress until done.
    HttpResult result() const;
    // The finished answer; asking before done() is misuse (std::logic_error).
    const HttpResponse& response() const;
    // Ends the transfer soon as a ConnectionError "Request aborted"; a finished one stays.
    void cancel();

private:
    HttpResponse _response; // written by the worker, read once the job is done
    std::unique_ptr<internal::BackgroundJob> _job;
};

} // namespace platform
