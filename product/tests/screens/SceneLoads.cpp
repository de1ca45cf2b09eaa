/*
 * Asks the navigator first, then the scene manager; without a navigator the scene manager alone
 * decides.
 */
#include "tests/screens/SceneLoads.h"

#include "core/SceneManager.h"
#include "interface/navigation/Navigator.h"

bool sceneLoadUnderWay() {
    using KivUtils::Interface::Navigation::Navigator;
    if (Navigator* nav = Navigator::instance(); nav && nav->isLoading()) return true;
    return platform::SceneManager::current().isLoading();
}
