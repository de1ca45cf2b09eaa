/*
 * Tests online logging against a local HTTPS server that plays both the website with the enable
 * switch and the sink for log batches. A record goes from WriteLog into a queue, from there about
 * once a second into a batch that is encrypted, signed and posted, and the tests decrypt it with
 * OpenSSL directly so that the format is checked independently. The Fixture ties server, harness
 * and configuration together; configuration must be in place before start(), and time passes for
 * the component when the harness is stepped. The tests cover the switch, missing settings, the
 * queue, threads, quitting and a send that hangs.
 */
#include "core/SceneObject.h"
#include "data/ServerConfig.h"
#include "data/api/CertHandlerManager.h"
#include "io/Base64.h"
#include "io/Json.h"
#include "io/Paths.h"
#include "io/Preferences.h"
#include "logging/KIVLogger.h"
#include "logging/online/InternalOnlineLogger.h"
#include "logging/online/OnlineLogger.h"
#include "system/Application.h"
#include "testing/Harness.h"

#include "LoopbackServer.h"
#include "StepUntil.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <mutex>
#include <regex>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace std::chrono_literals;
using namespace KivUtils::Common::Logging;
using namespace KivUtils::Common::Logging::Online;
using KivUtils::Data::ServerConfig;
using KivUtils::Data::ServerSettings;

namespace {

// The sizes are fixed by AES-256 in CBC mode: 32 bytes of key and 16 of initialisation vector.
// Changing the length of either text breaks decodeBatch, which hands the raw pointers to OpenSSL.
const std::string Key = "An AES-256 key of 32 characters!";
const std::string Iv = "16 characters iv";
const std::string Secret = "The signing secret: sixty-three printable ASCII characters long";

// The configuration carries keys and the secret as Base64, while the decoder here uses the plain
// texts.
std::string b64(const std::string& text) { return base64Encode(asBytes(text)); }

// What the logging service does with a batch, written here without the framework's code.
struct DecodedBatch {
    // The defaults describe a failed decoding: json stays empty unless decryption succeeds, and
    // the signature result is set independently of it.
    std::string json;
    bool signatureMatches = false;
};

// "%2F" becomes the character with code 47, a slash; i += 2 and the loop's own step together pass
// its three characters. The bound i + 2 < size leaves a cut-off escape such as "%2" as it stands,
// and a plus sign is not turned into a space.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

DecodedBatch decodeBatch(const std::string& body) {
    DecodedBatch batch;
    // The escaped Base64 cannot contain a semicolon, so the first one separates it from the
    // signature. Without one, the empty result is returned.
    auto semicolon = body.find(';');
    if (semicolon == std::string::npos) return batch;
    std::string base64 = percentDecode(body.substr(0, semicolon));
    std::string signature = body.substr(semicolon + 1);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // The signature is computed over the Base64 text after unescaping, not over the escaped body
    // and not over the cipher bytes. Sender and receiver have to agree on this or no batch
    // verifies.
    HMAC(EVP_sha256(), Secret.data(), static_cast<int>(Secret.size()),
         reinterpret_cast<const unsigned char*>(base64.data()), base64.size(), digest, &digestLength);
    std::string hex;
    for (unsigned i = 0; i < digestLength; ++i) {
        char two[3];
        // Two lower-case digits a byte with leading zeros, 64 for SHA-256; the third element of
        // the buffer holds the terminating zero.
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    batch.signatureMatches = hex == signature;

    std::vector<unsigned char> cipher(base64.size());
    int length = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                 static_cast<int>(base64.size()));
    if (length < 0) return batch;
    // EVP_DecodeBlock counts padding as data: "QQ==" decodes to a length of 3, and taking off its
    // two "=" gives the true length of 1. Without this the cipher length would not be a multiple
    // of the block size and decryption would fail.
    length -= static_cast<int>(std::count(base64.end() - std::min<std::size_t>(2, base64.size()), base64.end(), '='));
    // DecryptUpdate may write up to a block more than it is given, hence the spare room.
    std::vector<unsigned char> plain(static_cast<std::size_t>(length) + 32);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0, last = 0;
    // The calls are chained so that a failure skips the rest. The final one checks the padding, so
    // a wrong key or damaged text normally ends here, and the context is freed either way.
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(Key.data()),
                                 reinterpret_cast<const unsigned char*>(Iv.data())) == 1 &&
              EVP_DecryptUpdate(ctx, plain.data(), &n, cipher.data(), length) == 1 &&
              EVP_DecryptFinal_ex(ctx, plain.data() + n, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (ok) batch.json.assign(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(n + last));
    return batch;
}

// The maker's website (enable switch) and log sink on one loopback HTTPS server.
struct LogService {
    // The first three members build on each other in this order: the certificate is written into
    // the folder, and the server is opened with the certificate and its key.
    testsupport::TempDir dir;
    iotest::SelfSignedCertificate cert = iotest::makeSelfSignedCertificate(dir.path(), "127.0.0.1");
    iotest::LoopbackServer server{cert.certificate, cert.key};
    // Guards the configured answers and the recorded lists, since the handlers run on the server's
    // threads while the test changes and reads them. The request counter is atomic and needs no
    // lock.
    std::mutex mutex;
    int switchStatus = 200;
    std::string switchBody = "1";
    int sinkStatus = 200;
    std::vector<std::string> batches;
    std::vector<std::string> contentTypes;
    std::atomic<int> requests{0};

    LogService() {
        server.server().Get("/uploads/LOGGER", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            std::lock_guard lock(mutex);
            res.status = switchStatus;
            res.set_content(switchBody, "text/plain");
        });
        server.server().Post("/Logging/WriteLog", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            std::lock_guard lock(mutex);
            batches.push_back(req.body);
            contentTypes.push_back(req.get_header_value("Content-Type"));
            res.status = sinkStatus;
        });
        // Started after both routes are in place, so that no request can arrive before its
        // handler.
        server.start();
    }
    // Status and body change under one lock, so a request cannot get the new status with the old
    // body.
    void answerSwitch(int status, std::string body) {
        std::lock_guard lock(mutex);
        switchStatus = status;
        switchBody = std::move(body);
    }
    // Returns a copy, which the test can read while further batches arrive.
    std::vector<std::string> received() {
        std::lock_guard lock(mutex);
        return batches;
    }
};

// Site and sink have separate addresses so that a test can point one of them elsewhere and keep
// the other working.
ServerSettings configured(const std::string& site, const std::string& api) {
    ServerSettings s;
    s.siteUrl = site;
    s.apiBase = api;
    s.onlineLogging = KivUtils::Data::OnlineLoggingSecrets{b64(Key), b64(Iv), b64(Secret)};
    return s;
}

struct Fixture {
    LogService service; // outlives the harness, which cancels what is still running
    Harness h;
    // With configure set to false the settings stay absent, while the scenes and the trusted
    // certificate are set up all the same.
    explicit Fixture(bool configure = true) {
        h.scenes().registerScene("A", [](Scene& s) { s.createObject("root"); });
        h.scenes().registerScene("B", [](Scene& s) { s.createObject("other"); });
        h.loadScene("A");
        if (configure) ServerConfig::Use(configured(service.server.url(""), service.server.url("")));
        // The server's certificate is self-signed, so it has to be named as the trusted authority
        // before an HTTPS request can succeed.
        KivUtils::Data::API::CertHandlerManager::Instance().TrustedAuthorityFile(service.cert.certificate);
    }
    InternalOnlineLogger& start() {
        OnlineLogger::InitializeInternalLogger();
        h.step(); // the component reads its configuration when it starts
        return *InternalOnlineLogger::Instance();
    }
    // Waits for the enable check's outcome.
    void awaitSwitch() {
        // Waits for either outcome, so callers still have to check which one it was. A time-out is
        // recorded as a failure but the test goes on.
        EXPECT_TRUE(testsupport::stepUntil(
            h, [&] { return h.hasLog("Online logging is disabled") || h.hasLog("Start online logging"); }));
    }
};

} // namespace

TEST(OnlineLogging, TheEnableSwitchMustSayExactlyOne) {
    struct Case {
        int status;
        const char* body;
        bool enabled;
    };
    // Blanks and line breaks around the 1 are ignored, but "11" and "true" do not count, and a
    // body of "1" is worthless unless the status is 200.
    for (auto [status, body, enabled] : {Case{200, " 1\n", true}, Case{200, "1", true}, Case{200, "0", false},
                                         Case{200, "true", false}, Case{200, "", false}, Case{200, "11", false},
                                         Case{404, "1", false}, Case{500, "1", false}}) {
        SCOPED_TRACE(std::to_string(status) + " " + body);
        Fixture f;
        f.service.answerSwitch(status, body);
        auto& logger = f.start();
        f.awaitSwitch();
        EXPECT_EQ(logger.CanSend(), enabled);
        EXPECT_EQ(f.h.hasLog(LogKind::Info, "Start online logging"), enabled);
        EXPECT_EQ(f.h.hasLog(LogKind::Info, "Online logging is disabled"), !enabled);
    }
    // No website to reach.
    Fixture f;
    // Replaces the configuration before start(): the site now points at a port where nothing
    // listens, and the check must come out as disabled.
    ServerConfig::Use(configured("https://127.0.0.1:" + std::to_string(iotest::closedPort()), f.service.server.url("")));
    auto& logger = f.start();
    f.awaitSwitch();
    EXPECT_FALSE(logger.CanSend());
    EXPECT_TRUE(f.h.hasLog(LogKind::Info, "Online logging is disabled"));
}

TEST(OnlineLogging, TheMarkerFileOrMissingSettingsMeanNoRequestAtAll) {
    {
        Fixture f;
        std::filesystem::create_directories(Paths::applicationDataFolder());
        // The file is left empty, since its presence alone is what counts. It has to exist before
        // start(), when the component decides whether to ask at all.
        std::ofstream(Paths::applicationDataFolder() / InternalOnlineLogger::DISABLE_MARKER) << "";
        auto& logger = f.start();
        // Three seconds leave time for a request to show up if one were made.
        f.h.advanceSeconds(3);
        EXPECT_EQ(f.service.requests, 0);
        EXPECT_FALSE(logger.CanSend());
        EXPECT_FALSE(f.h.hasLog("Online logging"));
    }
    {
        Fixture f(false); // nothing configured
        f.start();
        f.h.advanceSeconds(3);
        EXPECT_EQ(f.service.requests, 0);
        int lines = 0;
        for (auto& m : f.h.logs()) lines += m.text.starts_with("Online logging is off");
        // Summing the comparisons counts the matching lines: the notice appears once and is not
        // repeated as time goes on.
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(f.h.hasLog(LogKind::Info, "Online logging is off: KIV_SITE_URL, KIV_API_BASE, KIV_LOG_AES_KEY, "
                                              "KIV_LOG_AES_IV, KIV_LOG_HMAC_SECRET not configured"));
    }
    {
        Fixture f;
        auto s = configured(f.service.server.url(""), f.service.server.url(""));
        // Both addresses stay configured, so the message names just the three missing secrets.
        s.onlineLogging.reset();
        ServerConfig::Use(s);
        f.start();
        f.h.advanceSeconds(1);
        EXPECT_EQ(f.service.requests, 0);
        EXPECT_TRUE(f.h.hasLog(LogKind::Info, "Online logging is off: KIV_LOG_AES_KEY, KIV_LOG_AES_IV, "
                                              "KIV_LOG_HMAC_SECRET not configured"));
    }
    // Given in code, and malformed.
    Fixture f;
    auto s = configured(f.service.server.url(""), f.service.server.url(""));
    // Valid Base64, but it decodes to 5 bytes where the vector needs 16. A malformed value is
    // reported like a missing one, and no exception reaches the console.
    s.onlineLogging->aesIv = b64("short");
    ServerConfig::Use(s);
    f.start();
    f.h.advanceSeconds(1);
    EXPECT_EQ(f.service.requests, 0);
    EXPECT_TRUE(f.h.hasLog(LogKind::Info, "Online logging is off: KIV_LOG_AES_IV not configured"));
    EXPECT_EQ(f.h.countLogs(LogKind::Exception), 0);
}

TEST(OnlineLogging, InitialisesOnceOnAHiddenObjectKeptAcrossScenes) {
    Fixture f;
    // Asking for the instance too early gives null and an error on the console; it does not create
    // one.
    EXPECT_EQ(InternalOnlineLogger::Instance(), nullptr);
    EXPECT_TRUE(f.h.hasLog(LogKind::Error, "Call Init first!"));
    EXPECT_FALSE(OnlineLogger::InternalLoggerInitialized());
    OnlineLogger::InitializeInternalLogger();
    OnlineLogger::InitializeInternalLogger();
    EXPECT_TRUE(f.h.hasLog(LogKind::Warning, "Internal logger already initialized"));
    // A further Init is harmless: the instance fetched next is the one that survives the scene
    // change below.
    InternalOnlineLogger::Init();
    auto* logger = InternalOnlineLogger::Instance();
    ASSERT_NE(logger, nullptr);
    ASSERT_NE(InternalOnlineLogger::Host(), nullptr);
    EXPECT_EQ(InternalOnlineLogger::Host()->name(), "OnlineLogger");
    f.h.loadScene("B");
    EXPECT_EQ(InternalOnlineLogger::Instance(), logger);
    EXPECT_EQ(SceneObject::find("OnlineLogger"), InternalOnlineLogger::Host());
    EXPECT_EQ(InternalOnlineLogger::SIGNATURE_SECRET(), b64(Secret));
    // 63 bytes are 21 groups of three, and at four characters a group that makes 84 without
    // padding.
    EXPECT_EQ(InternalOnlineLogger::SIGNATURE_SECRET().size(), 84u);
}

TEST(OnlineLogging, TheUuidComesFromThePreferencesOrIsNew) {
    // The fixed 4 and the set [89ab] are the version and variant digits of a random UUID, so an
    // arbitrary hexadecimal string does not pass.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> uuid; // none: a new one
    };
    // The identifier is the second of the comma-separated fields: "device,0f0e-given,extra" gives
    // "0f0e-given". Text without a comma has no such field and is treated like nothing stored.
    for (auto [stored, uuid] : {Case{"device,0f0e-given,extra", "0f0e-given"}, Case{"device-only", std::nullopt},
                                Case{std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(stored.value_or("(none)"));
        Fixture f;
        // Stored before start() so that it is there when the logger settles its identifier.
        if (stored) Preferences::instance().setString("OnlineLogger", *stored);
        auto& logger = f.start();
        if (uuid) {
            EXPECT_EQ(logger.UUID(), *uuid);
        } else {
            EXPECT_TRUE(std::regex_match(logger.UUID(), guid)) << logger.UUID();
            // A generated identifier leaves the stored text as it was, so another start without a
            // usable value makes a new one.
            EXPECT_EQ(Preferences::instance().getString("OnlineLogger"), stored.value_or("")); // not stored
        }
        EXPECT_EQ(logger.ProductID(), "");
    }
}

TEST(OnlineLogging, TheBackEndTakesSaveFileEntriesOnlyOnceInitialised) {
    Fixture f;
    // Constructed before the internal logger exists, this one gets no tags. It is kept until after
    // initialisation to show that the tags are fixed at construction.
    auto early = std::make_shared<OnlineLogger>();
    EXPECT_TRUE(f.h.hasLog(LogKind::Error,
                           "InternalLogger not initialized, call OnlineLogger.InitializeInternalLogger() first"));
    EXPECT_TRUE(early->HandledTags().empty());
    EXPECT_FALSE(early->CanHandle({"SAVE_FILE"}, false));

    auto& internal = f.start();
    auto logger = std::make_shared<OnlineLogger>();
    EXPECT_EQ(logger->HandledTags(), Tags{"SAVE_FILE"});
    EXPECT_TRUE(logger->CanHandle({"X", "SAVE_FILE"}, false));
    EXPECT_TRUE(logger->CanHandle({"SAVE_FILE"}, true));
    EXPECT_FALSE(logger->CanHandle({"save_file"}, false));
    EXPECT_FALSE(logger->CanHandle({}, false));
    EXPECT_FALSE(early->CanHandle({"SAVE_FILE"}, false)); // made too early: stays deaf

    // The hand-over is inert: entries reach the back end and are dropped.
    KIVLogger::RegisterLogger(logger);
    f.awaitSwitch();
    // Without this the checks below would prove nothing: an empty queue and no batches would also
    // result from sending being switched off.
    ASSERT_TRUE(internal.CanSend());
    KIVLogger::Log("saved", CommonTags::FILE_TAG);
    KIVLogger::LogError("lost", Tags{CommonTags::FILE_TAG, CommonTags::CRITICAL});
    KIVLogger::LogException(std::make_exception_ptr(std::runtime_error("broken")), CommonTags::FILE_TAG);
    f.h.advanceSeconds(3);
    EXPECT_EQ(internal.UnsentCount(), 0u);
    EXPECT_TRUE(f.service.received().empty());
}

TEST(OnlineLogging, BatchBodyIsEscapedBase64OfTheCipherTextThenItsSignature) {
    OnlineLoggerCrypto crypto(b64(Key), b64(Iv));
    // Find records whose ciphertext has both "/" and "=" in its Base64 (deterministic: fixed
    // key, initialisation vector and content).
    std::vector<LogData> records;
    std::string body, base64;
    // Tries one message after another until the encrypted text contains both characters that need
    // escaping. The assertions after the loop catch the case where 500 attempts find none.
    for (int i = 0; i < 500; ++i) {
        LogData r;
        r.uuid = "u";
        r.message = "entry " + std::to_string(i);
        r.tags = {"SAVE_FILE"};
        r.level = LogLevel::WARNING;
        records = {r};
        base64 = *crypto.Encrypt(LogDataContainer{records}.ToCompactJson());
        if (base64.find('/') != std::string::npos && base64.find('=') != std::string::npos) break;
    }
    ASSERT_NE(base64.find('/'), std::string::npos);
    ASSERT_NE(base64.find('='), std::string::npos);
    // Encrypts the same record again with the same key and vector, so base64 from the loop can be
    // compared with the body. The crypto object was given Base64 keys, whereas the secret is
    // passed here as plain text.
    body = *InternalOnlineLogger::BatchBody(records, crypto, Secret);

    auto semicolon = body.find(';');
    ASSERT_NE(semicolon, std::string::npos);
    std::string escaped = body.substr(0, semicolon);
    EXPECT_NE(escaped.find("%2F"), std::string::npos);
    EXPECT_NE(escaped.find("%3D"), std::string::npos);
    // No raw plus sign may remain either, because a form decoder would read it as a space.
    EXPECT_EQ(escaped.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(percentDecode(escaped), base64);
    EXPECT_TRUE(std::regex_match(body.substr(semicolon + 1), std::regex("[0-9a-f]{64}")));

    auto batch = decodeBatch(body);
    EXPECT_TRUE(batch.signatureMatches);
    EXPECT_EQ(batch.json, LogDataContainer{records}.ToCompactJson());
    EXPECT_EQ(batch.json.find("\": "), std::string::npos) << "compact JSON";
    auto doc = Json::parse(batch.json);
    ASSERT_TRUE(doc);
    std::vector<std::string> names;
    // The names are collected in document order, so the comparison fixes the order of the members
    // as well as their spelling.
    for (auto& m : (*doc)["logs"][0].members()) names.push_back(m.key);
    EXPECT_EQ(names, (std::vector<std::string>{"uuid", "productID", "message", "tags", "level", "stackTrace", "PID",
                                               "timestamp", "NOnce", "Version"}));
    EXPECT_EQ((*doc)["logs"][0]["level"].getInt().valueOr(-1), 4);
}

TEST(OnlineLogging, QueuedRecordsAreSentOncePerSecondAndNotAgain) {
    Fixture f;
    auto& logger = f.start();
    f.awaitSwitch();
    ASSERT_TRUE(logger.CanSend());
    const auto before = std::chrono::system_clock::now();
    logger.WriteLog("first", {"SAVE_FILE", "CRITICAL"}, LogLevel::CRITICAL, "frame one\nframe two");
    logger.WriteLog("second", {}, LogLevel::INFO, "");
    // WriteLog does no more than queue the record; both are still there because the harness has
    // not been stepped since.
    EXPECT_EQ(logger.UnsentCount(), 2u);
    ASSERT_TRUE(testsupport::stepUntil(f.h, [&] { return !f.service.received().empty(); }));
    EXPECT_EQ(logger.UnsentCount(), 0u);

    auto batches = f.service.received();
    // Both records travel in one batch, as the send loop takes the whole queue at its turn.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(f.service.contentTypes[0], "text/plain");
    auto batch = decodeBatch(batches[0]);
    EXPECT_TRUE(batch.signatureMatches);
    auto doc = Json::parse(batch.json);
    ASSERT_TRUE(doc) << batch.json;
    const Json& logs = (*doc)["logs"];
    ASSERT_EQ(logs.size(), 2u);
    const Json& first = logs[0];
    EXPECT_EQ(first["uuid"].asString(), logger.UUID());
    EXPECT_EQ(first["productID"].asString(), "");
    EXPECT_EQ(first["message"].asString(), "first");
    EXPECT_EQ(first["tags"].size(), 2u);
    EXPECT_EQ(first["tags"][1].asString(), "CRITICAL");
    // The level is sent as a number: CRITICAL is 2, WARNING was 4 in the test above and INFO is 6.
    EXPECT_EQ(first["level"].getInt().valueOr(-1), 2);
    EXPECT_EQ(first["stackTrace"].asString(), "frame one\nframe two");
    EXPECT_EQ(first["PID"].getInt().valueOr(-1), ::getpid());
    const auto stamp = std::chrono::system_clock::time_point(std::chrono::seconds(first["timestamp"].getInt().valueOr(0)));
    // The time stamp is in whole seconds, so it can lie slightly before the moment taken above; a
    // minute leaves ample room both ways.
    EXPECT_LE(std::chrono::abs(stamp - before), 60s);
    const std::string nonce = first["NOnce"].asString();
    // Checked first so that stoll receives a short run of digits and cannot throw. The bound below
    // is one less than the largest signed 32-bit number.
    ASSERT_TRUE(std::regex_match(nonce, std::regex("[0-9]{1,10}")));
    EXPECT_LE(std::stoll(nonce), 2147483646);
    EXPECT_EQ(first["Version"].asString(), "1.0.0");
    EXPECT_EQ(logs[1]["level"].getInt().valueOr(-1), 6);
    EXPECT_EQ(logs[1]["tags"].size(), 0u);

    // An empty queue sends nothing; a batch the sink refuses is lost, not sent again.
    f.h.advanceSeconds(2.5);
    EXPECT_EQ(f.service.received().size(), 1u);
    {
        // The inner block releases the lock before the harness is stepped again. Held any longer,
        // it would block the sink's handler and the next batch would never be recorded.
        std::lock_guard lock(f.service.mutex);
        f.service.sinkStatus = 500;
    }
    logger.WriteLog("refused", {}, LogLevel::ERROR, "");
    ASSERT_TRUE(testsupport::stepUntil(f.h, [&] { return f.service.received().size() == 2; }));
    f.h.advanceSeconds(3);
    // The refused batch was received and counted as the second one; three more seconds without a
    // third show that it is not repeated.
    EXPECT_EQ(f.service.received().size(), 2u);
}

TEST(OnlineLogging, RecordsQueuedFromManyThreadsAllArriveOnce) {
    Fixture f;
    auto& logger = f.start();
    f.awaitSwitch();
    ASSERT_TRUE(logger.CanSend());
    constexpr int Threads = 8, PerThread = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t)
        writers.emplace_back([&logger, t] {
            for (int i = 0; i < PerThread; ++i)
                logger.WriteLog(std::to_string(t) + ":" + std::to_string(i), {"SAVE_FILE"}, LogLevel::INFO, "");
        });
    // Decodes each batch once, as it arrives.
    std::set<std::string> messages;
    // total counts each record that arrives while the set keeps distinct messages. Both reaching 8
    // × 200 = 1600 means that none was lost and none came twice.
    int total = 0;
    std::size_t decoded = 0;
    // Can be called repeatedly: decoded remembers how many batches were handled, so each call
    // deals with the new ones and returns the running totals.
    auto received = [&] {
        auto batches = f.service.received();
        for (; decoded < batches.size(); ++decoded) {
            auto doc = Json::parse(decodeBatch(batches[decoded]).json);
            // A batch that cannot be read is passed over, and its records then show up as missing
            // in the final count.
            if (!doc) continue;
            for (auto& record : (*doc)["logs"].items()) {
                messages.insert(record["message"].asString());
                ++total;
            }
        }
        return std::pair{messages.size(), total};
    };
    // The send loop takes records while the writers are still adding them.
    for (int i = 0; i < 120; ++i) f.h.step();
    for (auto& w : writers) w.join();
    // Waiting for "at least" lets the wait end even if duplicates arrive; the exact comparison
    // follows.
    ASSERT_TRUE(testsupport::stepUntil(f.h, [&] { return received().second >= Threads * PerThread; }));
    EXPECT_EQ(received(), (std::pair<std::size_t, int>{Threads * PerThread, Threads * PerThread}));
}

TEST(OnlineLogging, TheSendLoopEndsWhenTheApplicationQuits) {
    Fixture f;
    auto& logger = f.start();
    f.awaitSwitch();
    Application::quitting().raise();
    // The flag is set as soon as the event is raised, while the loop itself still has to reach its
    // next turn.
    EXPECT_TRUE(logger.IsQuitting());
    f.h.advanceSeconds(1.5); // the loop notices at its next turn
    logger.WriteLog("too late", {}, LogLevel::INFO, "");
    f.h.advanceSeconds(3);
    EXPECT_TRUE(f.service.received().empty());
    // The record is accepted into the queue but stays there, since nothing takes it out any more.
    EXPECT_EQ(logger.UnsentCount(), 1u);
}

TEST(OnlineLogging, ClosingDuringAStalledSendReturnsAtOnce) {
    iotest::StalledListener sink;
    // Held by pointer so that the test decides when the fixture is destroyed and can time it. The
    // listener is declared first and so outlives it.
    auto f = std::make_unique<Fixture>();
    // The site still points at the working server, so the switch check succeeds and just the send
    // hangs.
    auto s = configured(f->service.server.url(""), "https://127.0.0.1:" + std::to_string(sink.port()));
    s.requestTimeout = 60s; // only the cancel can end the send in time
    ServerConfig::Use(s);
    auto& logger = f->start();
    f->awaitSwitch();
    logger.WriteLog("stuck", {}, LogLevel::INFO, "");
    f->h.advanceSeconds(2);
    EXPECT_EQ(logger.UnsentCount(), 0u); // taken: the send is under way
    auto began = std::chrono::steady_clock::now();
    f.reset();
    // Five seconds are far below the 60-second request timeout, so the destruction cannot have
    // waited for the request to run out. The logger reference is no longer valid from here on.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);
}
