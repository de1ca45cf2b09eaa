/*
 * Runs the API client against a real HTTPS server on the loopback interface and checks what
 * reaches the callback and the log. The fixture starts the server, points the configuration at it
 * and trusts its certificate. A test then sets the next answer, calls ask(), which runs frames
 * until the request's host object is gone, and examines the outcome. There are three outcomes: a
 * callback with an envelope, a callback with a null pointer, and no callback but a logged
 * exception. The server answers on its own threads, so what they share with the test is guarded by
 * a mutex.
 */
#include "core/SceneObject.h"
#include "data/ServerConfig.h"
#include "data/api/APIClient.h"
#include "data/api/CertHandlerManager.h"
#include "testing/Harness.h"

#include "LoopbackServer.h"
#include "StepUntil.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>

using namespace platform;
using namespace KivUtils::Data::API;
using KivUtils::Data::ServerConfig;
using KivUtils::Data::ServerSettings;
using Responses::ServerVersion;

namespace {

// Status is a number here and a name in another test; both forms are read, with 0 giving OK.
const char* VersionAnswer = R"({"Status": 0, "Message": "", "Data": {"Version": "2.1.0", "URL": "https://d/a.apk", "Size": 5}})";

// The maker's API on a loopback HTTPS server whose certificate is configured as trusted.
struct Fixture {
    testsupport::TempDir dir;
    // Members are built in declaration order: the certificate needs the directory, and the server
    // needs the certificate and its key.
    iotest::SelfSignedCertificate cert = iotest::makeSelfSignedCertificate(dir.path(), "127.0.0.1");
    iotest::LoopbackServer server{cert.certificate, cert.key};
    Harness h;
    // Shared with the server's threads.
    std::mutex mutex;
    std::string lastTarget;
    // What the server sends for ordinary paths. Change status and body through answer(), which
    // takes the lock.
    int status = 200;
    std::string body = VersionAnswer;

    // Kept apart from response because a callback may deliver a null pointer, which must not be
    // confused with no callback.
    bool called = false;
    APIResponse<ServerVersion>::Ptr response;

    Fixture() {
        server.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Recorded before any branch, so after a redirect the second request overwrites the
            // first. This is how a test sees that the redirect was followed.
            lastTarget = req.target;
            if (req.path == "/Products/Version/moved") return res.set_redirect("/Products/Version/ro.test");
            if (req.path == "/Products/Version/cut") {
                // Announces 1000 bytes, sends 5 and returns false, which makes the server give up
                // the response midway.
                return res.set_content_provider(1000, "application/json",
                                                [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                    sink.write("{\"Sta", 5);
                                                    return false;
                                                });
            }
            res.status = status;
            res.set_content(body, "application/json");
        });
        server.start();
        h.scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
        h.loadScene("A");
        useApi(server.url(""));
        // Without this the self-signed certificate is refused, as the last step of
        // TransferFailuresGiveAnErrorEnvelope shows.
        CertHandlerManager::Instance().TrustedAuthorityFile(cert.certificate);
    }
    static void useApi(std::string base) {
        ServerSettings s;
        s.apiBase = std::move(base);
        ServerConfig::Use(s);
    }
    // Asks, then runs frames until the routine and its host have gone.
    void ask(const std::string& package = "ro.test", float timeout = 5) {
        // Cleared so that the outcome of an earlier ask cannot pass for this one's.
        called = false;
        response = nullptr;
        APIClient::Instance().GetAppVersion(package, [this](APIResponse<ServerVersion>::Ptr r) {
            called = true;
            response = std::move(r);
        }, timeout);
        EXPECT_NE(SceneObject::find(APIClient::VERSION_CHECK_HOST), nullptr);
        EXPECT_FALSE(called); // never inside the call
        // Waits for the host to go and not for the callback, since a malformed body ends the
        // routine without one.
        EXPECT_TRUE(testsupport::stepUntil(h, [] { return !SceneObject::find(APIClient::VERSION_CHECK_HOST); }));
    }
    void answer(int s, std::string b) {
        std::lock_guard lock(mutex);
        status = s;
        body = std::move(b);
    }
    std::string target() {
        std::lock_guard lock(mutex);
        return lastTarget;
    }
    // A failed transfer must show up twice: as an ERROR envelope without data for the caller, and
    // as log lines with the same message, the body and the request's state.
    void expectFailure(const std::string& error, const char* state) {
        ASSERT_TRUE(called);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->Status, APIStatus::ERROR);
        EXPECT_FALSE(response->Data);
        EXPECT_NE(response->Message.find(error), std::string::npos) << response->Message;
        EXPECT_TRUE(h.hasLog(LogKind::Error, "API request failed: " + response->Message));
        EXPECT_TRUE(h.hasLog(LogKind::Error, "API response: "));
        EXPECT_TRUE(h.hasLog(LogKind::Error, std::string("State: ") + state));
    }
};

} // namespace

TEST(APIClient, AsksForTheVersionOfThePackage) {
    Fixture f;
    f.ask();
    EXPECT_TRUE(f.h.hasLog(LogKind::Info, "Checking version number for package: ro.test"));
    EXPECT_EQ(f.target(), "/Products/Version/ro.test");
    ASSERT_TRUE(f.called);
    ASSERT_TRUE(f.response);
    EXPECT_EQ(f.response->Status, APIStatus::OK);
    ASSERT_TRUE(f.response->Data);
    EXPECT_EQ(f.response->Data->Version->ToString(), "2.1.0");
    EXPECT_EQ(f.response->Data->URL, "https://d/a.apk");
    EXPECT_EQ(f.response->Data->Size, 5);
    EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);

    f.ask("moved"); // redirects are followed
    ASSERT_TRUE(f.response && f.response->Data);
    EXPECT_EQ(f.target(), "/Products/Version/ro.test");

    // The slashes become %2F and the space %20, so the whole name stays one path segment and ".."
    // has nothing to climb.
    f.ask("ro.test/../x y"); // the name cannot change the path
    EXPECT_EQ(f.target(), "/Products/Version/ro.test%2F..%2Fx%20y");
}

TEST(APIClient, EnvelopesAndBodiesThatDoNotParse) {
    Fixture f;
    f.answer(200, R"({"Status": "ERROR", "Message": "no such package"})");
    f.ask();
    ASSERT_TRUE(f.response);
    EXPECT_EQ(f.response->Status, APIStatus::ERROR);
    EXPECT_EQ(f.response->Message, "no such package");
    EXPECT_FALSE(f.response->Data);

    // JSON null is well-formed, so the callback does run, with a null pointer.
    f.answer(200, "null");
    f.ask();
    EXPECT_TRUE(f.called);
    EXPECT_EQ(f.response, nullptr);

    // Not an envelope (garbage, or the wrong content altogether): an error out of the
    // routine, and no callback.
    for (const char* garbage : {"<html>Bad gateway</html>", "\x89PNG\r\n", R"({"Status": 9})"}) {
        SCOPED_TRACE(garbage);
        // Each round needs an empty log, or the exception entry of the previous one would satisfy
        // the check below. The last text is valid JSON, yet its status value is not an accepted
        // one.
        f.h.clearLogs();
        f.answer(200, garbage);
        f.ask();
        EXPECT_FALSE(f.called);
        EXPECT_TRUE(f.h.hasLog(LogKind::Exception, "Malformed API response"));
    }
}

TEST(APIClient, TransferFailuresGiveAnErrorEnvelope) {
    Fixture f;
    f.answer(500, "server trouble");
    f.ask();
    f.expectFailure("HTTP/1.1 500 Internal Server Error", "ProtocolError");
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "API response: server trouble"));

    f.h.clearLogs();
    // One byte over the limit.
    f.answer(200, std::string(APIClient::MAX_BODY_BYTES + 1, '{'));
    f.ask();
    f.expectFailure("The response is larger than", "DataProcessingError");
    // The extra 100 characters leave room for the prefix in front of a clipped body.
    for (auto& m : f.h.logs()) EXPECT_LT(m.text.size(), APIClient::LOGGED_BODY_CHARS + 100); // bodies logged clipped

    f.h.clearLogs();
    f.ask("cut");
    f.expectFailure("", "ConnectionError");

    f.h.clearLogs();
    // Nothing listens on this port, so the connection itself fails.
    Fixture::useApi("https://127.0.0.1:" + std::to_string(iotest::closedPort()));
    f.ask();
    f.expectFailure("Couldn't connect to server", "ConnectionError");

    f.h.clearLogs();
    CertHandlerManager::Instance().TrustedAuthorityFile({}); // back to the system's authorities
    // The address is the working server's again, so trust is the only thing that differs from a
    // request that succeeds.
    Fixture::useApi(f.server.url(""));
    f.ask();
    f.expectFailure("certificate", "ConnectionError");
}

TEST(APIClient, AnswerLaterThanTheTimeOutFails) {
    Fixture f;
    iotest::StalledListener stalled;
    Fixture::useApi("https://127.0.0.1:" + std::to_string(stalled.port()));
    // The poll counts frame-clock seconds: two seconds of frames pass in no time.
    f.ask("ro.test", 2.0f);
    // The request is still running when time is up, hence InProgress and not ConnectionError.
    f.expectFailure("The request did not finish within 2 seconds", "InProgress");
}

TEST(APIClient, WithoutAnAddressTheAnswerIsAnError) {
    Fixture f;
    Fixture::useApi("");
    // The error still arrives through the callback after the call has returned, as ask() checks.
    f.ask();
    ASSERT_TRUE(f.response);
    EXPECT_EQ(f.response->Status, APIStatus::ERROR);
    EXPECT_EQ(f.response->Message, "No API address is configured (KIV_API_BASE)");
    // No request reached the server, which would have recorded its target.
    EXPECT_TRUE(f.target().empty());
}
