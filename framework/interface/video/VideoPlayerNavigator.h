#pragma once
// Where the movie player goes when its movie ends, is skipped, or the user asks to go back,
// continue or restart. The player hands it each configuration it plays.

#include "core/Component.h"
#include "interface/video/MovieConfig.h"

#include <memory>
#include <string>

namespace KivUtils::Interface::Video {

class VideoPlayerNavigator : public platform::Component {
public:
    std::shared_ptr<MovieConfig> config;

    virtual void doSkip() = 0;
    virtual void goBack() = 0;
    virtual void doContinue() = 0;
    virtual void doRestart() = 0;
    virtual void loadScene(const std::string& levelName) = 0;
    virtual void videoDone() = 0;
    // The scene the movie's end leads to when that is known while it plays (its pictures can
    // be decoded meanwhile); empty when it is not.
    virtual std::string sceneAfterMovie() const { return {}; }
};

} // namespace KivUtils::Interface::Video
