#include "data/api/CertHandlerManager.h"

#include "common/StaticSlot.h"
#include "io/Http.h"

namespace KivUtils::Data::API {

CertHandlerManager& CertHandlerManager::Instance() { return Common::staticSlot<CertHandlerManager>(); }

void CertHandlerManager::ApplyCertHandler(platform::HttpRequestOptions& request) {
    // Verification itself is never switched off; only the authority can be chosen.
    request.trustedAuthorityFile = Instance()._trustedAuthorityFile;
}

} // namespace KivUtils::Data::API
