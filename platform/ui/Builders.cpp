/*
 * Builds widgets in code out of scene objects and components. A make function works on an object
 * that already exists: it sets the rectangle, adds child objects for the inner parts and gives the
 * main component pointers to the parts it drives. The matching create function makes the object
 * first and passes it on, so both routes give the same widget. Children are drawn in the order
 * they are added, so the order of the calls also decides what covers what.
 */
#include "ui/Builders.h"

#include "core/SceneObject.h"
#include "ui/CanvasScaler.h"
#include "ui/ContentSizeFitter.h"
#include "ui/EventSystem.h"
#include "ui/GraphicRaycaster.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"

namespace platform::ui {

namespace {
SceneObject& child(SceneObject& parent, const std::string& name) {
    return SceneObject::create(name, &parent);
}
// Shared by the button's background and the filled part of a slider.
const Color kButton = Color::fromBytes(66, 97, 140);
const Color kField = Color::fromBytes(250, 250, 250);

RectTransform& sizedRect(SceneObject& object, Vec2 size) {
    RectTransform& rt = rectTransformOf(object);
    rt.sizeDelta(size);
    return rt;
}
} // namespace

Canvas& makeCanvas(SceneObject& o, Vec2 ref, float match, int order) {
    // Called for its effect, not its result: the object has its rectangle before the components
    // that work on it arrive.
    rectTransformOf(o);
    // The scaler comes before the canvas because Canvas::updateLayout, which awake also runs,
    // looks for it on the same object to get the scale.
    auto& scaler = o.addComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = ref;
    scaler.matchWidthOrHeight = match;
    auto& canvas = o.addComponent<Canvas>();
    canvas.sortingOrder(order);
    o.addComponent<GraphicRaycaster>();
    // Sizes the canvas now, so callers can place children against a real rectangle before the
    // first draw. A 1920x1080 screen with a 1280x720 reference gives scale 1.5 and a canvas of
    // 1280x720 units.
    canvas.updateLayout();
    // The result is dropped; the call only makes sure something delivers input to the widgets.
    EventSystem::getOrCreate();
    return canvas;
}

Canvas& createCanvas(const std::string& name, Vec2 ref, float match, int order) {
    return makeCanvas(SceneObject::create(name), ref, match, order);
}

RectTransform& createRect(SceneObject& parent, const std::string& name, Vec2 size) {
    return sizedRect(child(parent, name), size);
}

Image& makeImage(SceneObject& o, Color color, Vec2 size) {
    sizedRect(o, size);
    auto& img = o.addComponent<Image>();
    img.color(color);
    return img;
}

Image& createImage(SceneObject& parent, const std::string& name, Color color, Vec2 size) {
    return makeImage(child(parent, name), color, size);
}

Label& makeLabel(SceneObject& o, const std::string& text, FontPtr font, float fontSize, Vec2 size) {
    sizedRect(o, size);
    auto& l = o.addComponent<Label>();
    l.text(text);
    l.font(std::move(font));
    l.fontSize(fontSize);
    l.color(Color::black());
    return l;
}

Label& createLabel(SceneObject& parent, const std::string& text, FontPtr font, float fontSize, Vec2 size) {
    return makeLabel(child(parent, "Text"), text, std::move(font), fontSize, size);
}

Button& makeButton(SceneObject& o, const std::string& text, FontPtr font, Vec2 size) {
    Image& bg = makeImage(o, kButton, size);
    auto& b = o.addComponent<Button>();
    b.targetGraphic(&bg);
    // The size passed here is soon replaced by the stretch, which ties the label to the button's
    // edges. A 160x40 button leaves it 148x36.
    Label& l = createLabel(o, text, std::move(font), 20, size);
    rectTransformOf(l.sceneObject()).stretch(6, 2, 6, 2);
    l.alignment(TextAnchor::MiddleCenter);
    l.color(Color::white());
    // Hit tests skip the label, so the pointer's hit graphic is the background on the button's own
    // object.
    l.raycastTarget(false);
    return b;
}

Button& createButton(SceneObject& parent, const std::string& text, FontPtr font, Vec2 size) {
    return makeButton(child(parent, "Button"), text, std::move(font), size);
}

Label* buttonLabel(Button& button) {
    return button.sceneObject().getComponentInChildren<Label>(true);
}

Toggle& makeToggle(SceneObject& o, const std::string& text, FontPtr font, Vec2 size) {
    sizedRect(o, size);
    auto& t = o.addComponent<Toggle>();
    // The box is a square as high as the toggle, and the other measures follow from it. At height
    // 28 the text is 21 high and starts at 36, which is the box plus a gap of 8.
    float box = size.y;
    Image& bg = createImage(o, "Background", Color::fromBytes(250, 250, 250), {box, box});
    RectTransform& bgRt = bg.rectTransform();
    // Anchor and pivot both sit at the middle of the left edge, so the box stays flush left and
    // centred in height when the toggle is resized.
    bgRt.anchors({0, 0.5f}, {0, 0.5f});
    bgRt.pivot({0, 0.5f});
    // A child of the box, so it moves with it; the inset of 4 leaves a 20x20 mark in a 28 box.
    Image& mark = createImage(bg.sceneObject(), "Checkmark", Color::fromBytes(26, 140, 242), {box, box});
    mark.rectTransform().stretch(4, 4, 4, 4);
    mark.raycastTarget(false);
    Label& l = createLabel(o, text, std::move(font), box * 0.75f, size);
    RectTransform& lr = rectTransformOf(l.sceneObject());
    lr.stretch(box + 8, 0, 0, 0);
    l.alignment(TextAnchor::MiddleLeft);
    t.targetGraphic(&bg);
    t.graphic(&mark);
    return t;
}

Toggle& createToggle(SceneObject& parent, const std::string& text, FontPtr font, Vec2 size) {
    return makeToggle(child(parent, "Toggle"), text, std::move(font), size);
}

Slider& makeSlider(SceneObject& o, float min, float max, float value, Vec2 size) {
    sizedRect(o, size);
    Image& bg = createImage(o, "Background", Color::fromBytes(200, 200, 200), size);
    // Insets of a quarter of the height leave a track half as high as the slider: 10 units in the
    // middle of 20.
    bg.rectTransform().stretch(0, size.y * 0.25f, 0, size.y * 0.25f);
    RectTransform& fillArea = createRect(o, "Fill Area");
    // The same insets as the background, so the fill lies exactly on the track.
    fillArea.stretch(0, size.y * 0.25f, 0, size.y * 0.25f);
    Image& fill = createImage(fillArea.sceneObject(), "Fill", kButton);
    fill.rectTransform().stretch();
    fill.raycastTarget(false);
    // Added after the fill area so that the handle is drawn over the fill. It takes the full
    // height, which lets the handle stand out above and below the track.
    RectTransform& handleArea = createRect(o, "Handle Slide Area");
    handleArea.stretch(0, 0, 0, 0);
    Image& handle = createImage(handleArea.sceneObject(), "Handle", Color::white(), {size.y, 0});
    RectTransform& hr = handle.rectTransform();
    // Anchored from bottom to top, so a height delta of 0 means the full height of the area; only
    // the width, equal to the slider's height, is fixed.
    hr.anchors({0, 0}, {0, 1});
    hr.sizeDelta({size.y, 0});
    auto& s = o.addComponent<Slider>();
    s.fillRect(&fill.rectTransform());
    s.handleRect(&hr);
    s.targetGraphic(&handle);
    // The limits go in before the value, so that the value is set against the caller's range and
    // not the default one. Setting it without notice keeps listeners from taking the starting
    // value for a user's change.
    s.minValue(min);
    s.maxValue(max);
    s.setValueWithoutNotify(value);
    return s;
}

Slider& createSlider(SceneObject& parent, float min, float max, float value, Vec2 size) {
    return makeSlider(child(parent, "Slider"), min, max, value, size);
}

InputField& makeInputField(SceneObject& o, const std::string& placeholder, FontPtr font, Vec2 size) {
    Image& bg = makeImage(o, kField, size);
    // The font is copied here because the second label needs it too; only the last use may move
    // it.
    Label& ph = createLabel(o, placeholder, font, size.y * 0.55f, size);
    rectTransformOf(ph.sceneObject()).stretch(10, 4, 10, 4);
    // createLabel names each child "Text", so the new name tells the two labels apart.
    ph.sceneObject().name("Placeholder");
    ph.color(Color::gray());
    ph.alignment(TextAnchor::MiddleLeft);
    ph.wordWrapping(false);
    ph.raycastTarget(false);
    Label& text = createLabel(o, "", std::move(font), size.y * 0.55f, size);
    // The same insets as the placeholder, so typed text starts where the hint did.
    rectTransformOf(text.sceneObject()).stretch(10, 4, 10, 4);
    text.alignment(TextAnchor::MiddleLeft);
    text.wordWrapping(false);
    text.overflow(TextOverflow::Truncate);
    text.raycastTarget(false);
    // A child of the text, so it shares the text's coordinates. In a field 36 high it is 2 wide
    // and 19.8 high, like the font size.
    Image& caret = createImage(text.sceneObject(), "Caret", Color::black(), {2, size.y * 0.55f});
    caret.raycastTarget(false);
    auto& f = o.addComponent<InputField>();
    f.targetGraphic(&bg);
    f.textComponent(&text);
    f.placeholder(&ph);
    f.caret(&caret);
    return f;
}

InputField& createInputField(SceneObject& parent, const std::string& placeholder, FontPtr font, Vec2 size) {
    return makeInputField(child(parent, "InputField"), placeholder, std::move(font), size);
}

ScrollRect& makeScrollView(SceneObject& o, Vec2 size) {
    makeImage(o, Color::fromBytes(235, 235, 235), size);
    Image& viewport = createImage(o, "Viewport", Color(1, 1, 1, 0.01f));
    viewport.rectTransform().stretch();
    // Hides the viewport's image but keeps it in the walk, where hit tests still find it. Gaps
    // between the items therefore still catch the pointer for scrolling.
    viewport.sceneObject().addComponent<Mask>().showMaskGraphic = false;
    RectTransform& content = createRect(viewport.sceneObject(), "Content", {0, 0});
    // Spans the viewport's top edge with the pivot on that edge, so the width follows the viewport
    // and added height grows downwards.
    content.anchors({0, 1}, {1, 1});
    content.pivot({0.5f, 1});
    content.sizeDelta({0, 0});
    auto& v = content.sceneObject().addComponent<VerticalLayoutGroup>();
    v.padding = {8, 8, 8, 8};
    v.spacing = 6;
    v.childControlWidth = true;
    v.childControlHeight = true;
    v.childForceExpandWidth = true;
    v.childForceExpandHeight = false;
    // The height follows the layout group: three items of preferred height 30 need 8 + 30 + 6 + 30
    // + 6 + 30 + 8 = 118.
    content.sceneObject().addComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto& s = o.addComponent<ScrollRect>();
    s.viewport(&viewport.rectTransform());
    s.content(&content);
    return s;
}

ScrollRect& createScrollView(SceneObject& parent, const std::string& name, Vec2 size) {
    return makeScrollView(child(parent, name), size);
}

} // namespace platform::ui
