/*
 * Runs the home scene's controls: buttons open panels, settings events adjust sound or retry the
 * movie player, and a few coroutines delay work until later frames. awake obtains the settings and
 * subscribes to them, then start either leaves for the intro or connects the buttons, panels and
 * profile label. activeCanvas holds the one open panel; openPanel, the close handling, the
 * resolution question and Escape all go by it. Pointer capture is switched off for the video
 * message and comes back two frames after an answer or a panel's closing, unless another panel is
 * open by then.
 */
#include "interface/MainInterface.h"

#include "common/KIVCam.h"
#include "common/StaticSlot.h"
#include "common/StringUtils.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "data/ISettings.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventProccessor.h"
#include "events/UiMouseEventSource.h"
#include "interface/ActionList.h"
#include "interface/CapButton.h"
#include "interface/GlobalInit.h"
#include "interface/ProductConfig.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/language/LanguageProvider.h"
#include "interface/navigation/Navigator.h"
#include "interface/profiles/Profiles.h"
#include "interface/ui/CuprinsCanvas.h"
#include "interface/ui/ProfilesCanvas.h"
#include "interface/ui/SettingsCanvas.h"
#include "interface/ui/VersionDisplayUtility.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/MovieConfig.h"
#include "interface/video/VideoDownloader.h"
#include "io/Preferences.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "visual/ui/FallbackMessageBox.h"

#include <chrono>
#include <memory>

namespace KivUtils::Interface {

using namespace platform;
using KivUtils::Data::SettingsType;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventType;
using Navigation::Navigator;
using UI::InterfaceCanvasElement;
using UI::MessageBox;
using Video::FullscreenPlayer;
using Video::MovieConfig;
using Visual::UI::FallbackMessageBox;

namespace {

// Kept outside the component, so the flag doesn't depend on the lifetime of one MainInterface.
struct MainInterfaceStatics {
    bool showedVideoError = false;
};
MainInterfaceStatics& statics() {
    return Common::staticSlot<MainInterfaceStatics>();
}

// Wall-clock seconds, because the value is stored in the preferences and compared in a later run,
// where a steady clock's readings would mean nothing.
std::int64_t unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// A layer that can't be found is skipped without a message.
void setLayer(const char* name, float volume) {
    if (auto layer = Sound::SoundManager::getInstance().getLayerByName(name)) layer->Volume(volume);
}

void capture(bool on) {
    MouseEventProccessor::Instance().captureEvents(on);
}

std::string text(const char* key) {
    return LanguageProvider::currentLanguage().getText(key);
}

} // namespace

bool MainInterface::ShowedVideoError() {
    return statics().showedVideoError;
}
void MainInterface::ShowedVideoError(bool value) {
    statics().showedVideoError = value;
}

void MainInterface::awake() {
    CapButton::isIntroOffline(introIsOffline);
    settings = KivUtils::Data::SettingsFactory::Settings();
    InterfacePlayList::ActionList::currentChapterIndex(-1);
    if (auto* config = ProductConfig::getInstance(); config && config->showVersionText)
        UI::VersionDisplayUtility::ShowAppVersion();
    if (settings) {
        // settingsChange uses the settings pointer unchecked; that holds because this subscription
        // is made only when the pointer is set.
        settings->SettingsChanged().subscribe(this, &MainInterface::settingsChange);
        // Remembered so that onDestroy unsubscribes only what was subscribed here.
        _subscribedToSettings = true;
    } else {
        Console::logError("The main interface has no settings (SettingsFactory has none).");
    }
}

void MainInterface::onDestroy() {
    // A failure here must never stop the scene change.
    try {
        if (_subscribedToSettings && settings)
            settings->SettingsChanged().unsubscribe(this, &MainInterface::settingsChange);
    } catch (...) {
    }
}

void MainInterface::start() {
    auto& prefs = Preferences::instance();
    if (FullscreenPlayer::VideoPlayerRepeatedFail()) {
        showVideoErrorIfDue();
    } else {
        // Reaching this scene without the repeated-failure state starts the retry count again from
        // zero.
        prefs.setInt(LOGO_RETRY_COUNT_KEY, 0);
        prefs.save();
    }
    Navigator::getInstance();
    if (auto* indicator = versionIndicator.get()) {
        Console::logWarning(VERSION_INDICATOR_DEPRECATED);
        indicator->setActive(false);
    }
    // The intro needs all four: settings to remember it in, not played yet, a product that has
    // one, and a player that hasn't given up. Without settings it is skipped, since nothing could
    // record that it was played.
    if (settings && !settings->playedIntro() && hasIntro && !FullscreenPlayer::VideoPlayerRepeatedFail()) {
        openIntro();
        return; // the scene is about to be left
    }

    // Button and panel are connected only as a pair; with either one missing, neither gets a
    // handler.
    if (settingsButton && settingsCanvas) {
        KivUtils::Events::mouseEventsOf(*settingsButton).subscribe(this, &MainInterface::settingsButtonClick);
        settingsCanvas->ElementClosed.subscribe(this, &MainInterface::uiElementClosed);
        settingsCanvas->ResolutionChangeRequested.subscribe(this, &MainInterface::resolutionChangeRequested);
    }
    if (cuprinsCanvas) cuprinsCanvas->ElementClosed.subscribe(this, &MainInterface::uiElementClosed);
    if (cuprinsButton)
        KivUtils::Events::mouseEventsOf(*cuprinsButton).subscribe(this, &MainInterface::cuprinsClicked);
    if (profileButton && profilesCanvas) {
        KivUtils::Events::mouseEventsOf(*profileButton).subscribe(this, &MainInterface::profileButtonClick);
        profilesCanvas->ElementClosed.subscribe(this, &MainInterface::uiElementClosed);
    }
    Profiles::changed().subscribe(this, &MainInterface::showProfile);
    // The subscription only brings later changes, so the label is filled once by hand with the
    // current profile.
    showProfile(Profiles::current());
    EventSystem::getOrCreate().keyboardNavigation(true);
}

// Decides from two marks whether the message appears: the stored time of a ticked "don't ask
// again", which lasts across runs, and the flag for this run. With a stored time of 1000000 the
// message stays silent up to and including 1259200 and is due from 1259201.
void MainInterface::showVideoErrorIfDue() {
    const std::string stored = Preferences::instance().getString(BLOCK_VIDEO_ERROR_KEY, "-1");
    std::int64_t blockedAt = -1;
    try {
        std::size_t used = 0;
        blockedAt = std::stoll(stored, &used);
        // stoll stops at the first character that isn't a digit: "12ab" gives 12 with used at 2,
        // not 4. Throwing here sends such a text down the same path as one that doesn't parse at
        // all.
        if (used != stored.size()) throw std::invalid_argument(stored);
    } catch (const std::exception&) {
        Console::logWarning(std::string("The stored ") + BLOCK_VIDEO_ERROR_KEY +
                            " is not a time; the message is not silenced.");
        // -1 means never silenced, so an unreadable time shows the message rather than hiding it.
        blockedAt = -1;
    }
    const bool due = blockedAt == -1 || blockedAt + VIDEO_ERROR_TIMEOUT < unixNow();
    if (!due || ShowedVideoError()) return;
    ShowedVideoError(true);
    Console::logWarning(
        "Movies are switched off after repeated playback failures: showing how to switch them back on.");
    auto& box = FallbackMessageBox::Create();
    _videoErrorBox = &box;
    const std::string acknowledge = text("ANDROID_VIDEO_ERROR_ACKNOWLEDGE");
    box.Show(text("ANDROID_VIDEO_ERROR_TEXT"),
             FallbackMessageBox::ButtonOption(acknowledge,
                                              [this, acknowledge](bool toggle) {
                                                  VideoErrorMessageResponseReceived(acknowledge, toggle);
                                              }),
             text("DONT_ASK_AGAIN"));
    // The scene under the box gets no captured mouse events until
    // RestoreMouseEventsAfterVideoErrorMessage turns them on again.
    capture(false);
}

FallbackMessageBox* MainInterface::videoErrorBox() const {
    // The reference is stored as a plain Component, hence the cast; an empty reference gives null.
    return dynamic_cast<FallbackMessageBox*>(_videoErrorBox.get());
}

void MainInterface::settingsChange(SettingsType type) {
    switch (type) {
    case SettingsType::BACKGROUND_VOLUME:
        setLayer(Sound::SoundManager::BACKGROUND, settings->backgroundVolume());
        break;
    case SettingsType::SFX_VOLUME:
        setLayer(Sound::SoundManager::SFX, settings->sfxVolume());
        break;
    case SettingsType::VOICE_VOLUME:
        setLayer(Sound::SoundManager::VOICE, settings->voiceVolume());
        break;
    case SettingsType::ANDROID_VIDEO_API:
        if (FullscreenPlayer::VideoPlayerRepeatedFail()) {
            // The logo is tried again with the other back end.
            FullscreenPlayer::VideoPlayerRepeatedFail(false);
            FullscreenPlayer::IsRetryAfterRepeatedFail(true);
            GlobalInit::recordLogoMovie();
            Navigator::getInstance().LoadLevel(Navigator::PLAYER_SCENE);
        }
        break;
    default:
        break;
    }
}

// Called from start, and again by checkLoadedForIntro if a scene load was still running the first
// time. Nothing is configured or marked as played until the navigator is free, so the postponed
// call starts from the beginning.
void MainInterface::openIntro() {
    auto& navigator = Navigator::getInstance();
    if (navigator.isLoading()) {
        startRoutine(checkLoadedForIntro());
        return;
    }
    // The intro is packaged with the application; only a phone would read it from the
    // streaming assets directly, so here it is always a normal movie.
    MovieConfig::Create(INTRO_MOVIE, std::string(Navigator::INTERFACE_SCENE),
                        std::string(Navigator::INTERFACE_SCENE), true, true, false, false, false,
                        MovieConfig::MovieType::NORMAL, false);
    // Marked as played before the movie starts. Both scene arguments above name the interface
    // scene, and on coming back there start must not find the intro still due.
    if (settings) settings->playedIntro(true);
    Interface::Events::NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<Interface::Events::NavigationEventParams>(
            Interface::Events::EventType::START, Interface::Events::NavigationTargetType::MOVIE, "intro"));
}

// Checks once per frame, after at least one frame end, and hands back to openIntro when the load
// is over.
Routine MainInterface::checkLoadedForIntro() {
    while (true) {
        co_await EndOfFrame{};
        if (!Navigator::getInstance().isLoading()) break;
    }
    openIntro();
}

// Keeps to one panel at a time: another open panel is deactivated directly, without closeMe,
// before the new one takes its place. Clicking the button of the panel that is already open only
// activates it again.
void MainInterface::openPanel(InterfaceCanvasElement* panel) {
    if (!panel) return;
    if (auto* open = activeCanvas.get(); open && open != panel) open->sceneObject().setActive(false);
    activeCanvas = panel;
    panel->Activate();
}

void MainInterface::cuprinsClicked(SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) openPanel(cuprinsCanvas.get());
}

void MainInterface::profileButtonClick(SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) openPanel(profilesCanvas.get());
}

void MainInterface::settingsButtonClick(SceneObject*, MouseEventType type) {
    switch (type) {
    case MouseEventType::UP:
    case MouseEventType::EXIT:
        // Letting go or sliding off the button drops the time gathered so far, so separate short
        // presses never add up to the reset.
        pressingTime = 0;
        resetting = false;
        break;
    case MouseEventType::PRESSED:
        // Only starts the count; update adds the time frame by frame.
        resetting = true;
        break;
    case MouseEventType::CLICK:
        openPanel(settingsCanvas.get());
        break;
    default:
        break;
    }
}

void MainInterface::update() {
    if (resetting) {
        // The release is also read from the input directly, so the count ends even if the button
        // itself reports no UP or EXIT.
        if (Input::getMouseButtonUp(0)) {
            pressingTime = 0;
            resetting = false;
        } else {
            // Adds real frame time, so the limit doesn't depend on frame rate: at 0.02 seconds a
            // frame it takes about 250 frames to reach 5 seconds.
            pressingTime += static_cast<float>(Time::deltaTime());
            if (pressingTime >= RESETTING_TIMEOUT) {
                auto& prefs = Preferences::instance();
                // Deleting the stored time also ends the silence: showVideoErrorIfDue then reads
                // its default "-1" and counts the message as due.
                for (const char* key : {LOGO_RETRY_COUNT_KEY, BLOCK_VIDEO_ERROR_KEY})
                    if (prefs.hasKey(key)) prefs.deleteKey(key);
                prefs.save();
                Console::log("The movie playback failure state was reset.");
                pressingTime = 0;
                // Ends the count, so holding the button on doesn't repeat the reset every 5
                // seconds.
                resetting = false;
            }
        }
    }
    // Escape closes the open panel (the message box only closes through an answer).
    if (Input::getKeyDown(KeyCode::Escape))
        if (auto* open = activeCanvas.get(); open && open != messageBox.get()) open->closeMe();
}

void MainInterface::uiElementClosed(InterfaceCanvasElement& element) {
    startRoutine(doUIElementClosed(&element));
}

// Waits two frame ends before giving the pointer back, which leaves time for a follow-up panel to
// register itself in activeCanvas. It goes on if activeCanvas is empty or still the closed
// element, and stops if it is a different one.
Routine MainInterface::doUIElementClosed(Ref<InterfaceCanvasElement> element) {
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    // A panel opened meanwhile (the resolution question after the settings) keeps the scene covered.
    if (auto* open = activeCanvas.get(); open && open != element.get()) co_return;
    capture(true);
    activeCanvas.reset();
    if (Video::VideoDownloader::VideoState() == Video::VideoDownloader::State::CEHCK_NOT_RUN && settings &&
        settings->OfflineVideoStorage() && messageBox) {
        // The box is registered as the active panel before it opens, so other code sees it as open
        // and Escape leaves it alone.
        activeCanvas = messageBox.get();
        messageBox->Activate(MessageBox::MessageBoxType::OK, text("VIDEO_CEHCK_NOT_RUN"), 0);
    }
}

void MainInterface::VideoErrorMessageResponseReceived(const std::string&, bool toggle) {
    if (toggle) {
        // Stores the time of the answer, not a plain yes, so that the silence can run out.
        auto& prefs = Preferences::instance();
        prefs.setString(BLOCK_VIDEO_ERROR_KEY, std::to_string(unixNow()));
        prefs.save();
    }
    startRoutine(RestoreMouseEventsAfterVideoErrorMessage());
}

Routine MainInterface::RestoreMouseEventsAfterVideoErrorMessage() {
    co_await EndOfFrame{};
    co_await EndOfFrame{};
    // If a panel was opened while the message was up, capture stays as it is, so the scene under
    // that panel isn't given the pointer.
    if (!activeCanvas) capture(true);
}

// Used both to try a resolution and to go back to the old one. Without settings the window keeps
// its present full-screen state. The camera is given the requested size directly, not one read
// back from the application.
void MainInterface::setResolution(Resolution size) {
    Application::setResolution(size.width, size.height,
                               settings ? settings->isFullScreen() : Application::fullScreen());
    if (auto* cam = Common::KIVCam::Instance()) cam->updateAspect(float(size.width), float(size.height));
}

void MainInterface::resolutionChangeRequested(const std::string& newRes) {
    // Parsed before anything moves: a text that is no resolution changes nothing.
    const Resolution wanted = Common::StringUtils::stringToResolution(newRes);
    // Closing the settings starts doUIElementClosed, which looks at activeCanvas two frames later.
    // By then it holds the message box set below, so the routine stops and the question keeps the
    // scene covered.
    if (auto* panel = settingsCanvas.get()) panel->closeMe();
    // Must be read before setResolution, or the size to return to would already be the new one.
    oldResolution = settings ? settings->getActualCurrentResolution() : Application::currentResolution();
    setResolution(wanted);
    // With no box to ask in, the new resolution stays in use, but nothing is written to the
    // settings here.
    if (!messageBox) return;
    activeCanvas = messageBox.get();
    messageBox->Activate(MessageBox::MessageBoxType::YES_NO_TIMEOUT, RESOLUTION_QUESTION,
                         RESOLUTION_ANSWER_SECONDS);
    messageBox->MessageBoxButtonPressed.subscribe(this, &MainInterface::resolutionAnswer);
}

void MainInterface::resolutionAnswer(MessageBox::MessageBoxButton pressed) {
    activeCanvas.reset();
    if (pressed == MessageBox::MessageBoxButton::YES) {
        // Saves the resolution actually in use, which is not necessarily the text that was
        // requested. Until this point the change has only been applied, not written to the
        // settings.
        if (settings) settings->resolution(settings->getActualCurrentResolution());
        return;
    }
    // Every answer other than YES ends here and brings back the size remembered before the change.
    setResolution(oldResolution);
}

// Serves both the first fill in start and each later profile change; a scene without the label is
// fine.
void MainInterface::showProfile(const Profile& profile) {
    if (auto* label = profileLabel.get()) label->text(profile.name);
}

} // namespace KivUtils::Interface
