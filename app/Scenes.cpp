#include "Scenes.h"

#include "BootScene.h"
#include "MediaDemo.h"
#include "StartupScene.h"
#include "UiGallery.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene("Boot", buildBootScene);
    scenes.registerScene("media_demo", buildMediaDemo, {{}, {"Sounds/chime"}});
    scenes.registerScene(StartupSceneName, buildStartupScene);
    scenes.registerScene("ui_gallery", buildUiGallery, {UiGalleryPictures, {}});
}
