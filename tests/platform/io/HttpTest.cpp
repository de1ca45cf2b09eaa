/*
 * Exercises the HTTP client in both its forms: a blocking send that returns the response, and a
 * request object that works on another thread and is polled, cancelled or given a callback.
 * Loopback servers answer with prepared routes, stall, or hold their answers, so the tests need no
 * outside host. The outcomes fall into success, connection errors, error statuses and data errors,
 * and each test checks the kind together with its text. Further tests cover certificates, the
 * loopback-only switch and requests running side by side.
 */
#include "io/Http.h"

#include "LoopbackServer.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Polls as the frame loop would; gives up (and fails) only after a generous bound.
bool waitUntilDone(const HttpRequest& request, std::chrono::seconds bound = 20s) {
    // The default bound is twice the 10 seconds that get() sets, so a request's own time-out is
    // reported before the polling gives up.
    auto until = std::chrono::steady_clock::now() + bound;
    while (!request.done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Common starting point for the tests, which then change single fields such as the method, the
// time-out or the size limit.
HttpRequestOptions get(std::string url) {
    HttpRequestOptions outgoing;
    outgoing.url = std::move(url);
    outgoing.timeout = 10s;
    return outgoing;
}

// GoogleTest builds a new fixture for each test, so each one gets its own server. The routes are
// registered before start(), so no request can arrive ahead of its handler.
class HttpTest : public ::testing::Test {
protected:
    HttpTest() {
        auto& s = server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Answer", "42");
            res.set_content("hello there", "text/plain");
        });
        // The redirect status defaults to 302 here, while the next hop sends 301, so one chain
        // covers both kinds.
        s.Get("/start", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/middle"); });
        s.Get("/middle",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final", 301); });
        s.Get("/final", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("arrived", "text/plain");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // 192.0.2.0/24 is reserved for documentation: nothing answers there.
        s.Get("/away", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("http://192.0.2.1/elsewhere");
        });
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("body of " + std::string(req.matches[1]), "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'b'), "application/octet-stream");
        });
        // Repeats the received headers and body in the answer, because the client side can only
        // see what comes back.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Seen-Header", req.get_header_value("X-Test"));
            res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
            res.set_content("echo:" + req.body, "text/plain");
        });
        server.start();
    }

    iotest::LoopbackServer server;
};

TEST_F(HttpTest, GetReturnsStatusBodyAndHeaders) {
    HttpRequest request(get(server.url("/hello")));
    ASSERT_TRUE(waitUntilDone(request));
    // A reference into the request, so it must not outlive it.
    const auto& r = request.response();
    EXPECT_EQ(request.result(), HttpResult::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello there");
    // The server sent "X-Answer": names are looked up without regard to case. A missing header
    // gives nullopt, which keeps it apart from an empty one.
    EXPECT_EQ(r.header("x-answer"), "42");
    EXPECT_EQ(r.header("Content-Type"), "text/plain");
    EXPECT_EQ(r.header("X-Missing"), std::nullopt);
    EXPECT_TRUE(r.error.empty());
}

TEST_F(HttpTest, PostSendsHeadersAndBody) {
    HttpRequestOptions outgoing = get(server.url("/echo"));
    outgoing.method = HttpMethod::Post;
    // libcurl labels a POST body as form data unless told otherwise, so the echoed type shows that
    // the caller's header won.
    outgoing.headers = {{"Content-Type", "text/plain"}, {"X-Test", "value 1"}};
    // The escapes must arrive exactly as written; decoding or encoding them again on the way would
    // change the echo.
    outgoing.body = "abc%2B%2F%3D;0123";
    auto r = HttpClient::send(outgoing);
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.body, "echo:abc%2B%2F%3D;0123");
    EXPECT_EQ(r.header("X-Seen-Header"), "value 1");
    EXPECT_EQ(r.header("X-Seen-Type"), "text/plain");
}

TEST_F(HttpTest, RedirectsAreFollowedAndTheLastAnswerReported) {
    auto r = HttpClient::send(get(server.url("/start")));
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "arrived");
    // Two hops lie between /start and /final, and the address reported is the one that answered in
    // the end.
    EXPECT_EQ(r.effectiveUrl, server.url("/final"));
    EXPECT_EQ(r.header("Location"), std::nullopt); // headers of the last answer only
}

// Each answer in the loop is a valid redirect, so the limit of 10 is what stops it. It counts as a
// connection error because no final answer was reached.
TEST_F(HttpTest, RedirectLoopFails) {
    auto r = HttpClient::send(get(server.url("/loop")));
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_NE(r.error.find("Maximum (10) redirects followed"), std::string::npos) << r.error;
}

// An error status is still a complete answer: the status and body stay readable, and the error
// text begins with the status line.
TEST_F(HttpTest, ErrorStatusIsAProtocolErrorWithStatusAndBody) {
    for (int status : {404, 500}) {
        HttpRequest request(get(server.url("/status/" + std::to_string(status))));
        ASSERT_TRUE(waitUntilDone(request));
        const auto& r = request.response();
        EXPECT_EQ(r.result, HttpResult::ProtocolError);
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.body, "body of " + std::to_string(status));
        EXPECT_TRUE(r.error.starts_with("HTTP/1.1 " + std::to_string(status))) << r.error;
    }
    // 204 counts as success too, so the client does not insist on 200.
    EXPECT_EQ(HttpClient::send(get(server.url("/status/204"))).result, HttpResult::Success);
}

TEST_F(HttpTest, OversizedAnswerIsADataProcessingError) {
    auto outgoing = get(server.url("/big"));
    // The route sends 100000 bytes, a hundred times this limit.
    outgoing.maxBodyBytes = 1000;
    auto r = HttpClient::send(outgoing);
    EXPECT_EQ(r.result, HttpResult::DataProcessingError);
    EXPECT_EQ(r.error, "The response is larger than 1000 bytes");
}

TEST_F(HttpTest, DoneCallbackRunsOnceOnTheWorkerBeforeDone) {
    std::atomic<int> calls{0};
    // Both start at the value that fails the checks below, so a callback that never runs cannot
    // pass.
    std::atomic<bool> onWorker{false}, doneInside{true};
    std::string body;
    std::unique_ptr<HttpRequest> request;
    // The worker cannot read the unique_ptr while this thread may still be assigning it, so the
    // address is handed over through an atomic.
    std::atomic<HttpRequest*> self{nullptr};
    const auto caller = std::this_thread::get_id();
    request = std::make_unique<HttpRequest>(get(server.url("/hello")), [&](const HttpResponse& r) {
        ++calls;
        onWorker = std::this_thread::get_id() != caller;
        body = r.body;
        while (!self.load()) std::this_thread::yield(); // the constructor may not have returned yet
        doneInside = self.load()->done();
    });
    // Releases the callback, which spins until it sees this address. Without this line the request
    // would never be done.
    self = request.get();
    ASSERT_TRUE(waitUntilDone(*request));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(doneInside);
    // body is a plain string without a lock: it is written inside the callback and read here after
    // done() has turned true.
    EXPECT_EQ(body, "hello there");
}

TEST(HttpFailures, DoneCallbackHearsOfACancel) {
    iotest::StalledListener stalled;
    auto outgoing = get(stalled.url("/"));
    outgoing.timeout = 0ms;
    std::promise<std::string> error;
    // set_value throws on a second call, so the promise also relies on the callback running once.
    // It is declared before the request and therefore outlives it.
    HttpRequest request(outgoing, [&](const HttpResponse& r) { error.set_value(r.error); });
    request.cancel();
    // Taking the future after the cancel loses nothing, as the promise keeps a value that was set
    // earlier.
    auto heard = error.get_future();
    ASSERT_EQ(heard.wait_for(20s), std::future_status::ready);
    EXPECT_EQ(heard.get(), "Request aborted");
}

// Switches the loopback-only net on for one test, by code or by the environment.
struct LoopbackOnly {
    // Uses one of the two switches at a time, so that each has to work without the other.
    explicit LoopbackOnly(bool byEnvironment) : _env(byEnvironment) {
        if (_env) setenv("KIV_HTTP_LOOPBACK_ONLY", "1", 1);
        else HttpClient::loopbackOnly(true);
    }
    // Clears both switches whichever was set, also when a failed assertion leaves the test early.
    // Otherwise later tests in the process would stay cut off.
    ~LoopbackOnly() {
        unsetenv("KIV_HTTP_LOOPBACK_ONLY");
        HttpClient::loopbackOnly(false);
    }
    bool _env;
};

TEST_F(HttpTest, LoopbackOnlyRefusesEveryOtherAddressRedirectsIncluded) {
    EXPECT_FALSE(HttpClient::loopbackOnly());
    for (bool byEnvironment : {false, true}) {
        SCOPED_TRACE(byEnvironment);
        LoopbackOnly guard(byEnvironment);
        // The same call answered false before, so the environment variable must be read again and
        // not remembered from the first look.
        EXPECT_TRUE(HttpClient::loopbackOnly());
        EXPECT_EQ(HttpClient::send(get(server.url("/hello"))).result, HttpResult::Success);
        auto direct = HttpClient::send(get("http://192.0.2.1/x"));
        EXPECT_EQ(direct.result, HttpResult::ConnectionError);
        EXPECT_EQ(direct.error, "Only loopback addresses may be contacted (KIV_HTTP_LOOPBACK_ONLY): 192.0.2.1");
        // Names under .invalid never resolve. Getting this message instead of a lookup failure
        // shows that the name itself was refused.
        auto named = HttpClient::send(get("https://example.invalid/"));
        EXPECT_EQ(named.error, "Only loopback addresses may be contacted (KIV_HTTP_LOOPBACK_ONLY): example.invalid");
        // The first address is loopback and passes; the refusal comes at the second hop, and its
        // text carries no host.
        auto redirected = HttpClient::send(get(server.url("/away")));
        EXPECT_EQ(redirected.result, HttpResult::ConnectionError);
        EXPECT_EQ(redirected.error, "Only loopback addresses may be contacted (KIV_HTTP_LOOPBACK_ONLY)");
    }
    EXPECT_FALSE(HttpClient::loopbackOnly());
}

TEST(HttpFailures, StalledServerTimesOut) {
    iotest::StalledListener stalled;
    auto outgoing = get(stalled.url("/"));
    outgoing.timeout = 300ms;
    HttpRequest request(outgoing);
    ASSERT_TRUE(waitUntilDone(request));
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_NE(request.response().error.find("timed out"), std::string::npos) << request.response().error;
}

// None of these reaches a server that answers, so the status stays 0. Just a part of each text is
// compared, which leaves room for whatever surrounds it.
TEST(HttpFailures, RefusedPortAndUnknownHostFailWithCurlsText) {
    struct Case {
        std::string url;
        const char* error;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(iotest::closedPort()) + "/", "Couldn't connect to server"},
        {"http://no-such-host.invalid/", "Could not resolve host: no-such-host.invalid"},
        {"ftp://127.0.0.1/", "Protocol \"ftp\" not supported"},
        {"not a url", "URL using bad/illegal format or missing URL"},
    };
    for (const auto& c : cases) {
        auto r = HttpClient::send(get(c.url));
        EXPECT_EQ(r.result, HttpResult::ConnectionError) << c.url;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.url << " -> " << r.error;
        EXPECT_EQ(r.status, 0);
    }
}

TEST(HttpFailures, CancelEndsAStalledRequestAtOnce) {
    iotest::StalledListener stalled;
    auto outgoing = get(stalled.url("/"));
    outgoing.timeout = 0ms; // no time-out: only the cancel can end it
    HttpRequest request(outgoing);
    // The listener never answers and no time limit is set, so the request is sure to be unfinished
    // during these three checks. Asking for the response too early throws std::logic_error.
    EXPECT_FALSE(request.done());
    EXPECT_EQ(request.result(), HttpResult::InProgress);
    EXPECT_THROW(request.response(), std::logic_error);
    request.cancel();
    ASSERT_TRUE(waitUntilDone(request));
    EXPECT_EQ(request.result(), HttpResult::ConnectionError);
    EXPECT_EQ(request.response().error, "Request aborted");
}

TEST(HttpFailures, DestroyingARunningRequestReturns) {
    iotest::StalledListener stalled;
    // Runs on another thread so that the wait below has a limit and a destructor that hangs is
    // recorded as a failure.
    auto destroyed = std::async(std::launch::async, [&] {
        auto outgoing = get(stalled.url("/"));
        outgoing.timeout = 0ms;
        HttpRequest request(outgoing);
    });
    EXPECT_EQ(destroyed.wait_for(20s), std::future_status::ready);
}

// Serves one route over TLS with a certificate made for the test. A second certificate, made the
// same way, plays the wrong authority.
class HttpsTest : public ::testing::Test {
protected:
    HttpsTest()
        : cert(iotest::makeSelfSignedCertificate(dir.path(), "127.0.0.1")),
          other(iotest::makeSelfSignedCertificate(dir.path(), "other")), server(cert.certificate, cert.key) {
        server.server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secret", "text/plain");
        });
        server.start();
    }

    // The order matters, since members are built as declared: the folder must exist before
    // certificates are written into it, and the server needs their paths.
    testsupport::TempDir dir;
    iotest::SelfSignedCertificate cert, other;
    iotest::LoopbackServer server;
};

TEST_F(HttpsTest, SelfSignedCertificateIsRefusedByDefault) {
    auto r = HttpClient::send(get(server.url("/secure")));
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
    // The handshake fails before the request is sent, so nothing of the page may arrive.
    EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpsTest, AcceptedWhenItIsTheTrustedAuthority) {
    auto outgoing = get(server.url("/secure"));
    // A self-signed certificate is its own issuer, so naming it as the authority completes the
    // chain.
    outgoing.trustedAuthorityFile = cert.certificate;
    auto r = HttpClient::send(outgoing);
    ASSERT_EQ(r.result, HttpResult::Success) << r.error;
    EXPECT_EQ(r.body, "secret");
}

TEST_F(HttpsTest, AnotherAuthorityDoesNotVouchForIt) {
    auto outgoing = get(server.url("/secure"));
    // A sound certificate, but not the issuer of the one presented. This shows that naming an
    // authority does not simply switch the check off.
    outgoing.trustedAuthorityFile = other.certificate;
    auto r = HttpClient::send(outgoing);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

// EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
TEST(HttpNames, ResultKindsHaveTheirNames) {
    EXPECT_STREQ(httpResultName(HttpResult::InProgress), "InProgress");
    EXPECT_STREQ(httpResultName(HttpResult::Success), "Success");
    EXPECT_STREQ(httpResultName(HttpResult::ConnectionError), "ConnectionError");
    EXPECT_STREQ(httpResultName(HttpResult::ProtocolError), "ProtocolError");
    EXPECT_STREQ(httpResultName(HttpResult::DataProcessingError), "DataProcessingError");
}

} // namespace

namespace {

// Requests under way at once each have a thread: none waits for another to finish, neither
// the first ones (threads started for them) nor the next ones (the threads those left).
TEST(HttpThreads, RequestsAtOnceNeverWaitForEachOther) {
    constexpr int AtOnce = 6;
    for (int wave = 1; wave <= 2; ++wave) {
        // Declared before the requests, so they are destroyed while the server still exists.
        iotest::HeldServer held;
        std::vector<std::unique_ptr<HttpRequest>> requests;
        for (int i = 0; i < AtOnce; ++i) requests.push_back(std::make_unique<HttpRequest>(get(held.url("/probe"))));
        // One deadline for the whole group. No answer is sent until release(), so a request
        // waiting for another would keep the count below six until this runs out.
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (held.requests() < AtOnce && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        // An EXPECT rather than an ASSERT, so that the held requests are still released after a
        // failure.
        EXPECT_EQ(held.requests(), AtOnce) << "wave " << wave << ": the server holds them all at the same time";
        held.release();
        // Waiting for each one means that the next wave starts with no request of this wave still
        // under way.
        for (auto& r : requests) {
            ASSERT_TRUE(waitUntilDone(*r)) << "wave " << wave;
            EXPECT_EQ(r->response().status, 204);
        }
    }
}

} // namespace
