#pragma once
// The one place where the framework's HTTPS requests get their certificate policy: the
// platform's standard validation of the server's certificate, against the system's
// authorities or, when one is configured, against that authority alone.

#include <filesystem>

namespace platform {
struct HttpRequestOptions;
}

namespace KivUtils::Data::API {

class CertHandlerManager {
public:
    static CertHandlerManager& Instance();
    // Before every request of the framework is sent.
    static void ApplyCertHandler(platform::HttpRequestOptions& request);

    // A PEM authority to trust instead of the system's (a server with a private
    // certificate, such as a test server); empty: the system's.
    void TrustedAuthorityFile(std::filesystem::path file) { _trustedAuthorityFile = std::move(file); }
    const std::filesystem::path& TrustedAuthorityFile() const { return _trustedAuthorityFile; }

private:
    std::filesystem::path _trustedAuthorityFile;
};

} // namespace KivUtils::Data::API
