/*
 * Counts lives down from the number of hearts and passes each loss to the elements collected in
 * awake.
 */
#include "interface/game/LifeHUD.h"

#include "core/Log.h"
#include "core/SceneObject.h"

namespace KivUtils::GameUtil {

void LifeHUD::awake() {
    _currentLifes = static_cast<int>(hearts.size());
    lifeHUDElements.clear();
    for (auto* element : sceneObject().getComponentsInChildren<LifeHUDElement>(true)) lifeHUDElements.emplace_back(element);
}

int LifeHUD::decreaseLifes() {
    --_currentLifes;
    if (_currentLifes < 0) {
        _currentLifes = 0;
        platform::Console::logError(BELOW_ZERO, this);
    }
    // The lowered count is also the index to hide: with 3 hearts the first loss gives 2 and hides
    // hearts[2].
    if (_currentLifes < static_cast<int>(hearts.size()))
        if (auto* heart = hearts[static_cast<std::size_t>(_currentLifes)].get()) heart->enabled(false);
    for (auto& element : lifeHUDElements)
        if (element) element->LostLife();
    return _currentLifes;
}

} // namespace KivUtils::GameUtil
