#pragma once
// The player's lives as a row of hearts: losing a life hides the last heart still shown and
// tells every LifeHUDElement below the HUD.

#include "core/Component.h"
#include "core/Ref.h"
#include "gfx/SpriteRenderer.h"
#include "interface/game/LifeHUDElement.h"

#include <vector>

namespace KivUtils::GameUtil {

class LifeHUD : public platform::Component {
public:
    static constexpr const char* BELOW_ZERO = "Lives tryed to diip below 0. Bug?";

    // One per life, set in the scene.
    std::vector<platform::Ref<platform::SpriteRenderer>> hearts;
    std::vector<platform::Ref<LifeHUDElement>> lifeHUDElements;

    // The remaining lives.
    int decreaseLifes();
    int currentLifes() const { return _currentLifes; }

protected:
    void awake() override;

private:
    int _currentLifes = 5;
};

} // namespace KivUtils::GameUtil
