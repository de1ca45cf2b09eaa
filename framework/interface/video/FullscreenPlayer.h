#pragma once
// The player of the scene "VideoPlayer": takes the waiting movie configuration, plays the
// movie over the whole screen (straight from the streaming assets or through a temporary copy
// in the data folder, which it cleans), shows the control bar for lesson movies and asks its
// navigator where to go when the movie ends, fails or is left. It counts the logo's starts in
// the preferences store: a logo that keeps not finishing (the application ends inside it)
// switches movies off for the run until the video back end is changed.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "interface/events/NavigationEventSystem.h"
#include "interface/video/MovieConfig.h"
#include "media/VideoTypes.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class Image;
class SceneObject;
class Slider;
class VideoDisplay;
class VideoPlayer;
} // namespace platform

namespace KivUtils::Data {
class ISettings;
}
namespace KivUtils::Events {
enum class MouseEventType;
class MouseEventSystem;
} // namespace KivUtils::Events
namespace KivUtils::Interface::Navigation {
class SceneInitMonitor;
}

namespace KivUtils::Interface::Video {

class VideoPlayerNavigator;

class FullscreenPlayer : public platform::Component {
public:
    static constexpr int MAX_LOGO_RETRY_COUNT = 2;
    static constexpr const char* LOGO_RETRY_COUNT = "LOGO_RETRY_COUNT";
    static constexpr const char* BLOCK_ANDROID_VIDEO_ERROR = "BLOCK_ANDROID_VIDEO_ERROR";
    // Seconds the scene may take to open its movie before the player moves on.
    static constexpr float INIT_TIMEOUT = 10;
    // What a player scene started on its own (without the start-up) plays.
    static constexpr const char* DEBUG_MOVIE = "cap1part2.mp4";
    static constexpr const char* NO_CONFIG =
        "No MovieConfig was found, it was either already consumed, or never created!";
    static constexpr const char* REPEATED_FAIL = "Skipping video playback, player has repeated fail flag set!";
    static constexpr const char* TEMP_COPY_FAILED = "Failed to load video from streaming assets!";
    static constexpr const char* PLAYBACK_ERROR = "Error playing video:";
    static constexpr const char* INIT_TIMED_OUT = "SceneInitMonitor timed out!";

    // Debug mode (initially on): the start-up switches it off.
    static bool isDebug();
    static void isDebug(bool value);
    // Movie playback has been given up for this run.
    static bool VideoPlayerRepeatedFail();
    static void VideoPlayerRepeatedFail(bool value);
    // The next movie is a retry asked for after a change of the video back end.
    static bool IsRetryAfterRepeatedFail();
    static void IsRetryAfterRepeatedFail(bool value);

    // Set by the scene's builder; each may be none.
    platform::Ref<platform::Image> buttonFrame;
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Button> pauseButton;
    platform::Ref<platform::Button> stopButton;
    platform::Ref<::KivUtils::Events::MouseEventSystem> backButton;
    platform::Ref<::KivUtils::Events::MouseEventSystem> skipButton;
    platform::Ref<platform::Slider> volumeSlider;
    platform::Ref<platform::Slider> seekBar;
    platform::Ref<platform::Button> continueButton;
    platform::Ref<platform::Button> restartButton;
    platform::Ref<platform::VideoDisplay> display;
    platform::Ref<VideoPlayerNavigator> navigator;
    platform::Ref<platform::VideoPlayer> video;
    // The scene's readiness monitor (the instance of the scene when none is set).
    platform::Ref<Navigation::SceneInitMonitor> SceneInitMonitor;

    bool UsesTempFiles = false;
    std::shared_ptr<MovieConfig> config;
    bool canClick = false;
    // The playback component once its movie is ready; none before and after.
    platform::Ref<platform::VideoPlayer> mediaPlayer;
    ::KivUtils::Data::ISettings* settings = nullptr;
    bool seeking = false;
    bool sceneLoadFinished = false;
    bool _preparedNext = false; // once a movie

    void GetConfig();
    void LoadVideo(std::shared_ptr<MovieConfig> movie);
    void Play();
    void Pause();
    void Stop();
    void UnloadCurrentVideo();
    void SetControlUIVisibility(bool state);
    void SetNavigator(VideoPlayerNavigator* newNavigator);
    void loadScene(const std::string& levelName);
    // Once the navigator is idle: a navigation asked for while a loading screen still covers
    // this scene would be refused.
    void videoDone();
    bool checkVideo() const { return bool(mediaPlayer); }
    void movieVolumeChange(float value);
    void playerStateChanged(platform::VideoPlayer& target, platform::VideoEventType type,
                            platform::VideoErrorCode error);
    void doSkip(platform::SceneObject* target, ::KivUtils::Events::MouseEventType type);
    void goBack(platform::SceneObject* target, ::KivUtils::Events::MouseEventType type);
    void doRestart();
    void doNavComplete(const Events::NavigationParamsPtr& evParam);
    void SceneInitTimeout();
    void CleanTempFiles();
    void prepareNextScene(const platform::VideoPlayer& player);
    platform::Routine AndroidDynamicLoad(std::string path, bool forceTempFile);
    platform::Routine SkipBlockedVideo();

    // The loaders of the other desktop platforms.
    void MacLoad(const std::string& path);
    void StandaloneLoad(const std::string& path);
    void LoadFromResources(const std::string& path);
    void LoadFromStreamingAssets(const std::string& path);

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    bool navigatorIdle() const;
    // Runs `then` now when the navigator is idle, else on the first frame it is.
    void whenNavigatorIdle(std::function<void()> then);
    void initDone();
    void continueClicked();
    void showButton(platform::Component* button, bool show);
    void swapPlayPause(bool playing);

    platform::RoutineHandle _loadRoutine{};
    bool _madeTempCopy = false;  // this player copied a movie into the data folder
    float _lastSeek = -1;        // the last position sent while seeking
};

} // namespace KivUtils::Interface::Video
