/*
 * Assembles the movie scene: the layout is instantiated, then a FullscreenPlayer on its root is
 * given the video, the display, the control bar and the clickable sprites. A VideoControlsManager
 * beside it receives the controls that slide out of view, each with a visible and a hidden
 * position worked out from where the layout put it. The asset function adds the slider pictures to
 * what the layout itself names.
 */
#include "scenes/VideoPlayer/VideoPlayerScene.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/MouseEventSystem.h"
#include "gfx/WorldRenderer.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "interface/video/FullscreenPlayer.h"
#include "interface/video/VideoControlsManager.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "media/VideoDisplay.h"
#include "media/VideoPlayer.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/PlayerSliders.h"
#include "ui/Slider.h"

using namespace platform;
using namespace KivUtils::Interface::Video;

namespace {

// How far each control slides to leave the view: the bar down (layout units), the buttons up
// (world units).
constexpr float BAR_HIDE_DISTANCE = 220;
constexpr float BUTTON_HIDE_DISTANCE = 2.5f;

// Gives the object a sliding element whose resting place is its current layout position, so moving
// it in the layout moves both ends of the slide. Returns null for a missing object, which the
// caller filters out.
VideoControlElement* slidingControl(SceneObject* object, Vec3 hiddenOffset) {
    if (!object) return nullptr;
    auto& element = object->addComponent<VideoControlElement>();
    if (auto* rect = object->getComponent<RectTransform>()) {
        Vec2 p = rect->anchoredPosition();
        // A canvas object slides in anchored coordinates. For example, a bar at (0, 40) with the
        // offset (0, -220, 0) is hidden at (0, -180, 0).
        element.visiblePosition = {p.x, p.y, 0};
    } else {
        element.visiblePosition = object->transform().position();
    }
    element.hiddenPosition = element.visiblePosition + hiddenOffset;
    return &element;
}

// Makes a world sprite answer the pointer; null when the path binds nothing. The renderers of its
// children are raised too, so no part of the button stays under the movie.
KivUtils::Events::MouseEventSystem* clickableSprite(SceneObject& root, const char* path) {
    SceneObject* object = bindObject(root, path);
    if (!object) return nullptr;
    // Over the movie's canvas, like a dialog's buttons.
    for (auto* renderer : object->getComponentsInChildren<WorldRenderer>(true)) renderer->drawOverUi(true);
    return &object->addComponent<KivUtils::Events::MouseEventSystem>();
}

} // namespace

void buildVideoPlayerScene(Scene&) {
    Layout::load(VideoPlayerLayout)->instantiate(nullptr, [](SceneObject& root) {
        auto& monitor = root.addComponent<KivUtils::Interface::Navigation::SceneInitMonitor>();
        auto& player = root.addComponent<FullscreenPlayer>();
        player.SceneInitMonitor = &monitor;
        player.video = bind<VideoPlayer>(root, "");
        player.display = bind<VideoDisplay>(root, "Canvas/Display");
        player.buttonFrame = bind<Image>(root, "Canvas/ButtonFrame");
        const ControlBar bar = bindControlBar(root, VideoPlayerLayout);
        player.playButton = bar.play;
        player.pauseButton = bar.pause;
        player.stopButton = bar.stop;
        player.seekBar = bar.seekBar;
        player.volumeSlider = bar.volume;
        player.continueButton = bind<Button>(root, "Canvas/Continue");
        player.restartButton = bind<Button>(root, "Canvas/Restart");
        player.backButton = clickableSprite(root, "Back");
        player.skipButton = clickableSprite(root, "Skip");

        auto& controls = root.addComponent<VideoControlsManager>();
        // Back and Skip get their sliding element on the same object that already carries the
        // mouse events, so the clickable area moves with the picture.
        for (auto* element : {slidingControl(bindObject(root, "Canvas/ButtonFrame"), {0, -BAR_HIDE_DISTANCE, 0}),
                              slidingControl(bindObject(root, "Back"), {0, BUTTON_HIDE_DISTANCE, 0}),
                              slidingControl(bindObject(root, "Skip"), {0, BUTTON_HIDE_DISTANCE, 0})})
            if (element) controls.elements.emplace_back(element);
    });
}

SceneAssets videoPlayerSceneAssets() {
    LayoutAssets assets = layoutAssets({VideoPlayerLayout});
    // Added before the conversion to scene assets, so the slider pictures load together with the
    // layout's own.
    for (auto& picture : playerSliderPictures()) assets.pictures.push_back(std::move(picture));
    return assets.sceneAssets();
}
