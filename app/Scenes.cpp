#include "Scenes.h"

#include "BootScene.h"
#include "DialogsDemo.h"
#include "MathKeysDemo.h"
#include "MediaDemo.h"
#include "UiGallery.h"
#include "scenes/AudioPlayer/AudioPlayerScene.h"
#include "scenes/Clasa2Tests/Clasa2TestsScene.h"
#include "scenes/DifficultySelector/DifficultySelectorScene.h"
#include "scenes/Interface/InterfaceScene.h"
#include "scenes/InterfaceCapitol/InterfaceCapitolScene.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"
#include "scenes/VideoPlayer/VideoPlayerScene.h"

void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene(SceneNames::AudioPlayer, buildAudioPlayerScene, audioPlayerSceneAssets());
    scenes.registerScene(SceneNames::Boot, buildBootScene);
    scenes.registerScene(SceneNames::DialogsDemo, buildDialogsDemo, dialogsDemoAssets());
    scenes.registerScene(SceneNames::DialogsDemoNext, buildDialogsDemoNext, dialogsDemoNextAssets());
    scenes.registerScene(SceneNames::DifficultySelector, buildDifficultySelectorScene, difficultySelectorAssets());
    scenes.registerScene(SceneNames::Interface, buildInterfaceScene, interfaceSceneAssets());
    scenes.registerScene(SceneNames::InterfaceCapitol, buildInterfaceCapitolScene, interfaceCapitolAssets());
    scenes.registerScene(SceneNames::MathKeysDemo, buildMathKeysDemo, mathKeysDemoAssets());
    scenes.registerScene(SceneNames::MediaDemo, buildMediaDemo, mediaDemoAssets());
    scenes.registerScene(SceneNames::Startup, buildStartupScene);
    scenes.registerScene(SceneNames::Tests, buildClasa2TestsScene, clasa2TestsAssets());
    scenes.registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets());
    scenes.registerScene(SceneNames::VideoPlayer, buildVideoPlayerScene, videoPlayerSceneAssets());
}
