#pragma once
// What is left of downloading the movies for offline storage: the verification state, which
// starts at CEHCK_NOT_RUN and which nothing in this application changes (the main interface
// asks for a restart when offline storage is on and no check has run).

namespace KivUtils::Interface::Video {

class VideoDownloader {
public:
    enum class State { CEHCK_NOT_RUN = 0, FILES_VERIFIED = 1, NO_SPACE = 2, ERROR = 3, COULD_NOT_VERIFY = 4 };

    static State VideoState();
    static void VideoState(State state);
};

} // namespace KivUtils::Interface::Video
