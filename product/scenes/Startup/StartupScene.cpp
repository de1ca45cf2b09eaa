#include "scenes/Startup/StartupScene.h"

#include "gfx/Camera.h"
#include "interface/AndroidInit.h"
#include "interface/GlobalInit.h"
#include "interface/LoadingScreen.h"
#include "interface/ProductConfig.h"
#include "prefabs/LoadingScreenPrefab.h"

void buildStartupScene(platform::Scene& scene) {
    // Before anything of the first scene starts.
    AndroidInit::DisableAnalytcs();
    auto& config = scene.createObject("ProductConfig");
    config.addComponent<KivUtils::Interface::ProductConfig>(ProductConfigResource);
    // The loading screen that covers the hand-over to the player scene follows this camera.
    auto& camera = scene.createObject("Main Camera");
    camera.tag("MainCamera");
    camera.addComponent<platform::Camera>().backgroundColor(platform::Color::fromBytes(245, 240, 220));
    auto& init = scene.createObject("GlobalInit");
    init.addComponent<KivUtils::Interface::GlobalInit>().setLoadingScreenTemplate<KivUtils::Interface::LoadingScreen>(
        loadingScreenPrefab());
}
