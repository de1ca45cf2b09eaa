/*
 * Decides from a server response whether a newer version than the running one exists. Every
 * outcome passes through finish, which records the state and tells the listeners. State and last
 * response sit in a slot shared by all checks, so they can be read without the object that ran the
 * check, and a later check overwrites them.
 */
#include "interface/standalone/VersionCheck.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "interface/ProductConfig.h"
#include "logging/KIVLogger.h"

namespace KivUtils::Interface::Standalone {

using namespace platform;
using Common::Logging::KIVLogger;
using Data::API::VersionNumber;

namespace {
struct CheckSlot {
    VersionCheckState currentState = VersionCheckState::NOT_CHECKED;
    VersionCheck::Response::Ptr lastResponse;
};
CheckSlot& slot() { return Common::staticSlot<CheckSlot>(); }
} // namespace

VersionCheck::VersionCheck(VersionNumber currentVersion) : _currentStandaloneVersion(currentVersion) {}

// None when there is no product configuration, and also when its version text can't be parsed.
std::optional<VersionNumber> VersionCheck::RunningVersion() {
    auto* config = ProductConfig::getInstance();
    return config ? VersionNumber::Parse(config->VERSION_STRING) : std::nullopt;
}

bool VersionCheck::AvailableForVersionCheck() {
    auto* config = ProductConfig::getInstance();
    return config && !config->PACKAGE_NAME.empty();
}

VersionCheckState VersionCheck::State() { return slot().currentState; }

VersionCheck::Response::Ptr VersionCheck::LastResponse() { return slot().lastResponse; }

// State and done flag are set before the event is raised, so a listener that reads them already
// sees the outcome.
void VersionCheck::finish(VersionCheckState state) {
    slot().currentState = state;
    _isDone = true;
    _versionCheckComplete.raise(state);
}

// Asks no server: it reports OK at once, during the call, and leaves the last response as it was.
void VersionCheck::DoCheckVersion(Component*) { finish(VersionCheckState::OK); }

void VersionCheck::OnServerResponse(Response::Ptr response) {
    if (!response) {
        Console::logError("[UPDATE]Unexpected null response from server!");
        // An error response stands in for the null one, so LastResponse doesn't keep showing the
        // result of an earlier check.
        slot().lastResponse = Response::Error("Unexpected null response from server!");
        finish(VersionCheckState::ERROR);
        return;
    }
    // Stored before its content is examined, so a response without a version can still be read
    // after the check ends in ERROR.
    slot().lastResponse = response;
    if (response->Data && response->Data->Version) {
        const VersionNumber& server = *response->Data->Version;
        KIVLogger::Log("[UPDATE]Valid response from server!");
        KIVLogger::Log("[UPDATE]Current version: " + _currentStandaloneVersion.ToString());
        KIVLogger::Log("[UPDATE]Server version: " + server.ToString());
        // Only a lower running version counts as outdated; one equal to or above the server's
        // gives OK.
        finish(_currentStandaloneVersion < server ? VersionCheckState::NEWER_ON_SERVER : VersionCheckState::OK);
        return;
    }
    KIVLogger::Log("[UPDATE]Invalid response from server!");
    finish(VersionCheckState::ERROR);
}

Routine VersionCheck::DoVersionCheckError() {
    // Waiting a frame keeps the event out of the call that starts the routine, so a listener added
    // right after that call still receives it.
    co_await NextFrame{};
    finish(VersionCheckState::ERROR);
}

} // namespace KivUtils::Interface::Standalone
