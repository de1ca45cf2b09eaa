#include "Scenes.h"

#include "BootScene.h"
#include "UiGallery.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene("Boot", buildBootScene);
    scenes.registerScene("ui_gallery", buildUiGallery, {UiGalleryPictures, {}});
}
