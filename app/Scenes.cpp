#include "Scenes.h"

#include "BootScene.h"
#include "MediaDemo.h"
#include "UiGallery.h"
#include "scenes/Interface/InterfaceScene.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene(SceneNames::Boot, buildBootScene);
    scenes.registerScene(SceneNames::Interface, buildInterfaceScene, interfaceSceneAssets());
    scenes.registerScene(SceneNames::MediaDemo, buildMediaDemo, mediaDemoAssets());
    scenes.registerScene(SceneNames::Startup, buildStartupScene);
    scenes.registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
}
