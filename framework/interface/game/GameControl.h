#pragma once
// The outro screen's two buttons: Continue goes back to the chapter screen, Restart loads the
// game that ended again (cap<lastOutroCapIndex>game<lastOutroGameIndex>, which the game
// records when it ends).

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"

#include <string>

namespace KivUtils::Interface {

class GameControl : public platform::Component {
public:
    platform::Ref<platform::SceneObject> continueButton;
    platform::Ref<platform::SceneObject> restartButton;

    static int lastOutroCapIndex();
    static void lastOutroCapIndex(int cap);
    static int lastOutroGameIndex();
    static void lastOutroGameIndex(int game);
    // The scene Restart loads.
    static std::string restartScene();

    void handleContinue(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void handleRestart(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

protected:
    void awake() override;

private:
    void leave(const std::string& scene);
};

} // namespace KivUtils::Interface
