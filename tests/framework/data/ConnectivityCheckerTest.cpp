/*
 * Checks the internet check as a whole and its single HTTP probe, using loopback servers that
 * answer, refuse, stall or hold their replies. A check is started by CheckInternet: a host object
 * runs one tester per configured address, the status stays CHECKING until a decision is made, and
 * then the host goes. The status belongs to the class and not to an object, so it can be read
 * after the host has gone. Frames must be run for a check to progress, which is why the tests wait
 * by stepping the harness. Tests set the probe list before they start a check.
 */
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "data/ServerConfig.h"
#include "data/api/CertHandlerManager.h"
#include "data/connectivity/ConnectivityChecker.h"
#include "data/connectivity/HTTPConnectivityTester.h"
#include "testing/Harness.h"

#include "LoopbackServer.h"
#include "StepUntil.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;
using KivUtils::Data::ServerConfig;
using KivUtils::Data::ServerSettings;
using KivUtils::Data::API::CertHandlerManager;
using namespace KivUtils::Data::Connectivity;

namespace {

// Probe endpoints on one loopback server, and a port that refuses connections.
struct Endpoints {
    iotest::LoopbackServer server;
    // One refused address can serve any number of failing probes, and the tests search the log for
    // it.
    std::string refused = "http://127.0.0.1:" + std::to_string(iotest::closedPort()) + "/";

    Endpoints() {
        auto& s = server.server();
        s.Get("/generate_204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        s.Get("/page", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/generate_204"); });
        // Redirects to itself, so only a limit on followed redirects can end the request.
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // The captured digits become the status, so /status/404 answers 404.
        s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the limit a probe accepts.
            res.set_content(std::string(HTTPConnectivityTester::MAX_BODY_BYTES + 1, 'x'), "text/plain");
        });
        s.Get("/wrong-type", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\x01\x02 not what anybody asked for", "application/x-garbage");
        });
        server.start();
    }
    std::string ok() { return server.url("/generate_204"); }
};

// The order of the list matters: the first address is the one whose answer decides alone. The
// default of ten seconds keeps the time-out away from tests that are not about time.
void useProbes(std::vector<std::string> probes, std::chrono::milliseconds timeout = 10s) {
    ServerSettings s;
    s.connectivityProbes = std::move(probes);
    s.probeTimeout = timeout;
    ServerConfig::Use(std::move(s));
}

struct Fixture {
    Harness h;
    Fixture() {
        h.scenes().registerScene("Main", [](Scene& s) { s.createObject("root"); });
        h.scenes().registerScene("Other", [](Scene& s) { s.createObject("other"); });
        h.loadScene("Main");
    }
    ConnectivityStatus check() {
        // The status is already CHECKING when this returns, so the wait below cannot stop at the
        // final status of an earlier check.
        ConnectivityChecker::CheckInternet();
        EXPECT_TRUE(testsupport::stepUntil(h, [] { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }));
        h.step(); // the host goes at the end of the frame that decided
        return ConnectivityChecker::Status();
    }
};

// One probe on its own, hosted by a bare component; its result once it has answered.
ConnectivityStatus probe(Harness& h, const std::string& url, std::chrono::milliseconds timeout = 10s) {
    HTTPConnectivityTester tester(url, false, timeout);
    std::atomic<int> answers{0};
    // The handler refers to a local counter and the routine to a local tester, so this function
    // has to wait for the answer before it returns.
    tester.TestComplete().subscribe([&](IConnectivityTest&) { ++answers; });
    SceneObject::create("probe host").addComponent<Component>().startRoutine(tester.DoTest());
    EXPECT_TRUE(testsupport::stepUntil(h, [&] { return answers.load() > 0; }));
    // The event must be raised exactly once, whether the probe succeeds or fails.
    EXPECT_EQ(answers.load(), 1);
    return tester.Result();
}

} // namespace

TEST(ConnectivityChecker, DecidesByTheMakersAnswerOrByHalfOfAll) {
    struct Case {
        const char* name;
        std::vector<bool> answering; // per probe, the maker's first
        ConnectivityStatus status;
        const char* line; // the decision's console line
    };
    // The first probe is enough when it answers. Otherwise at least half of all probes must: 3 of
    // 6 connects, 2 of 6 does not. The lines repeat the logged spelling exactly, because they are
    // searched for as text.
    const Case cases[] = {
        {"only the maker's", {true, false, false, false, false, false}, ConnectivityStatus::CONNECTED,
         "Conectivity checker found authorititive connection"},
        {"the maker's and all others", {true, true, true, true, true, true}, ConnectivityStatus::CONNECTED,
         "Conectivity checker found authorititive connection"},
        {"three of six", {false, true, false, true, true, false}, ConnectivityStatus::CONNECTED,
         "ConnectivityChecker final status: CONNECTED with 3 connected"},
        {"two", {false, true, true, false, false, false}, ConnectivityStatus::NOT_CONNECTED,
         "ConnectivityChecker final status: NOT_CONNECTED with 2 connected"},
        {"none", {false, false, false, false, false, false}, ConnectivityStatus::NOT_CONNECTED,
         "ConnectivityChecker final status: NOT_CONNECTED with 0 connected"},
    };
    Endpoints e;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        std::vector<std::string> probes;
        for (bool answers : c.answering) probes.push_back(answers ? e.ok() : e.refused);
        useProbes(probes);
        EXPECT_EQ(f.check(), c.status);
        EXPECT_TRUE(f.h.hasLog(LogKind::Info, c.line));
        // Only the line for the first probe's answer begins with "Conectivity", with a single n,
        // so this prefix tells the two ways of deciding apart. The count of connected probes is
        // logged only for the other way.
        bool authoritative = std::string(c.line).starts_with("Conectivity");
        EXPECT_EQ(f.h.hasLog("ConnectivityChecker final status"), !authoritative);
        EXPECT_TRUE(f.h.hasLog(LogKind::Info, std::string("ConnectivityChecker complete, status: ") +
                                                  ConnectivityStatusName(c.status)));
        // Every refused probe leaves one Error and one Exception entry, even when the first probe
        // decides: in the first case the result is CONNECTED and five failures are logged.
        int failures = 0;
        for (bool answers : c.answering) failures += answers ? 0 : 1;
        EXPECT_EQ(f.h.countLogs(LogKind::Error), failures);
        EXPECT_EQ(f.h.countLogs(LogKind::Exception), failures);
        if (failures) {
            EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Test for " + e.refused + " failed!"));
        }
        EXPECT_EQ(SceneObject::find(ConnectivityChecker::HOST_NAME), nullptr);
    }
}

TEST(ConnectivityChecker, WhatCountsAsAnAnswer) {
    Endpoints e;
    iotest::ScriptedListener garbage("this is not HTTP at all\r\n\r\n");
    // Announces 1000 bytes but sends 14, so the body ends too early.
    iotest::ScriptedListener cutOff("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nonly this much");
    testsupport::TempDir dir;
    auto cert = iotest::makeSelfSignedCertificate(dir.path(), "127.0.0.1");
    // Uses a certificate that nothing vouches for until the end of this test, where it is
    // configured as trusted.
    iotest::LoopbackServer secure(cert.certificate, cert.key);
    secure.server().Get("/generate_204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    secure.start();

    struct Case {
        std::string url;
        ConnectivityStatus result;
        // Null marks a probe that must succeed and log no error.
        const char* why; // part of the failure's exception entry
    };
    // An answer counts when the final status after redirects is a success, whatever the content
    // type. A 404, a 500, an endless redirect or an oversized body counts as no connection,
    // although a server did reply.
    const Case cases[] = {
        {e.ok(), ConnectivityStatus::CONNECTED, nullptr},
        {e.server.url("/page"), ConnectivityStatus::CONNECTED, nullptr},
        {e.server.url("/moved"), ConnectivityStatus::CONNECTED, nullptr},
        {e.server.url("/wrong-type"), ConnectivityStatus::CONNECTED, nullptr},
        {e.server.url("/status/404"), ConnectivityStatus::NOT_CONNECTED, "ProtocolError: HTTP/1.1 404"},
        {e.server.url("/status/500"), ConnectivityStatus::NOT_CONNECTED, "ProtocolError: HTTP/1.1 500"},
        {e.server.url("/loop"), ConnectivityStatus::NOT_CONNECTED, "redirects followed"},
        {e.server.url("/big"), ConnectivityStatus::NOT_CONNECTED, "DataProcessingError: The response is larger"},
        {garbage.url("/"), ConnectivityStatus::NOT_CONNECTED, "ConnectionError"},
        {cutOff.url("/"), ConnectivityStatus::NOT_CONNECTED, "ConnectionError"},
        {e.refused, ConnectivityStatus::NOT_CONNECTED, "Couldn't connect to server"},
        // The standard validation refuses a certificate nobody vouches for.
        {secure.url("/generate_204"), ConnectivityStatus::NOT_CONNECTED, "certificate"},
        {"", ConnectivityStatus::NOT_CONNECTED, "No address is configured for this probe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new fixture for each case, so the log entries counted and ordered below come from this
        // probe alone.
        Fixture f;
        EXPECT_EQ(probe(f.h, c.url), c.result);
        if (c.why) {
            EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Test for " + c.url + " failed!"));
            EXPECT_TRUE(f.h.hasLog(LogKind::Exception, c.why));
            // The line naming the address has to come before the exception that gives the reason.
            EXPECT_LT(f.h.logIndex("Test for " + c.url + " failed!"), f.h.logIndex(c.why));
        } else {
            EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);
        }
    }

    Fixture f;
    CertHandlerManager::Instance().TrustedAuthorityFile(cert.certificate);
    // The address that failed in the table now connects; the trusted certificate is the only
    // difference.
    EXPECT_EQ(probe(f.h, secure.url("/generate_204")), ConnectivityStatus::CONNECTED);
}

TEST(ConnectivityChecker, NoNetworkAtAllEndsWithinTheProbesTimeOut) {
    std::vector<std::unique_ptr<iotest::StalledListener>> stalled;
    std::vector<std::string> probes;
    for (int i = 0; i < 6; ++i) {
        // One listener per probe gives each its own address, so the six failures can be told apart
        // in the log.
        stalled.push_back(std::make_unique<iotest::StalledListener>());
        probes.push_back(stalled.back()->url("/"));
    }
    const auto timeout = 300ms;
    Fixture f;
    useProbes(probes, timeout);
    // Real time is measured, not the harness's frame clock, because the probes' time-out runs on
    // real time.
    auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(f.check(), ConnectivityStatus::NOT_CONNECTED);
    auto took = std::chrono::steady_clock::now() - began;
    // With no answer coming, a probe can only end by its time-out, so a shorter run would mean the
    // check had not waited.
    EXPECT_GE(took, timeout);
    EXPECT_LT(took, timeout + 5s); // a loose bound: the machine may be busy
    EXPECT_EQ(f.h.countLogs(LogKind::Error), 6);
    for (auto& p : probes) EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Test for " + p + " failed!"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Exception, "timed out"));
    EXPECT_TRUE(f.h.hasLog(LogKind::Info, "ConnectivityChecker final status: NOT_CONNECTED with 0 connected"));
}

TEST(ConnectivityChecker, ASecondCallDuringACheckIsIgnoredALaterOneChecksAgain) {
    iotest::HeldServer held;
    Fixture f;
    // Six probes share one address, so the server's request count shows how many checks ran: 6 for
    // one, 12 for two.
    useProbes(std::vector<std::string>(6, held.url("/probe")));
    std::vector<ConnectivityStatus> published;
    const auto mainThread = std::this_thread::get_id();
    // Subscribed before the check starts, so the change to CHECKING is recorded as well. The
    // handler must run on the main thread, since it touches the vector without a lock.
    ConnectivityChecker::StateChanged().subscribe([&](ConnectivityStatus s) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        published.push_back(s);
    });
    ConnectivityChecker::CheckInternet();
    ConnectivityChecker::CheckInternet();
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);
    f.h.step(5);
    // Waits until all six requests have arrived; only then does an answer count of 0 show that
    // replies are being held and not that probes are yet to start.
    ASSERT_TRUE(testsupport::stepUntil(f.h, [&] { return held.requests() == 6; }));
    auto* host = SceneObject::find(ConnectivityChecker::HOST_NAME);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->getComponent<ConnectivityChecker>(), nullptr);
    EXPECT_EQ(host->getComponent<ConnectivityChecker>()->Testers().size(), 6u);
    EXPECT_EQ(host->getComponent<ConnectivityChecker>()->RecivedAnswers(), 0);

    // The check outlives a scene change.
    f.h.loadScene("Other");
    EXPECT_NE(SceneObject::find(ConnectivityChecker::HOST_NAME), nullptr);
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CHECKING);

    held.release();
    ASSERT_TRUE(testsupport::stepUntil(f.h, [] { return ConnectivityChecker::Status() != ConnectivityStatus::CHECKING; }));
    EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::CONNECTED);
    f.h.step();
    EXPECT_EQ(SceneObject::find(ConnectivityChecker::HOST_NAME), nullptr);
    // Neither the second call nor the scene change sent any further request.
    EXPECT_EQ(held.requests(), 6);
    // One entry per change: the ignored call must not publish CHECKING again.
    EXPECT_EQ(published, (std::vector{ConnectivityStatus::CHECKING, ConnectivityStatus::CONNECTED}));

    // Counts exact matches, each comparison adding 0 or 1, so that a repeated start line is
    // noticed.
    auto startLines = [&] {
        int n = 0;
        for (auto& m : f.h.logs()) n += m.text == "ConnectivityChecker complete, status: CHECKING";
        return n;
    };
    EXPECT_EQ(startLines(), 1);
    // The server was released above and no longer holds replies, so this check can finish without
    // another release.
    EXPECT_EQ(f.check(), ConnectivityStatus::CONNECTED); // a fresh check from a final state
    EXPECT_EQ(startLines(), 2);
    // Six requests from the first check and six from this one.
    EXPECT_EQ(held.requests(), 12);
}

TEST(ConnectivityChecker, ClosingDuringStalledProbesReturnsAtOnce) {
    std::vector<std::unique_ptr<iotest::StalledListener>> stalled;
    std::vector<std::string> probes;
    for (int i = 0; i < 6; ++i) {
        stalled.push_back(std::make_unique<iotest::StalledListener>());
        probes.push_back(stalled.back()->url("/"));
    }
    // Far beyond the bounds below: only the cancel can end these probes in time.
    const auto timeout = 60s;
    {
        // This block ends the first fixture before the second is built, so the two harnesses never
        // exist together.
        Fixture f;
        useProbes(probes, timeout);
        ConnectivityChecker::CheckInternet();
        // A few frames let the routines begin their probes, so that the destruction meets requests
        // in progress.
        f.h.step(3);
        auto* host = SceneObject::find(ConnectivityChecker::HOST_NAME);
        ASSERT_NE(host, nullptr);
        auto began = std::chrono::steady_clock::now();
        // Destroying the host has to cancel the probes. Waiting them out would take up to 60
        // seconds, far beyond the 5 allowed.
        destroyImmediate(*host);
        EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
        // Nothing waits on an abandoned check; its probes report nothing.
        EXPECT_EQ(ConnectivityChecker::Status(), ConnectivityStatus::NOT_CHECKED);
        EXPECT_TRUE(f.h.hasLog(LogKind::Info, "ConnectivityChecker complete, status: NOT_CHECKED"));
        // A cancelled probe stays silent, unlike one that times out, which logs an error.
        EXPECT_EQ(f.h.countLogs(LogKind::Error), 0);
    }

    // The whole application ending in the middle of a check.
    auto f = std::make_unique<Fixture>();
    // useProbes takes its list by value, so the vector still holds the addresses used in the first
    // part.
    useProbes(probes, timeout);
    ConnectivityChecker::CheckInternet();
    f->h.step(3);
    auto began = std::chrono::steady_clock::now();
    // Destroys the harness while the host and its probes are still active, so the measured time
    // covers the whole shutdown.
    f.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
}
