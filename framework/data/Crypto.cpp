/*
 * Turns save text into encrypted Base64 and back with a key fixed at construction. Both directions
 * reject empty input first, then fetch the key through key(), which throws when none is held.
 * Errors returned by the cipher or the decoder are turned into exceptions.
 */
#include "data/Crypto.h"

#include "interface/ProductConfig.h"
#include "io/Base64.h"
#include "io/Crypto.h"

#include <stdexcept>

namespace KivUtils::Data {

using Interface::ProductConfig;

Crypto::Crypto() {
    // Construction does not fail for want of a key: _key may stay empty, and the first use reports
    // it.
    if (auto* config = ProductConfig::getInstance()) _key = config->saveFileKey();
    else _key = ProductConfig::resolveSaveFileKey("");
}

Crypto::Crypto(std::string_view key) {
    // Checked before storing, so an object built this way holds a valid key.
    if (!ProductConfig::isValidSaveFileKey(key)) throw std::invalid_argument(BAD_KEY);
    _key = std::string(key);
}

const std::string& Crypto::key() const {
    if (!_key) throw std::runtime_error(NO_KEY);
    return *_key;
}

std::string Crypto::Encrypt(const std::string& originalString) {
    if (originalString.empty()) throw std::invalid_argument(EMPTY_ENCRYPT);
    auto k = platform::asBytes(key());
    auto cipher = platform::desCbcEncrypt(k, k, platform::asBytes(originalString));
    if (!cipher) throw std::runtime_error("Could not encrypt: " + cipher.error());
    return platform::base64Encode(cipher.value());
}

std::string Crypto::Decrypt(const std::string& cryptedString) {
    if (cryptedString.empty()) throw std::invalid_argument(EMPTY_DECRYPT);
    // Fetched before decoding, so a missing key is reported even when the text is damaged too.
    auto k = platform::asBytes(key());
    auto bytes = platform::base64Decode(cryptedString);
    if (!bytes) throw std::runtime_error("Could not decrypt: " + bytes.error());
    auto plain = platform::desCbcDecrypt(k, k, bytes.value());
    if (!plain) throw std::runtime_error("Could not decrypt: " + plain.error());
    return platform::toText(plain.value());
}

} // namespace KivUtils::Data
