#include "Scenes.h"

#include "BootScene.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene("Boot", buildBootScene);
}
