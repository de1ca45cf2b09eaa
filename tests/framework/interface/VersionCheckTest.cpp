/*
 * Checks how a VersionCheck turns a server answer into a state, keeps that answer and tells its
 * subscribers. Most tests hand prepared answers to OnServerResponse, while the last one sends a
 * real request to a local HTTPS server and steps frames until the result arrives. State() and
 * LastResponse() are static and so shared between checks, whereas IsDone() and the completion
 * event belong to one object. A test therefore subscribes before it triggers a check, since the
 * event can be raised before the triggering call returns.
 */
#include "core/SceneObject.h"
#include "data/ServerConfig.h"
#include "data/api/APIClient.h"
#include "data/api/CertHandlerManager.h"
#include "interface/ProductConfig.h"
#include "interface/standalone/VersionCheck.h"
#include "testing/Harness.h"

#include "LoopbackServer.h"
#include "StepUntil.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

using namespace platform;
using namespace KivUtils::Interface::Standalone;
using namespace KivUtils::Data::API;
using Responses::ServerVersion;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid version.
VersionNumber version(const char* text) { return *VersionNumber::Parse(text); }

VersionCheck::Response::Ptr answer(std::optional<std::string> serverVersion, std::int64_t size = 5) {
    auto r = std::make_shared<VersionCheck::Response>();
    ServerVersion v;
    // Without a text, or with one that does not parse, Version stays empty, which the check treats
    // as an invalid answer.
    if (serverVersion) v.Version = VersionNumber::Parse(*serverVersion);
    v.URL = "https://d/a.apk";
    v.Size = size;
    r->Data = v;
    return r;
}

struct Fixture {
    Harness h;
    std::vector<VersionCheckState> heard;
    Fixture() {
        h.scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
        h.loadScene("A");
    }
    void listen(VersionCheck& check) {
        // The subscription captures the fixture, so the fixture must outlive the check; the tests
        // declare it first for that reason.
        check.VersionCheckComplete().subscribe([this](VersionCheckState s) { heard.push_back(s); });
    }
};

} // namespace

TEST(VersionCheck, ComparesTheRunningVersionWithTheServers) {
    struct Case {
        const char* running;
        VersionCheckState state;
    };
    // Parts are compared from the left, so 2.0.9 is older than 2.1.0 despite its 9. A missing part
    // ranks below 0, which makes 2.1 older than 2.1.0 too.
    for (auto [running, state] : {Case{"2.0.9", VersionCheckState::NEWER_ON_SERVER}, Case{"2.1.0", VersionCheckState::OK},
                                  Case{"2.1.1", VersionCheckState::OK}, Case{"2.1", VersionCheckState::NEWER_ON_SERVER}}) {
        SCOPED_TRACE(running);
        Fixture f;
        // The state is static, so this also shows that a new fixture starts unchecked after the
        // previous case left a result.
        EXPECT_EQ(VersionCheck::State(), VersionCheckState::NOT_CHECKED);
        VersionCheck check(version(running));
        f.listen(check);
        auto response = answer("2.1.0");
        check.OnServerResponse(response);
        EXPECT_EQ(VersionCheck::State(), state);
        EXPECT_EQ(f.heard, std::vector{state});
        EXPECT_TRUE(check.IsDone());
        // Compares pointers: the very object that was passed in is kept, not a copy of it.
        EXPECT_EQ(VersionCheck::LastResponse(), response);
        EXPECT_LT(f.h.logIndex("[UPDATE]Valid response from server!"), f.h.logIndex("[UPDATE]Current version: " + std::string(running)));
        EXPECT_LT(f.h.logIndex("[UPDATE]Current version: "), f.h.logIndex("[UPDATE]Server version: 2.1.0"));
    }
}

TEST(VersionCheck, AnswersWithoutAVersionOrWithoutAnEnvelopeEndInError) {
    {
        Fixture f;
        VersionCheck check(version("1.0"));
        f.listen(check);
        check.OnServerResponse(answer("UNKNOWN")); // reads as no version
        EXPECT_EQ(VersionCheck::State(), VersionCheckState::ERROR);
        EXPECT_TRUE(f.h.hasLog(LogKind::Info, "[UPDATE]Invalid response from server!"));
        EXPECT_EQ(f.heard, std::vector{VersionCheckState::ERROR});

        // Emptied so that the next expectation counts only the second answer; the same check can
        // be given several.
        f.heard.clear();
        check.OnServerResponse(VersionCheck::Response::Error("Couldn't connect to server"));
        EXPECT_EQ(VersionCheck::LastResponse()->Message, "Couldn't connect to server");
        EXPECT_EQ(f.heard, std::vector{VersionCheckState::ERROR});
    }
    Fixture f;
    VersionCheck check(version("1.0"));
    f.listen(check);
    // A null answer is replaced by an error response made on the spot, so LastResponse() still
    // gives callers something to read.
    check.OnServerResponse(nullptr);
    EXPECT_EQ(VersionCheck::State(), VersionCheckState::ERROR);
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "[UPDATE]Unexpected null response from server!"));
    ASSERT_TRUE(VersionCheck::LastResponse());
    EXPECT_EQ(VersionCheck::LastResponse()->Status, APIStatus::ERROR);
    EXPECT_EQ(VersionCheck::LastResponse()->Message, "Unexpected null response from server!");
    EXPECT_FALSE(VersionCheck::LastResponse()->Data);
    EXPECT_EQ(f.heard, std::vector{VersionCheckState::ERROR});
    EXPECT_TRUE(check.IsDone());
}

TEST(VersionCheck, TheLocalCheckIsOkAtOnceTheDelayedErrorAfterAFrame) {
    Fixture f;
    VersionCheck local(version("1.0"));
    f.listen(local);
    // The local check needs no callback and is finished before the call returns, so no step
    // follows.
    local.DoCheckVersion(nullptr);
    EXPECT_EQ(VersionCheck::State(), VersionCheckState::OK);
    EXPECT_TRUE(local.IsDone());
    EXPECT_EQ(f.heard, std::vector{VersionCheckState::OK});

    VersionCheck failing(version("1.0"));
    f.heard.clear();
    f.listen(failing);
    // A bare component is enough to host the routine. Starting it changes nothing yet: the OK left
    // by the first check stays until the next frame.
    SceneObject::create("host").addComponent<Component>().startRoutine(failing.DoVersionCheckError());
    EXPECT_EQ(VersionCheck::State(), VersionCheckState::OK);
    f.h.step();
    EXPECT_EQ(VersionCheck::State(), VersionCheckState::ERROR);
    EXPECT_EQ(f.heard, std::vector{VersionCheckState::ERROR});
}

TEST(VersionCheck, TheProductConfigurationGivesThePackageAndTheRunningVersion) {
    Fixture f;
    EXPECT_FALSE(VersionCheck::AvailableForVersionCheck());
    EXPECT_FALSE(VersionCheck::RunningVersion());
    // The configuration counts as soon as the component is added, without a step.
    auto& config = SceneObject::create("CONFIG_DEBUG").addComponent<KivUtils::Interface::ProductConfig>("ProductConfig.json");
    EXPECT_TRUE(VersionCheck::AvailableForVersionCheck());
    ASSERT_TRUE(VersionCheck::RunningVersion());
    EXPECT_EQ(VersionCheck::RunningVersion()->ToString(), config.VERSION_STRING);
    // An empty package name alone rules the check out, even though the running version is still
    // known.
    config.PACKAGE_NAME = "";
    EXPECT_FALSE(VersionCheck::AvailableForVersionCheck());
}

TEST(VersionCheck, WithTheServerAnsweringOrUnconfigured) {
    testsupport::TempDir dir;
    auto cert = iotest::makeSelfSignedCertificate(dir.path(), "127.0.0.1");
    iotest::LoopbackServer server(cert.certificate, cert.key);
    server.server().Get("/Products/Version/ro.test", [](const httplib::Request&, httplib::Response& res) {
        // Version 2.1.0 against the running 2.0.9 gives NEWER_ON_SERVER in the configured pass.
        res.set_content(R"({"Status": 0, "Message": "", "Data": {"Version": "2.1.0", "URL": "https://d/a", "Size": 5}})",
                        "application/json");
    });
    server.start();
    for (bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        Fixture f;
        KivUtils::Data::ServerSettings s;
        // In the second pass apiBase stays unset, and the request must end in an error although
        // the server is still running.
        if (configured) s.apiBase = server.url("");
        KivUtils::Data::ServerConfig::Use(s);
        // The certificate is self-signed, so the client accepts it only when it is named as a
        // trusted authority.
        CertHandlerManager::Instance().TrustedAuthorityFile(cert.certificate);
        VersionCheck check(version("2.0.9"));
        f.listen(check);
        // The callback refers to the local check, so the wait below has to see the answer before
        // this pass ends.
        APIClient::Instance().GetAppVersion("ro.test", [&](VersionCheck::Response::Ptr r) { check.OnServerResponse(r); }, 5);
        ASSERT_TRUE(testsupport::stepUntil(f.h, [&] { return !f.heard.empty(); }));
        EXPECT_EQ(VersionCheck::State(), configured ? VersionCheckState::NEWER_ON_SERVER : VersionCheckState::ERROR);
    }
}
