#pragma once
// Leaves a game early: a click on its object, or Escape, brings the chapter screen back with
// the chapter's playlist stepped back before the game (past NONE actions), once per game and
// never during a scene change.

#include "core/Component.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"

namespace KivUtils::Interface {

class GameCloseButton : public platform::Component {
public:
    bool canExit = true;

    virtual void doExit();
    void handleClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void awake() override;
    void update() override;
};

} // namespace KivUtils::Interface
