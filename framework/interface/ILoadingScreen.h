#pragma once
// The loading screen contract the navigator drives: fade in over the old scene, wait for
// the background load and the new scene's readiness, fade out.

#include "core/Event.h"

#include <memory>

namespace platform {
class SceneLoad;
}

namespace KivUtils::Interface {

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    // State 1: the screen has faded in and covers the view; 0: it has faded out and is gone.
    virtual platform::Event<ILoadingScreen&, int>& FadeDone() = 0;
    virtual void startFadeIn() = 0;
    virtual void startFadeOut(std::shared_ptr<platform::SceneLoad> op) = 0;
    virtual void ShowLoadingText() = 0;
    virtual float getDuration() const = 0;
    virtual void forceVisible(bool visible) = 0;
    // Covers the view at once, without fading in (nothing shown yet to fade over), and
    // reports it as a finished fade-in.
    virtual void coverAtOnce() {
        forceVisible(true);
        FadeDone().raise(*this, 1);
    }
    virtual void CleanupTweens() = 0;
};

} // namespace KivUtils::Interface
