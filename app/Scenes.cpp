#include "Scenes.h"

#include "BootScene.h"
#include "MediaDemo.h"
#include "UiGallery.h"
#include "scenes/Clasa2Tests/Clasa2TestsScene.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene(SceneNames::Boot, buildBootScene);
    scenes.registerScene(SceneNames::MediaDemo, buildMediaDemo, mediaDemoAssets());
    scenes.registerScene(SceneNames::Startup, buildStartupScene);
    scenes.registerScene(SceneNames::Tests, buildClasa2TestsScene, clasa2TestsAssets());
    scenes.registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
}
