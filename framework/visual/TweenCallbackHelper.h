#pragma once
// Events to hang on a tween's completion: with a scene object, a text or the helper itself.

#include "core/Component.h"
#include "core/Event.h"
#include "core/SceneObject.h"

#include <string>

namespace KivUtils::Visual {

class TweenCallbackHelper : public platform::Component {
public:
    platform::Event<platform::SceneObject&> TweenEventSceneObject;
    platform::Event<const std::string&> TweenEventString;
    platform::Event<TweenCallbackHelper&> TweenEventTarget;

    // Without a target, the helper's own object is passed.
    void dispatchWithSceneObject(platform::SceneObject* target = nullptr) {
        if (!TweenEventSceneObject.empty()) TweenEventSceneObject.raise(target ? *target : sceneObject());
    }
    void dispatchWithString(const std::string& target) {
        if (!TweenEventString.empty()) TweenEventString.raise(target);
    }
    void dispatchWithCurrent() {
        if (!TweenEventTarget.empty()) TweenEventTarget.raise(*this);
    }
};

} // namespace KivUtils::Visual
