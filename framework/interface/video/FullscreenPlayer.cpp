/*
 * Plays one configured movie full screen and hands control to a navigator when it ends, fails or
 * is left. start() wires the controls and ends in GetConfig, which takes the pending configuration
 * and starts a load routine; the video player's events then set mediaPlayer and begin playback. A
 * null mediaPlayer means that nothing is ready, and most controls test it. Navigation waits for,
 * or is refused during, a running scene load, and canClick lets one user request through per
 * movie. Each load first unloads the previous movie and its temporary copies.
 */
#include "interface/video/FullscreenPlayer.h"

#include "common/StaticSlot.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "data/SaveDataManager.h"
#include "data/SettingsFactory.h"
#include "data/io/IOUtility.h"
#include "events/MouseEventSystem.h"
#include "interface/navigation/Navigator.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/video/DefaultVideoPlayerNavigator.h"
#include "interface/video/VideoAPIEnforcer.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "io/Preferences.h"
#include "io/Resources.h"
#include "logging/KIVLogger.h"
#include "media/VideoDisplay.h"
#include "media/VideoPlayer.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Slider.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace KivUtils::Interface::Video {

using namespace platform;
using Common::Logging::KIVLogger;
using ::KivUtils::Data::MobileVideoPlaybackMode;
using ::KivUtils::Data::SettingsFactory;
using ::KivUtils::Data::IO::IOUtility;
using ::KivUtils::Data::IO::StreamingAssetsLoadResult;
using ::KivUtils::Events::MouseEventType;
using Navigation::Navigator;

namespace {

// Kept outside the player object, so that a failure noted by one player is still known to the next
// one. While isDebug is set, start() creates a configuration for the debug movie itself.
struct PlayerFlags {
    bool isDebug = true;
    bool repeatedFail = false;
    bool retryAfterRepeatedFail = false;
};
PlayerFlags& flags() { return Common::staticSlot<PlayerFlags>(); }

// Taken by value because it is lowered in place, so "Logo.MP4" matches too. The lambda takes
// unsigned char because std::tolower is undefined for negative values other than EOF.
bool isLogo(std::string movie) {
    std::transform(movie.begin(), movie.end(), movie.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return movie == "logo" || movie == "logo.mp4";
}

bool blank(const std::optional<std::string>& s) {
    return !s || s->find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

bool FullscreenPlayer::isDebug() { return flags().isDebug; }
void FullscreenPlayer::isDebug(bool value) { flags().isDebug = value; }
bool FullscreenPlayer::VideoPlayerRepeatedFail() { return flags().repeatedFail; }
void FullscreenPlayer::VideoPlayerRepeatedFail(bool value) { flags().repeatedFail = value; }
bool FullscreenPlayer::IsRetryAfterRepeatedFail() { return flags().retryAfterRepeatedFail; }
void FullscreenPlayer::IsRetryAfterRepeatedFail(bool value) { flags().retryAfterRepeatedFail = value; }

void FullscreenPlayer::start() {
    // This platform plays like the mobile one: temporary copies follow the load-mode setting.
    UsesTempFiles = true;
    // A monitor assigned beforehand is kept, then the shared instance is tried, and a new
    // component is the last resort; the lines below rely on one being there.
    if (!SceneInitMonitor) SceneInitMonitor = Navigation::SceneInitMonitor::Instance();
    if (!SceneInitMonitor) SceneInitMonitor = &sceneObject().addComponent<Navigation::SceneInitMonitor>();
    SceneInitMonitor->SetTimeout(INIT_TIMEOUT);
    SceneInitMonitor->TimedOut.subscribe(this, &FullscreenPlayer::SceneInitTimeout);

    if (isDebug()) {
        if (!SettingsFactory::Settings())
            SettingsFactory::SetSettingsReference(&::KivUtils::Interface::Data::SaveDataManager::getInstance());
        MovieConfig::Create(DEBUG_MOVIE, std::string(Navigator::INTERFACE_SCENE), std::string(Navigator::INTERFACE_SCENE),
                            true, true, true, true, false, MovieConfig::MovieType::NORMAL, false);
    }
    // May be null outside debug mode, which is why every later use of settings tests it first.
    settings = SettingsFactory::Settings();
    // A navigator set before start() is kept. The configuration it receives here is not the final
    // one: GetConfig passes on the one it consumes.
    if (!navigator) SetNavigator(&sceneObject().addComponent<DefaultVideoPlayerNavigator>());

    if (!video) video = getComponent<VideoPlayer>();
    if (!video) {
        Console::logWarning("The player's object has no video player; one is added.", this);
        video = &sceneObject().addComponent<VideoPlayer>();
    }
    // A failure here is logged and start() goes on, so the controls are still wired and the movie
    // still loads.
    try {
        VideoAPIEnforcer::EnforceAPI(video.get());
    } catch (const std::exception& e) {
        // The stored back end is not one of the two: play with the default one.
        Console::logError(e.what(), this);
    }

    if (Slider* volume = volumeSlider.get()) {
        // Set without notification and before subscribing, so that showing the stored volume does
        // not write it back to the settings.
        if (settings) volume->setValueWithoutNotify(settings->MovieVolume());
        volume->onValueChanged.subscribe(this, &FullscreenPlayer::movieVolumeChange);
    }
    if (Button* b = playButton.get()) b->onClick.subscribe(this, &FullscreenPlayer::Play);
    if (Button* b = pauseButton.get()) b->onClick.subscribe(this, &FullscreenPlayer::Pause);
    if (Button* b = stopButton.get()) b->onClick.subscribe(this, &FullscreenPlayer::Stop);
    if (auto* b = backButton.get()) b->MouseEvent.subscribe(this, &FullscreenPlayer::goBack);
    if (auto* b = skipButton.get()) b->MouseEvent.subscribe(this, &FullscreenPlayer::doSkip);
    video->events.subscribe(this, &FullscreenPlayer::playerStateChanged);
    // Attaches the navigator to this scene's events, so that the completion of the navigation
    // into this scene reaches the player.
    Navigator::getInstance();
    Events::NavigationEventSystem::getInstance().NavigationCompleteEvent.subscribe(this,
                                                                                   &FullscreenPlayer::doNavComplete);
    // Comes last because it starts loading at once: the settings, navigator, video player and
    // event subscriptions set up above are all used from there on.
    GetConfig();
}

// The navigator reads its own config pointer, so this and GetConfig are the two places that must
// keep it equal to the player's. Passing null removes the navigator, and later requests then do
// nothing.
void FullscreenPlayer::SetNavigator(VideoPlayerNavigator* newNavigator) {
    navigator = newNavigator;
    if (newNavigator) newNavigator->config = config;
}

// Takes the pending configuration and sets up the controls to match. With none pending, the
// navigator is given a null configuration and asked for the main interface, and no movie is
// loaded.
void FullscreenPlayer::GetConfig() {
    config = MovieConfig::Consume();
    if (navigator) navigator->config = config;
    canClick = true;
    if (!config) {
        loadScene(Navigator::INTERFACE_SCENE);
        Console::logError(NO_CONFIG, this);
        return;
    }
    LoadVideo(config);
    SetControlUIVisibility(config->showControlUI);
    if (config->showRestartAndContinue) {
        showButton(backButton.get(), false);
        showButton(skipButton.get(), false);
        if (Button* b = continueButton.get()) {
            // Unsubscribing first keeps a second GetConfig call from registering the same handler
            // twice.
            b->onClick.unsubscribe(this, &FullscreenPlayer::continueClicked);
            b->onClick.subscribe(this, &FullscreenPlayer::continueClicked);
            showButton(b, true);
        }
        if (Button* b = restartButton.get()) {
            b->onClick.unsubscribe(this, &FullscreenPlayer::doRestart);
            b->onClick.subscribe(this, &FullscreenPlayer::doRestart);
            showButton(b, true);
        }
    } else {
        showButton(backButton.get(), true);
        showButton(skipButton.get(), config->skipable);
        showButton(restartButton.get(), false);
        showButton(continueButton.get(), false);
    }
    // Must follow the branches above, since one of them shows the back button again.
    if (config->hideBackButton) showButton(backButton.get(), false);
}

void FullscreenPlayer::showButton(Component* button, bool show) {
    if (button) button->sceneObject().setActive(show);
}

// Starts the given movie, or skips it when movies are switched off. A retry set through
// IsRetryAfterRepeatedFail passes both the block and the logo count, and is used up by this one
// load.
void FullscreenPlayer::LoadVideo(std::shared_ptr<MovieConfig> movie) {
    if (!movie) return;
    if (VideoPlayerRepeatedFail() && !IsRetryAfterRepeatedFail()) {
        Console::logError(REPEATED_FAIL, this);
        startRoutine(SkipBlockedVideo());
        return;
    }
    if (!IsRetryAfterRepeatedFail() && isLogo(movie->targetMovie)) {
        // A count that keeps rising means that earlier starts ended inside the logo; the main
        // interface sets it back to 0 when it is reached.
        auto& prefs = Preferences::instance();
        const int count = prefs.getInt(LOGO_RETRY_COUNT, 0);
        if (count >= MAX_LOGO_RETRY_COUNT) {
            Console::logWarning("The logo did not play to its end in the last " + std::to_string(count) +
                                    " starts: movies are switched off until the video back end is changed in the "
                                    "settings.",
                                this);
            VideoPlayerRepeatedFail(true);
            startRoutine(SkipBlockedVideo());
            return;
        }
        // Saved before the movie is opened, so a start that dies inside the logo has already been
        // counted. Once the stored count reaches MAX_LOGO_RETRY_COUNT, the test above blocks the
        // next start instead.
        prefs.setInt(LOGO_RETRY_COUNT, count + 1);
        prefs.save();
    }
    IsRetryAfterRepeatedFail(false);
    canClick = true;
    // Has to come before the new routine starts: it also removes temporary files, and run later it
    // could delete the copy just made for this movie.
    UnloadCurrentVideo();
    // A copy still being made for an earlier movie is not wanted any more.
    if (_loadRoutine) stopRoutine(_loadRoutine);
    _loadRoutine = startRoutine(
        AndroidDynamicLoad(movie->targetMovie, movie->type == MovieConfig::MovieType::FORCED_TEMP_FILE));
}

// Reports initialisation once; later calls find the monitor already done and change nothing, so
// every path may call this freely.
void FullscreenPlayer::initDone() {
    if (auto* monitor = SceneInitMonitor.get(); monitor && !monitor->IsInitDone()) monitor->IsInitDone(true);
}

// Opens the movie from a temporary copy or straight from the streaming assets. The path is taken
// by value because the coroutine is suspended while the copy is made and a reference to the
// caller's string could dangle by then.
Routine FullscreenPlayer::AndroidDynamicLoad(std::string path, bool forceTempFile) {
    const bool fromFileSystem = settings && settings->MobileVideoLoadMode() == MobileVideoPlaybackMode::FROM_FILE_SYSTEM;
    if (forceTempFile || (UsesTempFiles && fromFileSystem)) {
        // Set before the copy begins, so that an unfinished or failed one is also covered by
        // CleanTempFiles.
        _madeTempCopy = true;
        auto result = std::make_shared<StreamingAssetsLoadResult>();
        co_await IOUtility::GetRawFileFromStreamingAsset(path, result);
        // A success flag without a file name is not enough; both cases fall through to the
        // streaming assets below.
        if (result->Success && result->FileName) {
            video->openVideo(VideoPathKind::AbsolutePathOrUrl, *result->FileName, true);
            initDone();
            co_return;
        }
        KIVLogger::LogError(TEMP_COPY_FAILED);
        Console::logWarning("No temporary copy of " + path + " could be made in " +
                                Paths::persistentDataFolder().string() + " (" +
                                (result->Error.empty() ? std::string("unknown reason") : result->Error) +
                                "); it plays straight from the streaming assets.",
                            this);
    }
    initDone();
    video->openVideo(VideoPathKind::RelativeToStreamingAssets, path, true);
}

// Stands in for a movie that may not play: it reports the scene as initialised, waits for the
// navigation into it to finish and then takes the same path as a movie's end.
Routine FullscreenPlayer::SkipBlockedVideo() {
    initDone();
    while (!navigatorIdle()) co_await NextFrame{};
    videoDone();
}

bool FullscreenPlayer::navigatorIdle() const { return !Navigator::getInstance().isLoading(); }

// Runs the call at once when no scene load is in progress, and otherwise checks again each frame.
// The call may therefore run before this method returns or many frames later.
void FullscreenPlayer::whenNavigatorIdle(std::function<void()> then) {
    if (navigatorIdle()) {
        then();
        return;
    }
    // The lambda captures nothing and gets self and call as parameters, because a coroutine copies
    // its parameters into its frame, while captures would live in the temporary lambda object,
    // gone by the time the routine resumes.
    startRoutine([](FullscreenPlayer* self, std::function<void()> call) -> Routine {
        while (!self->navigatorIdle()) co_await NextFrame{};
        call();
    }(this, std::move(then)));
}

// The common end of a movie, for natural ends, skip keys and blocked movies. The navigator is
// tested inside the callback, since it may have been replaced during the wait.
void FullscreenPlayer::videoDone() {
    initDone();
    whenNavigatorIdle([this] {
        if (navigator) navigator->videoDone();
    });
}

void FullscreenPlayer::loadScene(const std::string& levelName) {
    if (navigator) navigator->loadScene(levelName);
}

void FullscreenPlayer::playerStateChanged(VideoPlayer& target, VideoEventType type, VideoErrorCode error) {
    switch (type) {
    case VideoEventType::ReadyToPlay:
    case VideoEventType::FirstFrameReady:
        // Must be set before Play() below, which would otherwise take the null player for an
        // unloaded movie and start loading again. Both event types run this same set-up, so it has
        // to stay repeatable.
        mediaPlayer = &target;
        if (Slider* bar = seekBar.get()) {
            bar->minValue(0);
            // The bar's range is the movie's duration, so its value can be passed to seek and
            // compared with currentTime without conversion.
            bar->maxValue(static_cast<float>(target.duration()));
        }
        if (settings) target.volume(settings->MovieVolume());
        if (VideoDisplay* d = display.get()) d->color(Color::white());
        Play();
        return;
    case VideoEventType::FinishedPlaying: videoDone(); return;
    case VideoEventType::Error: {
        Console::logError(std::string(PLAYBACK_ERROR) + videoErrorCodeName(error), this);
        // Nothing of the failed movie stays: no picture, no temporary copy.
        UnloadCurrentVideo();
        initDone();
        // Worked out now and captured by value, so a configuration that changes during the wait
        // has no effect. A failed movie goes to the target scene even with action-list navigation;
        // the list is not advanced.
        const std::string scene = !config || blank(config->targetScene) ? std::string(Navigator::INTERFACE_SCENE)
                                                                          : *config->targetScene;
        whenNavigatorIdle([this, scene] { loadScene(scene); });
        return;
    }
    }
}

void FullscreenPlayer::prepareNextScene(const VideoPlayer& player) {
    // The scene after the movie decodes its pictures during the movie's last seconds, not
    // after it: late enough that the loading screen's pictures have gone by then.
    constexpr double Ahead = 2.0;
    // For a 90-second movie nothing happens at 87.9, where 2.1 seconds remain, and the preparation
    // runs at 88.5, where 1.5 remain. A paused movie does not trigger it.
    if (_preparedNext || !navigator || !player.isPlaying() || player.duration() - player.currentTime() > Ahead)
        return;
    // Set even if the navigator names no scene, as with action-list navigation, so it is asked
    // once per load; UnloadCurrentVideo clears the flag.
    _preparedNext = true;
    if (const std::string next = navigator->sceneAfterMovie(); !next.empty()) SceneManager::current().prepareScene(next);
}

// Exactly one of the two buttons is shown, and neither is touched when the configuration hides the
// control bar.
void FullscreenPlayer::swapPlayPause(bool playing) {
    if (!config || !config->showControlUI) return;
    showButton(playButton.get(), !playing);
    showButton(pauseButton.get(), playing);
}

// Without a ready player this loads the configured movie again, which is how playback restarts
// after Stop(). The ready event then calls back here with mediaPlayer set.
void FullscreenPlayer::Play() {
    if (!mediaPlayer) {
        LoadVideo(config);
        return;
    }
    mediaPlayer->play();
    swapPlayPause(true);
}

void FullscreenPlayer::Pause() {
    if (!mediaPlayer) return;
    mediaPlayer->pause();
    swapPlayPause(false);
}

void FullscreenPlayer::Stop() {
    if (!mediaPlayer) return;
    mediaPlayer->stop();
    // Unloading clears mediaPlayer, so a later Play() reloads from the start rather than resuming.
    UnloadCurrentVideo();
    swapPlayPause(false);
}

void FullscreenPlayer::SetControlUIVisibility(bool state) {
    if (Image* frame = buttonFrame.get()) frame->sceneObject().setActive(state);
    // With no movie ready yet, play and pause are left as they are; Play() sets them when the
    // movie starts.
    if (state && mediaPlayer) {
        const bool playing = mediaPlayer->isPlaying();
        showButton(playButton.get(), !playing);
        showButton(pauseButton.get(), playing);
    }
}

// Returns the player to its empty state: closed video, black display, seek bar at 0 and the
// per-movie flags reset. It can be called with nothing loaded.
void FullscreenPlayer::UnloadCurrentVideo() {
    if (VideoPlayer* p = mediaPlayer.get()) p->close();
    else if (VideoPlayer* v = video.get(); v && v->isOpen()) v->close();
    mediaPlayer = nullptr;
    _preparedNext = false;
    // Runs after the close, so that a temporary copy is not removed while the player still has it
    // open.
    CleanTempFiles();
    if (VideoDisplay* d = display.get()) d->color(Color::black());
    if (Slider* bar = seekBar.get()) {
        bar->minValue(0);
        bar->maxValue(0);
        bar->setValueWithoutNotify(0);
    }
    seeking = false;
    _lastSeek = -1;
}

void FullscreenPlayer::CleanTempFiles() {
    const bool fromFileSystem = settings && settings->MobileVideoLoadMode() == MobileVideoPlaybackMode::FROM_FILE_SYSTEM;
    // A copy this player made (the logo is always copied) goes whatever the load mode says.
    IOUtility::CleanTempFiles((UsesTempFiles && fromFileSystem) || _madeTempCopy);
}

// Stores the volume and applies it to the running movie. A change made before the movie is ready
// is picked up from the settings by the ready event.
void FullscreenPlayer::movieVolumeChange(float value) {
    if (settings) settings->MovieVolume(value);
    if (mediaPlayer) mediaPlayer->volume(value);
}

void FullscreenPlayer::doSkip(SceneObject*, MouseEventType type) {
    // Other mouse events, a second click and clicks during a scene load are dropped. canClick is
    // tested before it is cleared, so a click refused during a load does not use up the one
    // request.
    if (type != MouseEventType::CLICK || !canClick || !navigatorIdle()) return;
    canClick = false;
    if (navigator) navigator->doSkip();
}

void FullscreenPlayer::goBack(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK || !canClick || !navigatorIdle()) return;
    canClick = false;
    if (navigator) navigator->goBack();
}

// Bound to a plain button click and so without a mouse event type to filter; the other two guards
// match those of doSkip and goBack.
void FullscreenPlayer::doRestart() {
    if (!canClick || !navigatorIdle()) return;
    canClick = false;
    if (navigator) navigator->doRestart();
}

void FullscreenPlayer::continueClicked() {
    if (!canClick || !navigatorIdle()) return;
    canClick = false;
    if (navigator) navigator->doContinue();
}

// Until this arrives, update() ignores the skip keys, so a key pressed during the transition does
// not skip the movie.
void FullscreenPlayer::doNavComplete(const Events::NavigationParamsPtr&) { sceneLoadFinished = true; }

void FullscreenPlayer::SceneInitTimeout() {
    Console::logError(INIT_TIMED_OUT, this);
    // A scene that did not initialise in time is treated like a finished movie, so the application
    // moves on instead of staying on a black screen.
    if (navigator) whenNavigatorIdle([this] { navigator->videoDone(); });
}

void FullscreenPlayer::update() {
    VideoPlayer* player = mediaPlayer.get();
    if (!player) return;
    prepareNextScene(*player);
    // The keys end the movie through videoDone(), not through the navigator's doSkip() as the skip
    // button does, so an outro that waits for continue or restart still waits.
    if (config && config->skipable && sceneLoadFinished && canClick &&
        (Input::getKeyDown(KeyCode::Escape) || Input::getKeyDown(KeyCode::Return))) {
        canClick = false;
        videoDone();
        return;
    }
    // Space pauses and resumes a movie with its control bar, like its play and pause buttons.
    if (config && config->showControlUI && Input::getKeyDown(KeyCode::Space)) {
        if (player->isPlaying()) Pause();
        else Play();
    }
}

// The seek bar after every component's frame step, so that the UI has taken this frame's
// press and the bar's value is the user's.
void FullscreenPlayer::lateUpdate() {
    VideoPlayer* player = mediaPlayer.get();
    Slider* bar = seekBar.get();
    if (!player || !bar) return;
    if (Input::getMouseButtonDown(0)) {
        EventSystem* ui = EventSystem::current();
        if (ui && ui->currentSelectedGameObject() == &bar->sceneObject()) {
            Console::log("should start seeking!");
            seeking = true;
            // The bar starts at 0, so -1 matches no position on it and the first frame of a drag
            // always seeks.
            _lastSeek = -1;
        }
    }
    // Letting go resumes playback through Play(), even if the movie was paused before the drag.
    if (Input::getMouseButtonUp(0) && seeking) {
        Console::log("should stop seeking!");
        seeking = false;
        Play();
        return;
    }
    if (seeking) {
        // Pauses the player directly instead of through Pause(), so the play and pause buttons do
        // not swap during a drag.
        if (player->isPlaying()) player->pause();
        // A held, unmoved handle asks for no new position.
        if (bar->value() != _lastSeek) {
            _lastSeek = bar->value();
            player->seek(_lastSeek);
        }
    } else {
        // Follows the movie without notification, so that this movement is not reported as a
        // change by the user.
        bar->setValueWithoutNotify(static_cast<float>(player->currentTime()));
    }
}

void FullscreenPlayer::onDestroy() {
    // An exception from removing files is swallowed here, so that it cannot interrupt the
    // destruction of the object.
    try {
        CleanTempFiles();
    } catch (...) {
    }
}

// Looks for the movie in the Video folder beside the assets folder and falls back to the
// resources. The error_code overload makes an unreadable path count as absent instead of throwing.
void FullscreenPlayer::StandaloneLoad(const std::string& path) {
    const std::string relative = "Video/" + path;
    std::error_code ec;
    if (std::filesystem::is_regular_file(Paths::assetsRoot().parent_path() / relative, ec))
        video->openVideo(VideoPathKind::RelativeToProjectFolder, relative, true);
    else
        LoadFromResources(path);
}

// Works like StandaloneLoad, but looks for the Video folder inside the assets folder.
void FullscreenPlayer::MacLoad(const std::string& path) {
    const std::string relative = "Video/" + path;
    std::error_code ec;
    if (std::filesystem::is_regular_file(Paths::assetsRoot() / relative, ec))
        video->openVideo(VideoPathKind::RelativeToDataFolder, relative, true);
    else
        LoadFromResources(path);
}

// Writes a movie held as a resource to a temporary file, because the player opens paths and not
// bytes. The name "intro.mp4" is looked up as "intro". Each failure is logged and leaves no movie
// opened.
void FullscreenPlayer::LoadFromResources(const std::string& path) {
    // The resource named like the file without its extension, whatever its own extension.
    const std::string name = std::filesystem::path(path).replace_extension().generic_string();
    auto file = Resources::findResource(name);
    // A failed lookup is turned into a failed read, so one test below reports either error.
    auto bytes = file ? readBinaryFile(file.value()) : Result<Bytes>(Failure{file.error()});
    if (!bytes) {
        Console::logError("The movie resource " + name + " could not be loaded: " + bytes.error(), this);
        return;
    }
    try {
        // Set before writing, so that a file left by a failed write is also removed on the next
        // clean-up.
        _madeTempCopy = true;
        const std::string file = IOUtility::WriteToTempFile(bytes.value(), "mp4");
        video->openVideo(VideoPathKind::AbsolutePathOrUrl, file, true);
    } catch (const std::exception& e) {
        Console::logError("The movie resource " + name + " could not be written to a temporary file: " + e.what(), this);
    }
}

void FullscreenPlayer::LoadFromStreamingAssets(const std::string& path) {
    video->openVideo(VideoPathKind::RelativeToStreamingAssets, path, true);
}

} // namespace KivUtils::Interface::Video
