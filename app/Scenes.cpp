/*
 * Ties each scene name to the function that builds the scene and, except for Boot and Startup, to
 * an assets entry. The same table serves the running application, the --list-scenes output and the
 * chapter check, each with a SceneManager of its own. The last two fill it without a Runtime, so
 * registering must not need a window or a loaded scene.
 */
#include "Scenes.h"

#include "BootScene.h"
#include "DialogsDemo.h"
#include "MathKeysDemo.h"
#include "MediaDemo.h"
#include "UiGallery.h"
#include "scenes/AudioPlayer/AudioPlayerScene.h"
#include "scenes/Cap4Game1/Cap4Game1Scene.h"
#include "scenes/Clasa2Tests/Clasa2TestsScene.h"
#include "scenes/DifficultySelector/DifficultySelectorScene.h"
#include "scenes/Games/ArithmeticScene.h"
#include "scenes/Games/NumberPathScene.h"
#include "scenes/Interface/InterfaceScene.h"
#include "scenes/InterfaceCapitol/InterfaceCapitolScene.h"
#include "scenes/Outro/OutroScene.h"
#include "scenes/Revista/RevistaScene.h"
#include "scenes/RevistaEditor/RevistaEditorScene.h"
#include "scenes/SceneNames.h"
#include "scenes/Startup/StartupScene.h"
#include "scenes/VideoPlayer/VideoPlayerScene.h"

// Keeps no state, so it can fill several managers in one process. A name left out here is refused
// by --scene with exit code 2 and counts as unknown when the chapters are checked.
void registerScenes(platform::SceneManager& scenes) {
    scenes.registerScene(SceneNames::AudioPlayer, buildAudioPlayerScene, audioPlayerSceneAssets);
    scenes.registerScene(SceneNames::Boot, buildBootScene);
    // This name constant stands outside SceneNames, unlike the others in the list.
    scenes.registerScene(NumberPathScene, buildNumberPathScene, numberPathSceneAssets);
    scenes.registerScene(SceneNames::Cap2Game1, buildCap2Game1Scene, cap2Game1Assets);
    scenes.registerScene(SceneNames::Cap3Game1, buildCap3Game1Scene, cap3Game1Assets);
    scenes.registerScene(SceneNames::Cap4Game1, buildCap4Game1Scene, cap4Game1Assets);
    scenes.registerScene(SceneNames::DialogsDemo, buildDialogsDemo, dialogsDemoAssets);
    scenes.registerScene(SceneNames::DialogsDemoNext, buildDialogsDemoNext, dialogsDemoNextAssets);
    scenes.registerScene(SceneNames::DifficultySelector, buildDifficultySelectorScene, difficultySelectorAssets);
    scenes.registerScene(SceneNames::Interface, buildInterfaceScene, interfaceSceneAssets);
    // The scene --chapter starts in when --scene is not given.
    scenes.registerScene(SceneNames::InterfaceCapitol, buildInterfaceCapitolScene, interfaceCapitolAssets);
    scenes.registerScene(SceneNames::MathKeysDemo, buildMathKeysDemo, mathKeysDemoAssets);
    scenes.registerScene(SceneNames::MediaDemo, buildMediaDemo, mediaDemoAssets);
    scenes.registerScene(SceneNames::Outro, buildOutroScene, outroSceneAssets);
    scenes.registerScene(SceneNames::Revista, buildRevistaScene, revistaSceneAssets);
    scenes.registerScene(SceneNames::RevistaEditor, buildRevistaEditorScene, revistaEditorAssets);
    // FirstScene names this one, so a run without options depends on this entry.
    scenes.registerScene(SceneNames::Startup, buildStartupScene);
    // The scene --test starts in when --scene is not given.
    scenes.registerScene(SceneNames::Tests, buildClasa2TestsScene, clasa2TestsAssets);
    scenes.registerScene(SceneNames::UiGallery, buildUiGallery, uiGalleryAssets);
    scenes.registerScene(SceneNames::VideoPlayer, buildVideoPlayerScene, videoPlayerSceneAssets);
}
