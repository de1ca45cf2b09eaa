#include "Scenes.h"

#include "BootScene.h"
#include "DialogsDemo.h"
#include "MediaDemo.h"
#include "UiGallery.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene(SceneNames::Boot, buildBootScene);
    scenes.registerScene(SceneNames::DialogsDemo, buildDialogsDemo, dialogsDemoAssets());
    scenes.registerScene(SceneNames::DialogsDemoNext, buildDialogsDemoNext, dialogsDemoNextAssets());
    scenes.registerScene(SceneNames::MediaDemo, buildMediaDemo, mediaDemoAssets());
    scenes.registerScene(SceneNames::Startup, buildStartupScene);
    scenes.registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
}
