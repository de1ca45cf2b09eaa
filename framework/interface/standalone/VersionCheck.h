#pragma once
// Turns the server's version answer (APIClient::GetAppVersion) into a VersionCheckState:
//
//   VersionCheck check(*VersionCheck::RunningVersion());
//   check.VersionCheckComplete().subscribe(...);
//   APIClient::Instance().GetAppVersion(package, [&](auto r) { check.OnServerResponse(r); }, 10);

#include "core/Component.h"
#include "core/Event.h"
#include "core/Routine.h"
#include "data/api/APIResponse.h"
#include "data/api/VersionNumber.h"
#include "data/api/responses/ServerVersion.h"
#include "interface/standalone/VersionCheckState.h"

#include <optional>

namespace KivUtils::Interface::Standalone {

class VersionCheck {
public:
    using Response = Data::API::APIResponse<Data::API::Responses::ServerVersion>;

    explicit VersionCheck(Data::API::VersionNumber currentVersion);

    // The running application's version: the product configuration's VERSION_STRING.
    static std::optional<Data::API::VersionNumber> RunningVersion();
    // True when the product configuration names a package.
    static bool AvailableForVersionCheck();

    static VersionCheckState State();
    // The last envelope handled; none before the first answer.
    static Response::Ptr LastResponse();

    // The check that does not ask the server: OK at once.
    void DoCheckVersion(platform::Component* parent);
    // The answer handler for APIClient::GetAppVersion.
    void OnServerResponse(Response::Ptr response);
    // Waits one frame, then ends in ERROR. The check must outlive the routine.
    platform::Routine DoVersionCheckError();

    platform::Event<VersionCheckState>& VersionCheckComplete() { return _versionCheckComplete; }
    // True once the check has ended, in whichever state.
    bool IsDone() const { return _isDone; }
    const Data::API::VersionNumber& currentStandaloneVersion() const { return _currentStandaloneVersion; }

private:
    void finish(VersionCheckState state);

    Data::API::VersionNumber _currentStandaloneVersion;
    platform::Event<VersionCheckState> _versionCheckComplete;
    bool _isDone = false;
};

} // namespace KivUtils::Interface::Standalone
