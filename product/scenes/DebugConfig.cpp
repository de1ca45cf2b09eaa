/*
 * Supplies a product configuration or a loading screen only when the lookup finds none, so one set
 * up earlier is left as it is.
 */
#include "scenes/DebugConfig.h"

#include "core/Scene.h"
#include "interface/LoadingScreen.h"
#include "interface/ProductConfig.h"
#include "interface/navigation/Navigator.h"
#include "prefabs/LoadingScreenPrefab.h"
#include "scenes/Startup/StartupScene.h"

void ensureProductConfig(platform::Scene& scene) {
    using KivUtils::Interface::ProductConfig;
    if (ProductConfig::getInstance()) return;
    scene.createObject(ProductConfig::DEBUG_OBJECT_NAME).addComponent<ProductConfig>(ProductConfigResource);
}

void ensureLoadingScreen() {
    auto& nav = KivUtils::Interface::Navigation::Navigator::getInstance();
    // Asking first keeps a template that was set earlier from being replaced.
    if (!nav.hasLoadingScreenTemplate())
        nav.setLoadingScreenTemplate<KivUtils::Interface::LoadingScreen>(loadingScreenPrefab());
}
