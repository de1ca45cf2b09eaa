/*
 * Builds the server settings from three places: environment variables, the product configuration
 * and an owner-only JSON file of secrets. Resolve reads them afresh and takes each value from the
 * first source that supplies one, the environment ahead of the others. Current calls it once and
 * keeps the result in a static slot, which Use overwrites. A value that fails its check is logged
 * by its source's name and left unset, so callers have to expect empty addresses and absent
 * secrets.
 */
#include "data/ServerConfig.h"

#include "common/StaticSlot.h"
#include "common/StringUtils.h"
#include "core/Log.h"
#include "interface/ProductConfig.h"
#include "io/Base64.h"
#include "io/Files.h"
#include "io/Json.h"
#include "io/Paths.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace KivUtils::Data {

using namespace platform;
using Interface::ProductConfig;

namespace {

// Empty until the first Current() or Use(); emptiness is what triggers resolving.
struct ConfigSlot {
    std::optional<ServerSettings> current;
};

// A variable set to an empty text counts as unset, so the next source is tried. The value is
// copied because later environment calls may overwrite the buffer getenv returns.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// Keeps empty parts, so positions survive: "a,,b" gives "a", "", "b", and five commas always give
// six entries. After the last comma, npos - from is a huge count, which substr cuts to the rest of
// the text.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t comma = text.find(',', from);
        parts.push_back(Common::StringUtils::trim(std::string_view(text).substr(from, comma - from)));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return parts;
}

bool startsWithHttps(const std::string& url) {
    if (url.size() <= 8) return false;
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://";
}

// An https address from the environment, else from the product configuration.
std::string baseAddress(const char* envName, const char* configName, const std::string* configValue) {
    std::string source;
    std::string value;
    // A variable that is set decides the matter: if it is blank or not https, the result is empty
    // and the product configuration is not consulted.
    if (auto env = environment(envName)) {
        value = Common::StringUtils::trim(*env);
        source = std::string("The environment variable ") + envName;
    } else if (configValue && !Common::StringUtils::trim(*configValue).empty()) {
        value = Common::StringUtils::trim(*configValue);
        source = std::string("The product configuration's \"") + configName + "\"";
    }
    if (value.empty()) return {};
    if (!startsWithHttps(value)) {
        Console::logWarning(source + " is not an https:// address; it is not used.");
        return {};
    }
    while (value.ends_with('/')) value.pop_back();
    return value;
}

// Returns exactly PROBE_COUNT entries on every path, which lets Resolve call front() unchecked.
// Unlike a refused base address, an environment list of the wrong length falls back to the product
// configuration.
std::vector<std::string> probeList(const ProductConfig* config) {
    if (auto env = environment(ServerConfig::PROBES_ENV)) {
        auto probes = splitAtCommas(*env);
        if (probes.size() == ServerConfig::PROBE_COUNT) return probes;
        Console::logWarning(std::string("The environment variable ") + ServerConfig::PROBES_ENV + " holds " +
                            std::to_string(probes.size()) +
                            " addresses instead of six; the product configuration's probes are used.");
    }
    if (config && !config->CONNECTIVITY_PROBES.empty()) {
        if (config->CONNECTIVITY_PROBES.size() == ServerConfig::PROBE_COUNT) return config->CONNECTIVITY_PROBES;
        Console::logWarning("The product configuration's \"CONNECTIVITY_PROBES\" holds " +
                            std::to_string(config->CONNECTIVITY_PROBES.size()) +
                            " addresses instead of six; the probes are unset.");
    }
    return std::vector<std::string>(ServerConfig::PROBE_COUNT);
}

// The secrets file's members, when the file exists and only its owner can read it.
std::optional<Json> secretsFile() {
    auto file = ServerConfig::SecretsFile();
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (status.type() != std::filesystem::file_type::regular) {
        Console::logWarning("The online-logging secrets file " + file.string() + " is not a file; it is not used.");
        return std::nullopt;
    }
    using std::filesystem::perms;
    // Any single group or other bit is enough to refuse: mode 0640 leaves group read set, while
    // 0600 leaves nothing.
    if ((status.permissions() & (perms::group_all | perms::others_all)) != perms::none) {
        Console::logWarning("The online-logging secrets file " + file.string() +
                            " can be read or changed by other users; it is not used. Make it readable by its owner "
                            "alone (chmod 600).");
        return std::nullopt;
    }
    auto text = readTextFile(file);
    // A read failure is turned into a failed parse result, so one check below covers an unreadable
    // file, invalid JSON and a non-object.
    auto doc = text ? Json::parse(*text) : Result<Json>(Failure{text.error()});
    if (!doc || !doc->isObject()) {
        Console::logWarning("The online-logging secrets file " + file.string() +
                            " is not a JSON object of texts; it is not used.");
        return std::nullopt;
    }
    return std::move(doc).value();
}

// One secret: the environment first, then the file; a malformed one is refused.
std::optional<std::string> secret(const char* name, std::size_t length, const std::optional<Json>& file) {
    std::string value;
    std::string source;
    if (auto env = environment(name)) {
        // Once the variable is set, the file is not tried for this secret, even if the value turns
        // out malformed.
        value = *env;
        source = std::string("The environment variable ") + name;
    } else if (const Json* member = file ? file->find(name) : nullptr; member && member->isString()) {
        value = member->asString();
        source = std::string("The member \"") + name + "\" of " + ServerConfig::SecretsFile().string();
    } else {
        return std::nullopt;
    }
    // Decoding serves only as a check; the Base64 text itself is returned, as OnlineLoggingSecrets
    // expects.
    if (!ServerConfig::DecodeSecret(value, length)) {
        Console::logWarning(source + " is not Base64 of " + std::to_string(length) +
                            " printable ASCII characters; it is not used.");
        return std::nullopt;
    }
    return value;
}

} // namespace

// The length is that of the decoded bytes and must match exactly: a 32-character key arrives as 44
// Base64 characters. Bytes outside 0x20 to 0x7e, such as a trailing newline, refuse the whole
// secret.
std::optional<std::string> ServerConfig::DecodeSecret(const std::string& base64, std::size_t length) {
    auto bytes = base64Decode(base64);
    if (!bytes || bytes->size() != length) return std::nullopt;
    for (auto b : *bytes)
        if (b < 0x20 || b > 0x7e) return std::nullopt;
    return toText(*bytes);
}

std::filesystem::path ServerConfig::SecretsFile() {
    return Paths::applicationDataFolder() / Paths::config().productName / SECRETS_FILE_NAME;
}

ServerSettings ServerConfig::Resolve() {
    const ProductConfig* config = ProductConfig::getInstance();
    ServerSettings s;
    s.siteUrl = baseAddress(SITE_URL_ENV, "SITE_URL", config ? &config->SITE_URL : nullptr);
    s.apiBase = baseAddress(API_BASE_ENV, "API_BASE", config ? &config->API_BASE : nullptr);
    s.connectivityProbes = probeList(config);
    // Needs siteUrl resolved first. The path brings its own leading '/', and baseAddress has
    // stripped any from the end of the site address.
    if (s.connectivityProbes.front().empty() && !s.siteUrl.empty())
        s.connectivityProbes.front() = s.siteUrl + MAKER_PROBE_PATH;

    // Read once and shared by the three lookups, so a refused file is logged once.
    auto file = secretsFile();
    auto key = secret(AES_KEY_ENV, AES_KEY_LENGTH, file);
    auto iv = secret(AES_IV_ENV, AES_IV_LENGTH, file);
    auto signature = secret(HMAC_SECRET_ENV, SIGNATURE_SECRET_LENGTH, file);
    // Two valid secrets out of three leave online logging unset.
    if (key && iv && signature) s.onlineLogging = OnlineLoggingSecrets{*key, *iv, *signature};
    return s;
}

// Later changes to the environment or files go unseen until Resolve() is called and its result
// given to Use(). The reference points into the slot, so a later Use() changes what it shows; copy
// whatever must stay the same.
const ServerSettings& ServerConfig::Current() {
    auto& slot = Common::staticSlot<ConfigSlot>();
    if (!slot.current) slot.current = Resolve();
    return *slot.current;
}

void ServerConfig::Use(ServerSettings settings) { Common::staticSlot<ConfigSlot>().current = std::move(settings); }

} // namespace KivUtils::Data
