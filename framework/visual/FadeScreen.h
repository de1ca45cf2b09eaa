#pragma once
// A black full-view overlay that fades in, out, or in and then out, and reports each state
// change. Offered to scenes and games; nothing in the shell creates one. `speed` is a
// duration in seconds. Once killed, an instance ignores every further fade request.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/Tween.h"
#include "visual/FadeState.h"

#include <string>

namespace platform {
class SpriteRenderer;
}

namespace KivUtils::Visual::FadeScreen {

class FadeScreen : public platform::Component {
public:
    // A new scene object "FadeScreen", inactive until the first fade.
    static FadeScreen& CreateFadeScreen(FadeState initialState, const std::string& layerName);

    void FadeIn(float speed);
    void FadeOut(float speed);
    // In, then after `delay` seconds on screen, out.
    void FadeInOut(float speed, float delay);
    // IN_TRANSITION as the state after the kill: std::invalid_argument("Invalid state for kill!").
    void KillFade(FadeState stateAfterKill, bool triggerEvent);

    FadeState CurrentState() const { return currentState; }
    bool Killed() const { return _killed; }
    platform::SpriteRenderer* sRenderer() const { return _renderer.get(); }
    const std::string& layerName() const { return _layerName; }

    // FadeDeleage(target, state)
    platform::Event<FadeScreen&, FadeState> FadeEvent;
    const platform::Color transparent{0, 0, 0, 0};

private:
    void Init();
    bool refused();
    void setColor(platform::Color color);
    void changeState(FadeState state);
    platform::Routine fadeInOut(float speed, float delay);

    FadeState currentState = FadeState::INVISIBLE;
    std::string _layerName;
    platform::Ref<platform::SpriteRenderer> _renderer;
    platform::Tween _tween;
    bool _killed = false;
};

} // namespace KivUtils::Visual::FadeScreen
