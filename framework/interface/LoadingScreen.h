#pragma once
// The loading screen: a background, character sprites and an optional animated object that
// fade in over the old scene, stay while the next scene loads and until it says it is ready
// (SceneInitMonitor), then fade out and remove the screen. It survives the scene change it
// covers, follows the main camera and keeps pointer input away from what is under it.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/Tween.h"
#include "interface/ILoadingScreen.h"

#include <memory>
#include <vector>

namespace platform {
class SpriteRenderer;
class TextMesh;
} // namespace platform

namespace KivUtils::Events {
class MouseEventProccessor;
}

namespace KivUtils::Interface {

class LoadingScreen : public platform::Component, public ILoadingScreen {
public:
    // Half the view height in world units the screen's parts are placed for; under a camera
    // showing more or less, the screen is scaled to match.
    static constexpr float VIEW_HALF_HEIGHT = 5;

    // Length of each fade in seconds.
    float duration = 0.5f;
    platform::Ref<platform::SpriteRenderer> bg;
    std::vector<platform::Ref<platform::SpriteRenderer>> characters;
    // An animated object with a sprite renderer, or none.
    platform::Ref<platform::SceneObject> animObject;

    platform::Event<ILoadingScreen&, int>& FadeDone() override { return _fadeDone; }
    void startFadeIn() override;
    void startFadeOut(std::shared_ptr<platform::SceneLoad> op) override;
    // Adds the text line configured by LoadingScreenTextConfig (transparent until the next
    // fade). Without any sprite to take the sorting layer from: std::logic_error.
    void ShowLoadingText() override;
    float getDuration() const override { return duration; }
    void forceVisible(bool visible) override;
    void coverAtOnce() override;
    void CleanupTweens() override;

    // Tweens every part of the screen to `color`; opaque white ends the fade-in, anything
    // else the fade-out.
    void SetColor(platform::Color color);
    platform::TextMesh* loadingText() const { return _loadingText.get(); }

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    platform::Routine fadeOut(std::shared_ptr<platform::SceneLoad> op);
    void fadeInDone();
    void fadeOutDone();
    void followCamera();
    void holdPointer();
    void releasePointer(bool captureOn);
    platform::SpriteRenderer* animRenderer() const;

    platform::Event<ILoadingScreen&, int> _fadeDone;
    platform::Ref<platform::TextMesh> _loadingText;
    std::vector<platform::Tween> _colorTweens;
    // Pointer input is held from the fade-in (or a forced show) until the screen is gone.
    bool _holding = false;
    platform::Ref<KivUtils::Events::MouseEventProccessor> _processor; // the processor last seen while holding
    bool _switchedOff = false; // ... and whether it was this screen that switched it off
    platform::EventToken _sceneLoadedToken = 0;
};

} // namespace KivUtils::Interface
