/*
 * Builds a dialog out of scene objects at run time, then keeps it placed and on top while it is
 * open. Show checks its input, puts the canvas on its own object, lets build create the tree of
 * overlay, dialog, message, toggle and buttons, and has layoutForSafeArea size the result. After
 * that, update repeats the layout when the screen or safe area changes, and lateUpdate restores
 * the sorting. A pressed button reads the toggle, closes the box and then calls its handler. The
 * toggle, dialog and canvas are held through Ref and tested for null before use.
 */
#include "visual/ui/FallbackMessageBox.h"

#include "core/Engine.h"
#include "core/SceneObject.h"
#include "gfx/SortingLayers.h"
#include "system/Application.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/ContentSizeFitter.h"
#include "ui/EventSystem.h"
#include "ui/GraphicRaycaster.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/Mask.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Toggle.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace KivUtils::Visual::UI {

using namespace platform;

namespace {

constexpr Color kOverlay{0, 0, 0, 0.62f};
constexpr Color kDialog{0.15f, 0.15f, 0.17f, 1};
constexpr Color kViewport{1, 1, 1, 0.01f};
constexpr Color kButton{0.25f, 0.38f, 0.55f, 1};
constexpr Color kCheck{0.1f, 0.55f, 0.95f, 1};

bool isBlank(const std::string& s) {
    // Only ASCII white space counts as blank, so a label made of multi-byte UTF-8 characters
    // passes as text. An empty string is blank, because all_of over nothing is true.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void requireLabel(const std::string& label) {
    if (isBlank(label)) throw std::invalid_argument("A button label is required. (Parameter 'label')");
}

// A new element: a scene object with a rectangle under `parent`.
RectTransform& element(SceneObject& parent, const std::string& name) {
    return rectTransformOf(SceneObject::create(name, &parent));
}

Label& text(SceneObject& o, const std::string& content, float size, TextAnchor alignment) {
    auto& label = o.addComponent<Label>();
    label.text(content);
    label.fontSize(size);
    label.alignment(alignment);
    label.color(Color::white());
    label.wordWrapping(true);
    label.overflow(TextOverflow::Overflow);
    // Rich text is off so that markup characters in a caller's message or label are shown as
    // typed.
    label.richText(false);
    return label;
}

Image& image(SceneObject& o, Color color) {
    auto& img = o.addComponent<Image>();
    img.color(color);
    return img;
}

} // namespace

FallbackMessageBox::ButtonOption::ButtonOption(std::string label, std::function<void(bool)> onPressed)
    : Label(std::move(label)), OnPressed(std::move(onPressed)) {
    // Checks the member, because the parameter has already been moved from and may be empty.
    requireLabel(Label);
}

FallbackMessageBox& FallbackMessageBox::Create() {
    return SceneObject::create("FallbackMessageBox").addComponent<FallbackMessageBox>();
}

void FallbackMessageBox::Show(const std::string& message, const ButtonOption& button, const std::string& toggleMessage) {
    // Both short forms copy their buttons into a vector and forward, so the checks live in one
    // place.
    Show(message, std::vector<ButtonOption>{button}, toggleMessage);
}

void FallbackMessageBox::Show(const std::string& message, const ButtonOption& firstButton,
                              const ButtonOption& secondButton, const std::string& toggleMessage) {
    Show(message, std::vector<ButtonOption>{firstButton, secondButton}, toggleMessage);
}

void FallbackMessageBox::Show(const std::string& message, const std::vector<ButtonOption>& buttons,
                              const std::string& toggleMessage) {
    // All checks run before a component is added, so a refused first call leaves the box unshown
    // and Show can be called again with valid input.
    if (_isShown) throw std::logic_error("This FallbackMessageBox has already been shown.");
    if (buttons.empty()) throw std::invalid_argument("Provide at least one button. (Parameter 'buttons')");
    for (const ButtonOption& b : buttons) requireLabel(b.Label); // the field may have been emptied since

    SceneObject& o = sceneObject();
    rectTransformOf(o);
    auto& scaler = o.addComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
    // Matching on width alone makes the canvas scale screen width / 1024, which is the scale
    // dialogSize divides by. Change one and the other has to follow.
    scaler.matchWidthOrHeight = 0;
    auto& canvas = o.addComponent<Canvas>();
    canvas.renderMode(RenderMode::ScreenSpaceOverlay);
    canvas.overrideSorting(true);
    canvas.sortingOrder(SORTING_ORDER);
    _canvas = &canvas;
    o.addComponent<GraphicRaycaster>();
    // Without an event system the buttons would get no pointer input. The new one is a separate
    // object, not a child of the box, so Close leaves it in place.
    if (!EventSystem::current()) SceneObject::create("FallbackMessageBoxEventSystem").addComponent<EventSystem>();

    // Set before building, so that a build that throws midway still blocks a second Show on top of
    // a half-made tree.
    _isShown = true;
    build(message, buttons, toggleMessage);
    layoutForSafeArea();
}

void FallbackMessageBox::build(const std::string& message, const std::vector<ButtonOption>& buttons,
                               const std::string& toggleMessage) {
    RectTransform& overlay = element(sceneObject(), "Overlay");
    overlay.stretch();
    image(overlay.sceneObject(), kOverlay);

    RectTransform& dialog = element(overlay.sceneObject(), "Dialog");
    dialog.pivot({0.5f, 0.5f});
    // Only a starting size: Show calls layoutForSafeArea right after build, which replaces it and
    // sets the anchors.
    dialog.sizeDelta({DIALOG_WIDTH, DIALOG_HEIGHT});
    image(dialog.sceneObject(), kDialog);
    auto& column = dialog.sceneObject().addComponent<VerticalLayoutGroup>();
    column.padding = {32, 32, 28, 28};
    column.spacing = 18;
    column.childAlignment = TextAnchor::MiddleCenter;
    column.childControlWidth = true;
    column.childControlHeight = true;
    column.childForceExpandWidth = true;
    column.childForceExpandHeight = false;
    _dialogRect = &dialog;

    RectTransform& viewport = element(dialog.sceneObject(), "MessageViewport");
    image(viewport.sceneObject(), kViewport);
    viewport.sceneObject().addComponent<Mask>().showMaskGraphic = false;
    auto& viewportSize = viewport.sceneObject().addComponent<LayoutElement>();
    viewportSize.minHeightValue = 100;
    // The viewport is the only child of the column given a flexible height, so it takes what the
    // toggle and button rows, with their preferred 28 and 40, leave over.
    viewportSize.flexibleHeightValue = 1;

    RectTransform& content = element(viewport.sceneObject(), "MessageContent");
    // Anchored along the top edge with the pivot at the top, the content is as wide as the
    // viewport and grows downwards as the text gets longer.
    content.anchors({0, 1}, {1, 1});
    content.pivot({0.5f, 1});
    content.sizeDelta({0, 0});
    content.anchoredPosition({0, 0});
    auto& lines = content.sceneObject().addComponent<VerticalLayoutGroup>();
    lines.childAlignment = TextAnchor::UpperLeft;
    lines.childControlWidth = true;
    lines.childControlHeight = true;
    lines.childForceExpandWidth = true;
    lines.childForceExpandHeight = false;
    // The height follows the wrapped text; without this it would stay at the 0 set above and there
    // would be nothing to scroll.
    content.sceneObject().addComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    auto& scroll = viewport.sceneObject().addComponent<ScrollRect>();
    scroll.content(&content);
    scroll.viewport(&viewport);
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = ScrollRect::MovementType::Clamped;

    RectTransform& messageRect = element(content.sceneObject(), "Message");
    text(messageRect.sceneObject(), message, 22, TextAnchor::UpperLeft);

    // The column places its children in the order they are created, so the toggle has to be built
    // before the buttons to sit between them and the message.
    if (!toggleMessage.empty()) buildToggle(dialog.sceneObject(), toggleMessage);
    buildButtons(dialog.sceneObject(), buttons);
}

void FallbackMessageBox::buildToggle(SceneObject& dialog, const std::string& toggleText) {
    RectTransform& root = element(dialog, "Toggle");
    SceneObject& o = root.sceneObject();
    auto& row = o.addComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childAlignment = TextAnchor::MiddleLeft;
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    o.addComponent<LayoutElement>().preferredHeightValue = 28;
    auto& toggle = o.addComponent<Toggle>();

    RectTransform& box = element(o, "Checkbox");
    Image& boxImage = image(box.sceneObject(), Color::white());
    auto& boxSize = box.sceneObject().addComponent<LayoutElement>();
    boxSize.preferredWidthValue = 22;
    boxSize.preferredHeightValue = 22;
    toggle.targetGraphic(&boxImage);

    RectTransform& mark = element(box.sceneObject(), "Checkmark");
    mark.stretch();
    // The tick is drawn with two thin bars turned about their centres, 8 and 14 units long, so it
    // needs neither a picture nor a font glyph.
    struct Stroke {
        const char* name;
        Vec2 offset, size;
        float degrees;
    };
    for (const Stroke& s : {Stroke{"CheckShortStroke", {-3, -2}, {2.5f, 8}, 45},
                            Stroke{"CheckLongStroke", {2, 1}, {2.5f, 14}, -38}}) {
        RectTransform& bar = element(mark.sceneObject(), s.name);
        bar.anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        bar.pivot({0.5f, 0.5f});
        bar.sizeDelta(s.size);
        bar.anchoredPosition(s.offset);
        bar.transform().localEulerAngles({0, 0, s.degrees});
        image(bar.sceneObject(), kCheck).raycastTarget(false);
    }
    mark.sceneObject().setActive(false); // the toggle starts off
    // The subscription holds a Ref and tests it, because the mark could be destroyed before the
    // toggle's last change is reported.
    Ref<SceneObject> markRef(mark.sceneObject());
    toggle.onValueChanged.subscribe(this, [markRef](bool on) {
        if (markRef) markRef->setActive(on);
    });

    RectTransform& labelRect = element(o, "Label");
    text(labelRect.sceneObject(), toggleText, 16, TextAnchor::MiddleLeft);
    // Takes the width left over beside the 22 unit checkbox, so a long text wraps inside the row.
    labelRect.sceneObject().addComponent<LayoutElement>().flexibleWidthValue = 1;
    _toggle = &toggle;
}

void FallbackMessageBox::buildButtons(SceneObject& dialog, const std::vector<ButtonOption>& buttons) {
    RectTransform& rowRect = element(dialog, "Buttons");
    auto& row = rowRect.sceneObject().addComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    row.childAlignment = TextAnchor::MiddleRight;
    row.childControlWidth = false;
    row.childControlHeight = true;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    rowRect.sceneObject().addComponent<LayoutElement>().preferredHeightValue = 40;

    for (const ButtonOption& option : buttons) {
        RectTransform& r = element(rowRect.sceneObject(), "Button");
        const float width = buttonWidth(utf8::letterCount(option.Label), buttons.size());
        // The row leaves widths alone: the rectangle carries the width the layout element states.
        r.sizeDelta({width, 40});
        Image& background = image(r.sceneObject(), kButton);
        auto& size = r.sceneObject().addComponent<LayoutElement>();
        size.minWidthValue = MIN_BUTTON_WIDTH;
        size.preferredWidthValue = width;
        size.preferredHeightValue = 40;
        auto& button = r.sceneObject().addComponent<Button>();
        button.targetGraphic(&background);
        RectTransform& labelRect = element(r.sceneObject(), "Label");
        labelRect.stretch();
        // The label covers the whole button, so it is taken out of raycasts to leave presses to
        // the background.
        text(labelRect.sceneObject(), option.Label, 16, TextAnchor::MiddleCenter).raycastTarget(false);
        // The option is captured by copy: the short forms of Show pass a temporary vector, which
        // is gone long before a button is pressed.
        button.onClick.subscribe(this, [this, option] { pressed(option); });
    }
}

// Estimates the width from the letter count, 9 units a letter plus 28, and caps it by an equal
// share of the row. Two buttons share 900 - 64 - 8 = 828, so the cap is 360 and a label of 10
// letters gets 118. With five buttons the share is 804 / 5 = 160.8, which also limits a label of
// 20 letters that would want 208.
float FallbackMessageBox::buttonWidth(std::size_t labelLength, std::size_t buttonCount) {
    // A count of 0 is treated as 1, which keeps the division below defined.
    const float n = float(std::max<std::size_t>(buttonCount, 1));
    // 64 is the dialog's left and right padding of 32 each, and 8 is the spacing of the button
    // row; they have to change together with build and buildButtons.
    const float free = std::max(MIN_BUTTON_WIDTH, DIALOG_WIDTH - 64 - 8 * (n - 1));
    const float maxWidth = std::min(MAX_BUTTON_WIDTH, free / n);
    // The cap is applied last and wins over the minimum: twelve buttons get 748 / 12, about 62.3
    // each, although MIN_BUTTON_WIDTH is 90.
    return std::min(maxWidth, std::max(MIN_BUTTON_WIDTH, 9 * float(labelLength) + 28));
}

// Converts the safe area from pixels to canvas units, takes 90 % of its width and 82 % of its
// height, and clamps both. A safe area of 2048 x 1440 on a screen 2048 wide has scale 2, so the
// dialog becomes 921.6 x 590.4.
Vec2 FallbackMessageBox::dialogSize(Rect safeArea, int screenWidth) {
    // The lower bound keeps a screen width of 0 from causing a division by zero.
    const float scale = std::max(0.01f, float(screenWidth) / REFERENCE_WIDTH);
    return {std::max(240.0f, std::min(960.0f, safeArea.width / scale * 0.9f)),
            std::max(240.0f, std::min(760.0f, safeArea.height / scale * 0.82f))};
}

void FallbackMessageBox::pressed(const ButtonOption& option) {
    // Read before Close, so the handler gets the state the toggle had at the moment of the press.
    const bool toggleOn = IsToggleOn();
    auto handler = option.OnPressed; // the box goes before the handler runs
    Close();
    if (handler) handler(toggleOn);
}

bool FallbackMessageBox::IsToggleOn() const {
    auto* t = _toggle.get();
    // A box built without a toggle reports false.
    return t && t->isOn();
}

void FallbackMessageBox::Close() {
    if (_isClosing) return;
    // Set before the object is deactivated, so a hook that calls Close again during setActive
    // returns at once.
    _isClosing = true;
    // Hidden and out of the pointer's way at once; the object goes at the end of the frame.
    sceneObject().setActive(false);
    destroy(sceneObject());
}

void FallbackMessageBox::layoutForSafeArea() {
    RectTransform* dialog = _dialogRect.get();
    if (!dialog) return;
    // These three values are what update compares against, so they are stored on each layout.
    _lastScreenWidth = Application::screenWidth();
    _lastScreenHeight = Application::screenHeight();
    _lastSafeArea = Application::safeArea();
    const Rect& safe = _lastSafeArea;
    // The centre of the safe area as a fraction of the screen: with x = 100 and width 900 on a
    // screen 1000 wide it is 550 / 1000 = 0.55. The bound of 1 avoids dividing by zero.
    Vec2 centre{(safe.x + safe.width / 2) / float(std::max(1, _lastScreenWidth)),
                (safe.y + safe.height / 2) / float(std::max(1, _lastScreenHeight))};
    // Both anchors sit on the same point, so sizeDelta below is the dialog's full size and not an
    // offset from its parent's.
    dialog->anchors(centre, centre);
    dialog->anchoredPosition({0, 0});
    dialog->sizeDelta(dialogSize(safe, _lastScreenWidth));
}

void FallbackMessageBox::update() {
    if (!_isShown || _isClosing) return;
    if (Application::screenWidth() != _lastScreenWidth || Application::screenHeight() != _lastScreenHeight ||
        Application::safeArea() != _lastSafeArea)
        layoutForSafeArea();
}

// Runs after the update hooks, so sorting changes made there are overridden in the same frame.
void FallbackMessageBox::lateUpdate() { keepOnTop(); }

void FallbackMessageBox::keepOnTop() {
    Canvas* canvas = _canvas.get();
    if (!canvas) return;
    if (!SortingLayers::names().empty()) canvas->sortingLayerName(SortingLayers::topmost());
    canvas->overrideSorting(true);
    canvas->sortingOrder(SORTING_ORDER);
    SceneObject& o = sceneObject();
    // The order is touched only when another sibling has come after the box; an object without a
    // parent is left alone.
    if (SceneObject* parent = o.parent(); parent && o.siblingIndex() != int(parent->childCount()) - 1)
        o.setAsLastSibling();
}

} // namespace KivUtils::Visual::UI
