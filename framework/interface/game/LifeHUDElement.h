#pragma once
// Something of a game that reacts when the player loses a life (a face that cries, a shake).

#include "core/Component.h"

namespace KivUtils::GameUtil {

class LifeHUDElement : public platform::Component {
public:
    virtual void LostLife() = 0;
};

} // namespace KivUtils::GameUtil
