/*
 * Encrypts and signs batch text. The key and vector are decoded once, at construction, and used by
 * Encrypt, while Sign is static and takes its secret from the caller.
 */
#include "logging/online/OnlineLoggerCrypto.h"

#include "data/ServerConfig.h"
#include "io/Base64.h"
#include "io/Crypto.h"

#include <stdexcept>

namespace KivUtils::Common::Logging::Online {

using Data::ServerConfig;

OnlineLoggerCrypto::OnlineLoggerCrypto(const std::string& keyBase64, const std::string& ivBase64) {
    auto key = ServerConfig::DecodeSecret(keyBase64, ServerConfig::AES_KEY_LENGTH);
    auto iv = ServerConfig::DecodeSecret(ivBase64, ServerConfig::AES_IV_LENGTH);
    // Both results are tested before they are dereferenced below, so an object that exists has a
    // 32-byte key and a 16-byte vector.
    if (!key) throw std::invalid_argument("The online-logging key must be Base64 of 32 printable ASCII characters");
    if (!iv)
        throw std::invalid_argument(
            "The online-logging initialisation vector must be Base64 of 16 printable ASCII characters");
    _key = std::move(*key);
    _iv = std::move(*iv);
}

platform::Result<std::string> OnlineLoggerCrypto::Encrypt(std::string_view plainText) const {
    // Padding fills the last 16-byte block: 20 bytes of text become 32 of cipher and then 44
    // Base64 characters.
    auto cipher = platform::aes256CbcEncrypt(platform::asBytes(_key), platform::asBytes(_iv),
                                             platform::asBytes(plainText));
    if (!cipher) return platform::Failure{cipher.error()};
    return platform::base64Encode(*cipher);
}

std::string OnlineLoggerCrypto::Sign(std::string_view text, std::string_view secret) {
    return platform::toHex(platform::hmacSha256(platform::asBytes(secret), platform::asBytes(text)));
}

} // namespace KivUtils::Common::Logging::Online
