#pragma once
#include <string>

namespace KivUtils::Data::IO::Common {

// Text in, text out; the stored form of a save file.
class ICrypto {
public:
    virtual ~ICrypto() = default;
    virtual std::string Encrypt(const std::string& originalString) = 0;
    virtual std::string Decrypt(const std::string& encryptedString) = 0;
};

} // namespace KivUtils::Data::IO::Common
