#pragma once
// The save files' cipher: Base64 of DES-CBC with PKCS#7 padding over the UTF-8 text, the
// 8-character key serving as key and initialisation vector. The key is configuration (the
// product configuration, or the environment variable KIV_SAVEFILE_KEY); it is never logged.

#include "data/io/ICrypto.h"

#include <optional>
#include <string>
#include <string_view>

namespace KivUtils::Data {

class Crypto : public IO::Common::ICrypto {
public:
    static constexpr const char* EMPTY_ENCRYPT = "The string which needs to be encrypted can not be null.";
    static constexpr const char* EMPTY_DECRYPT = "The string which needs to be decrypted can not be null.";
    static constexpr const char* NO_KEY =
        "No valid save-file key (8 printable ASCII characters) is configured; save files can be neither read nor written.";
    static constexpr const char* BAD_KEY = "The save-file key must be 8 printable ASCII characters.";

    // The configured key; without a valid one every Encrypt and Decrypt throws NO_KEY.
    Crypto();
    // A given key; one that is not 8 printable ASCII characters throws BAD_KEY.
    explicit Crypto(std::string_view key);

    // Empty text: std::invalid_argument with the texts above. Cipher and Base64 problems
    // (a wrong key, a damaged text) throw std::runtime_error.
    std::string Encrypt(const std::string& originalString) override;
    std::string Decrypt(const std::string& cryptedString) override;

    bool hasKey() const { return _key.has_value(); }

private:
    const std::string& key() const;
    std::optional<std::string> _key;
};

} // namespace KivUtils::Data
