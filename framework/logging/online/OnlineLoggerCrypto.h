#pragma once
// The cipher and signature of online-log batches. The key, initialisation vector and
// signing secret are configuration (ServerConfig); nothing here logs or shows them.

#include "io/Result.h"

#include <string>
#include <string_view>

namespace KivUtils::Common::Logging::Online {

class OnlineLoggerCrypto {
public:
    // The key (32 printable ASCII characters) and initialisation vector (16) in Base64, as
    // configured; anything else is misuse (std::invalid_argument, naming neither value).
    OnlineLoggerCrypto(const std::string& keyBase64, const std::string& ivBase64);

    // Base64 of AES-256-CBC with PKCS#7 padding of the text's UTF-8 bytes.
    platform::Result<std::string> Encrypt(std::string_view plainText) const;
    // HMAC-SHA256 keyed with the secret's bytes over the text's bytes, as 64 lower-case
    // hexadecimal digits.
    static std::string Sign(std::string_view text, std::string_view secret);

private:
    std::string _key;
    std::string _iv;
};

} // namespace KivUtils::Common::Logging::Online
