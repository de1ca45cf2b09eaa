/*
 * Runs the start-up as a chain: awake adds the services starter and waits for its completion
 * event, OnServicesInitComplete then starts the DoGlobalInit routine, and that ends in
 * versionCheckDone and openLogo. The routine gives the settings, the navigator and the sound
 * layers their saved state before it asks for the player scene, so the logo already runs with
 * them.
 */
#include "interface/GlobalInit.h"

#include "common/MainThreadTracker.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "data/connectivity/ConnectivityChecker.h"
#include "interface/ServicesInit.h"
#include "interface/navigation/Navigator.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"
#include "logging/KIVLogger.h"
#include "logging/online/OnlineLogger.h"
#include "sound/SoundManager.h"
#include "system/Application.h"

namespace KivUtils::Interface {

using namespace platform;
using Standalone::VersionCheckState;

void GlobalInit::awake() {
    Application::runInBackground(true);
    sceneObject().addComponent<Common::ThreadTracker::MainThreadTracker>();
    addServicesInit().ServicesInitComplete.subscribe(this, &GlobalInit::OnServicesInitComplete);
    Common::Logging::KIVLogger::Init();
    Common::Logging::Online::OnlineLogger::InitializeInternalLogger();
    Common::Logging::KIVLogger::RegisterLogger(std::make_shared<Common::Logging::Online::OnlineLogger>());
}

ServicesInit& GlobalInit::addServicesInit() { return sceneObject().addComponent<ServicesInit>(); }

// The result is only logged: start-up goes on even when it is false.
void GlobalInit::OnServicesInitComplete(bool result) {
    Console::log(std::string("Online services initialised: ") + (result ? "true" : "false"));
    Video::FullscreenPlayer::isDebug(false);
    Application::sleepTimeout(SleepNever);
    startRoutine(DoGlobalInit());
}

Routine GlobalInit::DoGlobalInit() {
    co_await EndOfFrame{};

    auto& saveData = Interface::Data::SaveDataManager::getInstance();
    // Readers such as loadPrivacyPolicy get their settings through SettingsFactory, so the
    // reference is set before the routine goes on to load a scene.
    KivUtils::Data::SettingsFactory::SetSettingsReference(&saveData);
    // Its result is awaited only when the navigator is about to load the main interface.
    if (!saveData.OfflineVideoStorage()) KivUtils::Data::Connectivity::ConnectivityChecker::CheckInternet();

    auto& navigator = Navigation::Navigator::getInstance();
    // The function knows the screen's component type and the template holds the object; with
    // either one absent the navigator is left as it is. This comes before openLogo so that its
    // load can already use the loading screen.
    if (_giveTemplate && _loadingScreenTemplate) _giveTemplate(navigator, _loadingScreenTemplate);

    const int quality = saveData.QualityLevel();
    if (Application::qualityLevel() != quality) Application::qualityLevel(quality);

    auto& sound = Sound::SoundManager::getInstance();
    sound.getLayerByName(Sound::SoundManager::BACKGROUND)->Volume(saveData.backgroundVolume());
    sound.getLayerByName(Sound::SoundManager::SFX)->Volume(saveData.sfxVolume());
    sound.getLayerByName(Sound::SoundManager::VOICE)->Volume(saveData.voiceVolume());

    versionCheckDone(VersionCheckState::OK);
}

// Each state leads to openLogo; the outcome changes just the message in the log.
void GlobalInit::versionCheckDone(VersionCheckState state) {
    if (state == VersionCheckState::OK) Console::log("Client has right version.");
    else if (state == VersionCheckState::NEWER_ON_SERVER) Console::log("Server has newer version!");
    else Console::log("Version check failed, move on!");
    openLogo();
}

void GlobalInit::recordLogoMovie() {
    Video::MovieConfig::Create(LOGO_MOVIE, std::string(Navigation::Navigator::INTERFACE_SCENE),
                               std::string(Navigation::Navigator::INTERFACE_SCENE), false, false, false, false, false,
                               Video::MovieConfig::MovieType::FORCED_TEMP_FILE, true);
}

void GlobalInit::openLogo() {
    // The movie is recorded before the load, so the player scene finds it configured when it
    // starts.
    recordLogoMovie();
    // The start-up scene shows nothing but its background: there is nothing to fade over.
    auto& navigator = Navigation::Navigator::getInstance();
    // Applies to the next load, so it has to come before LoadLevel.
    navigator.coverNextLoadAtOnce();
    navigator.LoadLevel(PLAYER_SCENE);
}

void GlobalInit::loadPrivacyPolicy() {
    auto* settings = KivUtils::Data::SettingsFactory::Settings();
    // With no settings reference the policy counts as not accepted and its scene is loaded.
    bool accepted = settings && settings->AcceptedPrivacyPolicy();
    Navigation::Navigator::getInstance().LoadLevel(accepted ? PLAYER_SCENE : PRIVACY_POLICY_SCENE);
}

} // namespace KivUtils::Interface
