#include "scenes/DebugConfig.h"

#include "core/Scene.h"
#include "interface/ProductConfig.h"
#include "scenes/Startup/StartupScene.h"

void ensureProductConfig(platform::Scene& scene) {
    using KivUtils::Interface::ProductConfig;
    if (ProductConfig::getInstance()) return;
    scene.createObject(ProductConfig::DEBUG_OBJECT_NAME).addComponent<ProductConfig>(ProductConfigResource);
}
