#pragma once
// The online half of logging: a hidden component, kept across scene loads, that asks the
// maker's website whether online logging is switched on and, when it is, sends the records
// waiting in its queue once per second as one encrypted, signed batch.
//
// The hand-over from the logger back end is inert in this system: Log and LogException
// accept an entry and drop it, so the queue stays empty. WriteLog queues a record; it is
// what a hand-over that queues would call.

#include "core/Component.h"
#include "core/Routine.h"
#include "core/SceneObject.h"
#include "io/Result.h"
#include "logging/LogTypes.h"
#include "logging/online/LogData.h"
#include "logging/online/LogLevel.h"
#include "logging/online/OnlineLoggerCrypto.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace KivUtils::Common::Logging::Online {

class InternalOnlineLogger : public platform::Component {
public:
    using LogLevel = Online::LogLevel;

    static constexpr const char* HOST_NAME = "OnlineLogger";
    static constexpr const char* PREFERENCES_KEY = "OnlineLogger";
    static constexpr const char* DISABLE_MARKER = "KIV_DISABLE_LOGGING";
    static constexpr const char* ENABLE_SWITCH_PATH = "/uploads/LOGGER";
    static constexpr const char* LOG_SINK_METHOD = "Logging/WriteLog";
    static constexpr const char* RECORD_VERSION = "1.0.0";
    static constexpr double SEND_INTERVAL = 1.0; // seconds of scaled time between sends
    // Answers of the website and the log sink are small; larger ones fail the request.
    static constexpr std::size_t MAX_ANSWER_BYTES = 64 * 1024;

    // Creates the hidden object "OnlineLogger" with the component, unless it exists.
    static void Init();
    // None (after the console error "Call Init first!") before Init.
    static InternalOnlineLogger* Instance();
    static platform::SceneObject* Host();
    // The signing secret as configured (Base64); empty when unset.
    static std::string SIGNATURE_SECRET();

    static void Log(const std::string& message, const Tags& tags, LogLevel level, const std::string& stackTrace);
    static void LogException(std::exception_ptr ex, const Tags& tags, LogLevel level);

    // Queues one record; any thread.
    void WriteLog(std::string message, Tags tags, LogLevel level, std::string stackTrace);

    // The request body of one batch: the Base64 ciphertext of the records' compact JSON,
    // percent-encoded, then ";" and the signature of the unescaped Base64 text.
    static platform::Result<std::string> BatchBody(const std::vector<LogData>& records,
                                                   const OnlineLoggerCrypto& crypto, std::string_view signatureSecret);

    const std::string& UUID() const { return _uuid; }
    const std::string& ProductID() const { return _productID; }
    bool IsQuitting() const { return _isQuitting; }
    bool CanSend() const { return _canSend; }
    std::size_t UnsentCount() const;

protected:
    void awake() override;
    // Reads the configuration here, once every object of the first scene is awake.
    void start() override;

private:
    platform::Routine EnableCheck();
    platform::Routine SendLoop();
    platform::Routine SendOnce();
    void OnQuitting() { _isQuitting = true; }

    std::string _uuid;
    std::string _productID;
    mutable std::mutex _unsentLock; // guards _unsent
    std::vector<LogData> _unsent;
    bool _isQuitting = false;
    bool _canSend = false;
    std::unique_ptr<OnlineLoggerCrypto> _crypto;
    std::string _signatureSecret;
};

} // namespace KivUtils::Common::Logging::Online
