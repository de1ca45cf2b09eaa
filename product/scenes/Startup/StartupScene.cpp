#include "scenes/Startup/StartupScene.h"

#include "interface/AndroidInit.h"
#include "interface/GlobalInit.h"
#include "interface/ProductConfig.h"

void buildStartupScene(platform::Scene& scene) {
    // Before anything of the first scene starts.
    AndroidInit::DisableAnalytcs();
    auto& config = scene.createObject("ProductConfig");
    config.addComponent<KivUtils::Interface::ProductConfig>(ProductConfigResource);
    auto& init = scene.createObject("GlobalInit");
    init.addComponent<KivUtils::Interface::GlobalInit>();
}
