#pragma once
// Where the network services go, and the secrets of online logging.
//
//   connectivity probes  KIV_CONNECTIVITY_PROBES (six comma-separated addresses), else the
//                        product configuration's "CONNECTIVITY_PROBES"; an empty first entry
//                        is the maker's version checker on the website (SITE_URL/VERSIONS/CHECKER)
//   website, API         KIV_SITE_URL, KIV_API_BASE, else "SITE_URL", "API_BASE" of the
//                        product configuration; https:// addresses only
//   online-logging       KIV_LOG_AES_KEY, KIV_LOG_AES_IV, KIV_LOG_HMAC_SECRET (Base64), else the
//   secrets              members of those names in <application data>/<product>/online-logging.json,
//                        a file that must be readable by its owner alone
//
// A refused value is reported once as a warning that names its source, never the value.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace KivUtils::Data {

// The Base64 texts as configured; each decodes to printable ASCII of a fixed length.
struct OnlineLoggingSecrets {
    std::string aesKey;          // 32 characters (an AES-256 key), 44 in Base64
    std::string aesIv;           // 16 characters, 24 in Base64
    std::string signatureSecret; // 63 characters, 84 in Base64
};

struct ServerSettings {
    std::vector<std::string> connectivityProbes; // in the checker's order; an empty one is unset
    std::string siteUrl;                         // without a trailing '/'; empty: unset
    std::string apiBase;                         // likewise
    std::optional<OnlineLoggingSecrets> onlineLogging; // all three, or none
    std::chrono::milliseconds probeTimeout{10000};
    std::chrono::milliseconds requestTimeout{10000}; // online-logging requests
};

class ServerConfig {
public:
    static constexpr const char* PROBES_ENV = "KIV_CONNECTIVITY_PROBES";
    static constexpr const char* SITE_URL_ENV = "KIV_SITE_URL";
    static constexpr const char* API_BASE_ENV = "KIV_API_BASE";
    static constexpr const char* AES_KEY_ENV = "KIV_LOG_AES_KEY";
    static constexpr const char* AES_IV_ENV = "KIV_LOG_AES_IV";
    static constexpr const char* HMAC_SECRET_ENV = "KIV_LOG_HMAC_SECRET";
    static constexpr const char* SECRETS_FILE_NAME = "online-logging.json";
    static constexpr const char* MAKER_PROBE_PATH = "/VERSIONS/CHECKER";
    static constexpr std::size_t PROBE_COUNT = 6;
    static constexpr std::size_t AES_KEY_LENGTH = 32;
    static constexpr std::size_t AES_IV_LENGTH = 16;
    static constexpr std::size_t SIGNATURE_SECRET_LENGTH = 63;

    // Resolved on first use (by then the product configuration has loaded) and kept.
    static const ServerSettings& Current();
    // Replaces the settings (tests, or a product that configures them in code).
    static void Use(ServerSettings settings);
    // Reads the environment, the secrets file and the product configuration now.
    static ServerSettings Resolve();

    static std::filesystem::path SecretsFile();
    // The text that `base64` decodes to, when it is `length` printable ASCII characters.
    static std::optional<std::string> DecodeSecret(const std::string& base64, std::size_t length);
};

} // namespace KivUtils::Data
