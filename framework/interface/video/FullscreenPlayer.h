#pragma once
// The full-screen movie player's failure flags, which live for one run of the application:
// the main interface reads them to warn about, and recover from, movies that cannot play.

namespace KivUtils::Interface::Video {

class FullscreenPlayer {
public:
    static constexpr int MAX_LOGO_RETRY_COUNT = 2;
    static constexpr const char* LOGO_RETRY_COUNT_KEY = "LOGO_RETRY_COUNT";

    // Movie playback has been given up for this run.
    static bool VideoPlayerRepeatedFail();
    static void VideoPlayerRepeatedFail(bool value);
    // The next movie is a retry asked for after a change of the video back end.
    static bool IsRetryAfterRepeatedFail();
    static void IsRetryAfterRepeatedFail(bool value);
};

} // namespace KivUtils::Interface::Video
