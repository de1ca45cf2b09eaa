/*
 * Builds a screen-scaled canvas with one outlined text label and pins the label to a screen
 * corner. The overload without arguments takes corner and text from the product configuration and
 * hands them to the other, which creates the objects, loads the font and does the layout. A corner
 * is one point in 0..1 coordinates that serves as both anchors and the pivot, so a single lookup
 * settles the whole placement.
 */
#include "interface/ui/VersionDisplayUtility.h"

#include "common/KIVCam.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "gfx/SortingLayers.h"
#include "interface/ProductConfig.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/Font.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"

namespace KivUtils::Interface::UI {

using namespace platform;

namespace {

struct Corner {
    TextAnchor alignment;
    Vec2 point;
};

Corner cornerOf(VersionDisplayAlignment alignment) {
    switch (alignment) {
    case VersionDisplayAlignment::TopLeft:
        return {TextAnchor::UpperLeft, {0, 1}};
    case VersionDisplayAlignment::TopRight:
        return {TextAnchor::UpperRight, {1, 1}};
    case VersionDisplayAlignment::BottomLeft:
        return {TextAnchor::LowerLeft, {0, 0}};
    case VersionDisplayAlignment::BottomRight:
        return {TextAnchor::LowerRight, {1, 0}};
    }
    // Reached by a value that is none of the enumerators, for example one cast from an integer; it
    // is treated as the top right.
    return {TextAnchor::UpperRight, {1, 1}};
}

} // namespace

Label* VersionDisplayUtility::ShowAppVersion() {
    auto* config = ProductConfig::getInstance();
    // Without a configuration the label still appears, at the bottom right and reading just "v".
    return ShowAppVersion(config ? config->versionDisplayAlignment : VersionDisplayAlignment::BottomRight,
                          config ? config->VERSION_STRING : std::string());
}

Label* VersionDisplayUtility::ShowAppVersion(VersionDisplayAlignment alignment, const std::string& version) {
    auto& canvasObject = SceneObject::create(CANVAS_NAME);
    canvasObject.addComponent<RectTransform>();
    auto& scaler = canvasObject.addComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    auto& canvas = canvasObject.addComponent<Canvas>();
    auto* cam = Common::KIVCam::Instance();
    // With no camera to attach to, the canvas keeps the render mode it was created with.
    if (cam && cam->attachedCamera) {
        canvas.renderMode(RenderMode::ScreenSpaceCamera);
        canvas.worldCamera(cam->attachedCamera.get());
    }
    canvas.sortingLayerName(SortingLayers::topmost());
    canvas.sortingOrder(SORTING_ORDER);

    auto& textObject = SceneObject::create(TEXT_NAME);
    auto& rect = textObject.addComponent<RectTransform>();
    auto& label = textObject.addComponent<Label>();
    auto font = Font::load(FONT_PATH);
    if (!font) {
        Console::logError("Font asset not found!");
        return nullptr;
    }
    label.font(font);
    label.fontSize(FONT_SIZE);
    label.outlineColor(Color::black());
    label.outlineWidth(OUTLINE_WIDTH);
    label.color(Color::white());
    label.raycastTarget(false);
    label.wordWrapping(false);
    const Corner corner = cornerOf(alignment);
    label.alignment(corner.alignment);
    label.text("v" + version);

    textObject.setParent(&canvasObject, false);
    rect.anchorMin(corner.point);
    rect.anchorMax(corner.point);
    rect.pivot(corner.point);
    rect.sizeDelta({320, 32});
    // A little way in from the corner, so that the outline is not cut by the screen's edge.
    rect.anchoredPosition({(0.5f - corner.point.x) * 2 * MARGIN, (0.5f - corner.point.y) * 2 * MARGIN});
    return &label;
}

} // namespace KivUtils::Interface::UI
