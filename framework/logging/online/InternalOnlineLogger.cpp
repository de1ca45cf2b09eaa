/*
 * Turns queued log records into encrypted, signed HTTP posts, driven by a chain of routines on one
 * component. start checks a marker file and the settings, EnableCheck asks the website, and an
 * answer of "1" starts SendLoop, which awaits SendOnce and then pauses. WriteLog fills _unsent and
 * SendOnce empties it, both under _unsentLock. Init has to run before Instance or Host gives
 * anything.
 */
#include "logging/online/InternalOnlineLogger.h"

#include "common/StaticSlot.h"
#include "common/StringUtils.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "data/ServerConfig.h"
#include "data/api/CertHandlerManager.h"
#include "data/api/UriEscape.h"
#include "io/Http.h"
#include "io/Paths.h"
#include "io/Preferences.h"
#include "system/Application.h"
#include "system/Process.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

namespace KivUtils::Common::Logging::Online {

using namespace platform;
using Data::ServerConfig;

namespace {
struct LoggerSlot {
    Ref<InternalOnlineLogger> instance;
    Ref<SceneObject> host;
};
LoggerSlot& slot() { return Common::staticSlot<LoggerSlot>(); }

// One engine per thread, seeded on first use there, so WriteLog can draw a NOnce on any thread
// without a lock.
std::mt19937_64& randomEngine() {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    return engine;
}

// A random (version 4) GUID in its 36-character hyphenated lower-case form.
std::string newGuid() {
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(byte(randomEngine()));
    // The high four bits become 4, the version: 0xb7 turns into 0x47. The next line sets the top
    // two bits of b[8] to binary 10, so 0xff turns into 0xbf and that digit is always 8, 9, a or
    // b.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

std::string newNOnce() {
    std::uniform_int_distribution<std::int32_t> value(0, 2147483646);
    return std::to_string(value(randomEngine()));
}

std::int32_t nowSeconds() {
    using namespace std::chrono;
    return static_cast<std::int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// Which of the settings online logging needs are missing, by their environment names.
std::string missingSettings(const Data::ServerSettings& s) {
    std::string missing;
    auto add = [&](const char* name) { missing += (missing.empty() ? "" : ", ") + std::string(name); };
    if (s.siteUrl.empty()) add(ServerConfig::SITE_URL_ENV);
    if (s.apiBase.empty()) add(ServerConfig::API_BASE_ENV);
    // Settings given in code have not been checked on the way in: a malformed secret is missing.
    const auto* secrets = s.onlineLogging ? &*s.onlineLogging : nullptr;
    // Without a secrets block the test stops at !secrets, so the null pointer is not followed and
    // all three names are reported.
    if (!secrets || !ServerConfig::DecodeSecret(secrets->aesKey, ServerConfig::AES_KEY_LENGTH))
        add(ServerConfig::AES_KEY_ENV);
    if (!secrets || !ServerConfig::DecodeSecret(secrets->aesIv, ServerConfig::AES_IV_LENGTH))
        add(ServerConfig::AES_IV_ENV);
    if (!secrets || !ServerConfig::DecodeSecret(secrets->signatureSecret, ServerConfig::SIGNATURE_SECRET_LENGTH))
        add(ServerConfig::HMAC_SECRET_ENV);
    return missing;
}

HttpRequestOptions request(std::string url) {
    HttpRequestOptions options;
    options.url = std::move(url);
    options.timeout = ServerConfig::Current().requestTimeout;
    options.connectTimeout = options.timeout;
    options.maxBodyBytes = InternalOnlineLogger::MAX_ANSWER_BYTES;
    Data::API::CertHandlerManager::ApplyCertHandler(options);
    return options;
}
} // namespace

void InternalOnlineLogger::Init() {
    if (slot().instance) return;
    auto& host = SceneObject::create(HOST_NAME);
    dontDestroyOnLoad(host);
    slot().host = &host;
    slot().instance = &host.addComponent<InternalOnlineLogger>();
}

InternalOnlineLogger* InternalOnlineLogger::Instance() {
    if (auto* self = slot().instance.get()) return self;
    Console::logError("Call Init first!");
    return nullptr;
}

SceneObject* InternalOnlineLogger::Host() { return slot().host.get(); }

// Gives the Base64 text; BatchBody needs the decoded bytes, which start keeps in _signatureSecret.
std::string InternalOnlineLogger::SIGNATURE_SECRET() {
    const auto& secrets = ServerConfig::Current().onlineLogging;
    return secrets ? secrets->signatureSecret : std::string();
}

void InternalOnlineLogger::Log(const std::string&, const Tags&, LogLevel, const std::string&) {}

void InternalOnlineLogger::LogException(std::exception_ptr, const Tags&, LogLevel) {}

void InternalOnlineLogger::awake() {
    auto& prefs = Preferences::instance();
    if (prefs.hasKey(PREFERENCES_KEY)) {
        std::string stored = prefs.getString(PREFERENCES_KEY);
        std::size_t comma = stored.find(',');
        // Takes the second comma-separated field. For "a,b,c" the commas are at 1 and 3, so the
        // length is 3 - 1 - 1 = 1 and the result "b". For "a,b" the inner find gives npos, the
        // length is huge and substr cuts it at the end of the string: again "b".
        if (comma != std::string::npos) _uuid = stored.substr(comma + 1, stored.find(',', comma + 1) - comma - 1);
    }
    if (_uuid.empty()) _uuid = newGuid();
}

void InternalOnlineLogger::start() {
    std::error_code ec;
    // With the error_code overload a failing file lookup does not throw; it counts as no marker,
    // and start goes on.
    if (std::filesystem::exists(Paths::applicationDataFolder() / DISABLE_MARKER, ec)) return;

    const auto& settings = ServerConfig::Current();
    // This has to come before the lines below: they dereference onlineLogging and the decoded
    // secret unchecked, and the OnlineLoggerCrypto constructor throws on a malformed key or
    // vector.
    if (auto missing = missingSettings(settings); !missing.empty()) {
        Console::log("Online logging is off: " + missing + " not configured");
        return;
    }
    _crypto = std::make_unique<OnlineLoggerCrypto>(settings.onlineLogging->aesKey, settings.onlineLogging->aesIv);
    _signatureSecret = *ServerConfig::DecodeSecret(settings.onlineLogging->signatureSecret,
                                                   ServerConfig::SIGNATURE_SECRET_LENGTH);
    Application::quitting().subscribe(this, &InternalOnlineLogger::OnQuitting);
    startRoutine(EnableCheck());
}

Routine InternalOnlineLogger::EnableCheck() {
    auto get = std::make_unique<HttpRequest>(request(ServerConfig::Current().siteUrl + ENABLE_SWITCH_PATH));
    // The predicate holds a raw pointer, so the request must outlive the wait; get keeps it until
    // the reset below.
    WaitUntil answered{[r = get.get()] { return r->done(); }};
    co_await answered;
    // Trimming lets "1" followed by a line break count as on. A failed request or another text
    // counts as off, and SendLoop is then not started.
    bool enabled = get->response().succeeded() && Common::StringUtils::trim(get->response().body) == "1";
    get.reset();
    if (!enabled) {
        Console::log("Online logging is disabled");
        co_return;
    }
    Console::log("Start online logging");
    _canSend = true;
    startRoutine(SendLoop());
}

// Awaiting SendOnce keeps batches from overlapping, so the pause begins when a post has ended: at
// normal time scale a post of 0.4 s puts the next batch about 1.4 s after the last. A quit during
// the pause ends the loop without another send.
Routine InternalOnlineLogger::SendLoop() {
    while (!_isQuitting) {
        co_await SendOnce();
        co_await WaitSeconds{SEND_INTERVAL};
    }
}

Routine InternalOnlineLogger::SendOnce() {
    std::vector<LogData> records;
    {
        // The swap takes the whole queue in one short lock. The block ends before encryption and
        // the wait, so WriteLog is not held up and the mutex is not held across a co_await.
        std::lock_guard lock(_unsentLock);
        records.swap(_unsent);
    }
    if (records.empty()) co_return;
    auto body = BatchBody(records, *_crypto, _signatureSecret);
    if (!body) {
        Console::logWarning("An online log batch could not be encrypted (" + body.error() + "); it is dropped.");
        co_return;
    }
    auto options = request(ServerConfig::Current().apiBase + "/" + LOG_SINK_METHOD);
    options.method = HttpMethod::Post;
    options.headers = {{"Content-Type", "text/plain"}};
    options.body = std::move(body).value();
    // The answer is not examined: a batch that fails is not sent again.
    auto post = std::make_unique<HttpRequest>(std::move(options));
    WaitUntil sent{[r = post.get()] { return r->done(); }};
    co_await sent;
}

Result<std::string> InternalOnlineLogger::BatchBody(const std::vector<LogData>& records,
                                                    const OnlineLoggerCrypto& crypto, std::string_view signatureSecret) {
    auto cipher = crypto.Encrypt(LogDataContainer{records}.ToCompactJson());
    if (!cipher) return Failure{cipher.error()};
    // The signature covers the unescaped Base64 text, so a receiver has to unescape before
    // comparing. Escaping is needed because Base64 may hold +, / and =: "ab+/" is sent as
    // "ab%2B%2F".
    return Data::API::EscapeDataString(*cipher) + ";" + OnlineLoggerCrypto::Sign(*cipher, signatureSecret);
}

void InternalOnlineLogger::WriteLog(std::string message, Tags tags, LogLevel level, std::string stackTrace) {
    LogData record;
    record.uuid = _uuid;
    record.productID = _productID;
    record.message = std::move(message);
    record.tags = std::move(tags);
    record.level = level;
    record.stackTrace = std::move(stackTrace);
    record.PID = currentProcessId();
    record.timestamp = nowSeconds();
    record.NOnce = newNOnce();
    record.Version = RECORD_VERSION;
    // The record is complete before the lock is taken, so the lock covers just the append.
    std::lock_guard lock(_unsentLock);
    _unsent.push_back(std::move(record));
}

std::size_t InternalOnlineLogger::UnsentCount() const {
    std::lock_guard lock(_unsentLock);
    return _unsent.size();
}

} // namespace KivUtils::Common::Logging::Online
