#include "Scenes.h"

#include "BootScene.h"
#include "MediaDemo.h"
#include "UiGallery.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene("Boot", buildBootScene);
    scenes.registerScene("media_demo", buildMediaDemo, {{}, {"Sounds/chime"}});
    scenes.registerScene("ui_gallery", buildUiGallery, {UiGalleryPictures, {}});
}
