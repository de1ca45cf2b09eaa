#pragma once
// Makes a sprite blink between fullColor and blinkColor, blinkDuration seconds a phase, while
// `blink` is on (a typing caret, a hint). With hideAfterDisplay the sprite is fully
// transparent while not blinking.
//
//   auto& caret = obj.addComponent<Blinker>();  // the sprite renderer of its own object
//   caret.hideAfterDisplay = true;
//   caret.blink = true;                         // switched by other components

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "gfx/SpriteRenderer.h"

namespace KivUtils::MathUtil {

class Blinker : public platform::Component {
public:
    platform::Color fullColor{1, 1, 1, 1};
    platform::Color blinkColor{1, 1, 1, 0.8f};
    float blinkDuration = 0.3f;
    bool blink = false;
    bool hideAfterDisplay = false;
    platform::Ref<platform::SpriteRenderer> blinkerRenderer;
    bool blinkerActive = true;
    bool needsReactivation = true;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    platform::Routine blinkRoutine();
    void takeRenderer();

    platform::RoutineHandle _routine;
};

} // namespace KivUtils::MathUtil
