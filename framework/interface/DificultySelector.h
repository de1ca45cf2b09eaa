#pragma once
// The difficulty selector scene's component: two clickable buttons, medium and high. The
// first click (while no scene change is under way) records the difficulty and moves the
// chosen chapter's playlist on to the action after the difficulty action, normally its
// game; later clicks of the same visit count for nothing.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"

namespace KivUtils::Interface {

class DificultySelector : public platform::Component {
public:
    platform::Ref<platform::SceneObject> medieButton;
    platform::Ref<platform::SceneObject> mareButton;
    bool clicked = false;

    void dificultySelect(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
};

} // namespace KivUtils::Interface
