#pragma once
// The player's usual navigator: back to the configured scenes, or on through the chosen
// chapter's action list. A blank target scene means the main interface.

#include "interface/video/VideoPlayerNavigator.h"

namespace KivUtils::Interface::Video {

class DefaultVideoPlayerNavigator : public VideoPlayerNavigator {
public:
    void doSkip() override;
    void goBack() override;
    // The action a game's end could not start while its outro played: run it (or step past
    // it when it is NONE), rather than wait again as at the end of the movie.
    void doContinue() override;
    void doRestart() override;
    void loadScene(const std::string& levelName) override;
    // With action-list navigation the list goes on, except after a game's outro, which waits
    // for continue or restart.
    void videoDone() override;

private:
    bool followsActionList() const { return config && config->useActionListForNavigation; }
    std::string sceneAfterMovie() const override { return followsActionList() ? std::string{} : targetScene(); }
    std::string targetScene() const;
};

} // namespace KivUtils::Interface::Video
