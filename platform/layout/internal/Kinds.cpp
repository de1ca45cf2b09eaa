/*
 * Builds the table of things a layout can name: for each kind, how its object or component is
 * made, which fields it takes and how a parsed value reaches a component. A kind's make has to run
 * before its fields, because the field functions look their component up on the object and throw
 * when it is absent. Fields that need each other, such as a picture and its pivot, only fill the
 * target's scratch, and finish turns that into one sprite, so it has to run last. The table is
 * made once, on the first call of kinds(), and stays constant, so the pointers and references
 * handed out keep their meaning. Names, placement and common fields are looked up through the
 * small functions at the end.
 */
#include "layout/internal/Kinds.h"

#include "core/SceneObject.h"
#include "gfx/Camera.h"
#include "gfx/LineRenderer.h"
#include "gfx/Material.h"
#include "gfx/ParticleSystem.h"
#include "gfx/SpriteMask.h"
#include "gfx/SpriteRenderer.h"
#include "layout/Theme.h"
#include "layout/internal/Reader.h"
#include "media/AudioClip.h"
#include "media/AudioSource.h"
#include "media/VideoDisplay.h"
#include "media/VideoPlayer.h"
#include "physics/BoxCollider2D.h"
#include "physics/CircleCollider2D.h"
#include "ui/Builders.h"
#include "ui/CanvasScaler.h"
#include "ui/ContentSizeFitter.h"
#include "ui/EventSystem.h"
#include "ui/LayoutElement.h"
#include "ui/LayoutGroup.h"
#include "ui/Mask.h"
#include "ui/TextMesh.h"

namespace platform::layout_internal {

namespace {

using T = FieldType;
using Apply = std::function<void(Target&, const FieldValue&)>;

// Finds the component on the target's object anew at each call. Failure is a logic_error because
// it means that make did not add what the fields expect, which no layout text can cause by itself.
// A new field that uses this needs a make that adds C to the object itself and not to an inner
// part.
template <class C> C& on(Target& t) {
    C* c = t.object.getComponent<C>();
    if (!c) throw std::logic_error("the object has no component for this field");
    return *c;
}
// Used by the add-ons. It casts the component the target carries and does not search the object,
// so another component of the same type on that object cannot be picked by mistake. A null main
// and a main of another type both end in the exception.
template <class C> C& main(Target& t) {
    C* c = dynamic_cast<C*>(t.main);
    if (!c) throw std::logic_error("the add-on's component is missing");
    return *c;
}
// The component of an inner part of a widget ("Fill Area/Fill").
template <class C> C& part(Target& t, std::string_view path) {
    // The path is relative to the widget's own object, with a slash between levels. An absent
    // object and an object without a C give the same error. The paths used with this function have
    // to match what the ui::make functions build and what the kind lists as innerObjects.
    SceneObject* o = t.object.findChild(path);
    C* c = o ? o->getComponent<C>() : nullptr;
    if (!c) throw std::logic_error("the widget's part '" + std::string(path) + "' is missing");
    return *c;
}
// The default name fits the button, the toggle and the input field, whose builders put their label
// in a child called "Text". The input field passes "Placeholder" to reach its second label.
Label& childLabel(Target& t, std::string_view name = "Text") {
    return part<Label>(t, name);
}

// The string goes to Font::load as it stands. A font name of the theme is not looked up here, so
// it must have been turned into a resource path before the field is applied.
FontPtr font(const FieldValue& v) {
    return Font::load(v.s);
}
// Two- and three-number fields share the vector v.v. This takes its first two parts and drops z.
Vec2 xy(const FieldValue& v) {
    return {v.v.x, v.v.y};
}
// The choice is a position in the list of alignment words, cast without a range check. That list
// has to keep the order of the TextAnchor enum.
TextAnchor anchor(const FieldValue& v) {
    return TextAnchor(v.choice);
}
// RectOffset and Sprite::Border hold the sides in different orders, so they are passed one by one.
// Left 1, right 2, top 3 and bottom 4 become {1, 4, 2, 3}.
Sprite::Border border(const RectOffset& s) {
    return {s.left, s.bottom, s.right, s.top};
}

// Shared by the label and the text mesh. The position of a word is cast to TextOverflow, so
// "ellipsis" gives the value 2; a new word must go where the enum has its value, or the words
// after it change their meaning.
const std::vector<std::string> Overflows{"overflow", "truncate", "ellipsis"};
TextOverflow overflow(const FieldValue& v) {
    return TextOverflow(v.choice);
}

// A sprite from what the fields collected; without a picture, a copy of `existing` with the
// new settings (overrides), or `fallback` when there is nothing to copy.
SpritePtr spriteFrom(const NodeScratch& s, const SpritePtr& existing, Vec2 defaultPivot, float defaultPpu,
                     const std::function<SpritePtr(Vec2, float)>& fallback = {}) {
    // Stays null when there is nothing to change, and the callers then leave the component's
    // sprite as it is.
    SpritePtr sprite;
    // A named picture wins over the existing sprite completely: a pivot or pixelsPerUnit that was
    // not given comes from the defaults and not from the old sprite.
    if (s.picture) {
        sprite =
            Sprite::load(*s.picture, s.pivot.value_or(defaultPivot), s.pixelsPerUnit.value_or(defaultPpu));
    } else if (existing && (s.pivot || s.pixelsPerUnit || s.border)) {
        // The settings go into a new sprite on the same texture and rectangle, so other holders of
        // the existing one see no change. What was not given is kept: with only pixelsPerUnit 50
        // collected, the pivot and the border stay as they were.
        sprite = Sprite::create(existing->texture(), existing->rect(), s.pivot.value_or(existing->pivot()),
                                s.pixelsPerUnit.value_or(existing->pixelsPerUnit()));
        // Sprite::create takes no border, so the old one is carried over by hand. Without this,
        // changing the pivot alone would lose it.
        sprite->border(existing->border());
    } else if (!existing && fallback) {
        // Reached only with neither a picture nor an existing sprite. An existing sprite with no
        // new settings ends in none of the branches and gives null.
        sprite = fallback(s.pivot.value_or(defaultPivot), s.pixelsPerUnit.value_or(defaultPpu));
    }
    // Comes after the branches so that a collected border replaces the one copied from the
    // existing sprite, and also reaches a loaded or fallback sprite.
    if (sprite && s.border) sprite->border(border(*s.border));
    return sprite;
}

// Shorthand for a field without a list of words. The members of FieldInfo after the constraint
// keep their defaults, so a field that needs them, such as the video display's "player", writes
// out the FieldInfo in full.
FieldInfo f(std::string name, FieldType type, Apply apply, Constraint c = Constraint::None) {
    return FieldInfo{std::move(name), type, std::move(apply), {}, c};
}
// The apply function gets the position of the word in `choices` as v.choice, counted from 0. Where
// that number is cast to an enum, the order of the words is part of the contract.
FieldInfo choice(std::string name, std::vector<std::string> choices, Apply apply) {
    return FieldInfo{std::move(name), T::Choice, std::move(apply), std::move(choices), Constraint::None};
}

// Picture fields that only collect (the kind's finish makes the sprite).
std::vector<FieldInfo> pictureFields(bool withBorder, bool withPivot) {
    // pixelsPerUnit and picture belong to every kind that calls this, while the pivot and the
    // border are optional. None of them can be applied alone, as the sprite is made from the
    // picture and its settings together. A kind that takes these fields therefore needs a finish,
    // or the values stay in the scratch without effect.
    std::vector<FieldInfo> out{f(
        "pixelsPerUnit", T::Number, [](Target& t, const FieldValue& v) { t.scratch.pixelsPerUnit = v.f; },
        Constraint::Positive)};
    if (withPivot)
        out.push_back(f("pivot", T::Vec2, [](Target& t, const FieldValue& v) { t.scratch.pivot = xy(v); }));
    out.push_back(f("picture", T::Picture, [](Target& t, const FieldValue& v) { t.scratch.picture = v.s; }));
    if (withBorder)
        out.push_back(f(
            "border", T::Sides, [](Target& t, const FieldValue& v) { t.scratch.border = v.sides; },
            Constraint::NonNegative));
    return out;
}

// Shared by the image and the button, which both have their Image on the object itself.
void finishImage(Image& image, const NodeScratch& s) {
    // The defaults are a centred pivot and 100 pixels to a unit. A null result means that no
    // picture field was given, and the image keeps the sprite it has.
    if (SpritePtr sprite = spriteFrom(s, image.sprite(), {0.5f, 0.5f}, 100)) image.sprite(std::move(sprite));
}

// R is the renderer to look for on the object, and it has to offer sortingLayerName and
// sortingOrder. The order number is narrowed to int, so a value beyond that range does not
// survive.
template <class R> std::vector<FieldInfo> sortingFields() {
    return {
        f("sortingLayer", T::Text, [](Target& t, const FieldValue& v) { on<R>(t).sortingLayerName(v.s); }),
        f("sortingOrder", T::Int, [](Target& t, const FieldValue& v) { on<R>(t).sortingOrder(int(v.i)); })};
}

// Appends b behind a, so the order in the source is the order in the table. Names are not
// compared: if both lists held the same field, KindInfo::field would find the one from a.
std::vector<FieldInfo> join(std::vector<FieldInfo> a, std::vector<FieldInfo> b) {
    for (auto& x : b)
        a.push_back(std::move(x));
    return a;
}

// One list for the horizontal and the vertical group, whose members have the same names. It writes
// through main<G>, as the group is an add-on on an object that may hold other components. Spacing
// is a single number here, while the grid takes one for each direction.
template <class G> std::vector<FieldInfo> rowOrColumnFields() {
    return {
        f("padding", T::Sides, [](Target& t, const FieldValue& v) { main<G>(t).padding = v.sides; }),
        f("spacing", T::Number, [](Target& t, const FieldValue& v) { main<G>(t).spacing = v.f; }),
        f("childAlignment", T::Alignment,
          [](Target& t, const FieldValue& v) { main<G>(t).childAlignment = anchor(v); }),
        f("childControlWidth", T::Bool,
          [](Target& t, const FieldValue& v) { main<G>(t).childControlWidth = v.b; }),
        f("childControlHeight", T::Bool,
          [](Target& t, const FieldValue& v) { main<G>(t).childControlHeight = v.b; }),
        f("childForceExpandWidth", T::Bool,
          [](Target& t, const FieldValue& v) { main<G>(t).childForceExpandWidth = v.b; }),
        f("childForceExpandHeight", T::Bool,
          [](Target& t, const FieldValue& v) { main<G>(t).childForceExpandHeight = v.b; }),
    };
}

// The order of the entries is the order in which kindList names them: objects first, then
// "prefab", then the add-ons. A name must be used once across both groups, because findKind stops
// at the first match and does not look at addOn. The apply functions outlive this call, so they
// capture helpers and member pointers by value and no local by reference.
std::vector<KindInfo> makeKinds() {
    std::vector<KindInfo> k;

    // A plain object for grouping or for add-ons. It has no make and no fields of its own, so a
    // layout can set just the common and the placement fields.
    k.push_back({.name = "object", .defaultName = "Object", .placement = Placement::World});

    k.push_back(
        {.name = "camera",
         .defaultName = "Main Camera",
         .placement = Placement::World,
         .defaultPosition = {0, 0, -10},
         .defaultTag = "MainCamera",
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
             // Screens are authored as 16:9 pictures and letterboxed at every window size.
             auto& camera = o.addComponent<Camera>();
             // The "aspect" field calls the same setter, so a layout can replace this ratio of
             // about 1.78 with its own, provided that make has run before the field is applied.
             camera.fixedAspect(16.0f / 9.0f);
             return &camera;
         },
         .fields = {f(
                        "aspect", T::Number,
                        [](Target& t, const FieldValue& v) { on<Camera>(t).fixedAspect(v.f); }),
                    f(
                        "orthographicSize", T::Number,
                        [](Target& t, const FieldValue& v) { on<Camera>(t).orthographicSize(v.f); },
                        Constraint::Positive),
                    f("backgroundColor", T::Color,
                      [](Target& t, const FieldValue& v) { on<Camera>(t).backgroundColor(v.c); })}});

    // Making a canvas also acts outside its own object: it creates the event system when there is
    // none and hands it a copy of the theme's focus mark. After Theme::reload, this code passes
    // the new mark on only when the next canvas is made.
    k.push_back(
        {.name = "canvas",
         .defaultName = "Canvas",
         .placement = Placement::Ui,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
             // The fields look for a Canvas and a CanvasScaler on this same object, so makeCanvas
             // has to leave both there.
             Canvas& canvas = ui::makeCanvas(o);
             // The keyboard focus mark of every authored screen is the theme's.
             EventSystem::getOrCreate().focusStyle(Theme::current().focus());
             return &canvas;
         },
         .fields = {
             f(
                 "referenceResolution", T::Vec2,
                 [](Target& t, const FieldValue& v) { on<CanvasScaler>(t).referenceResolution = xy(v); },
                 Constraint::Positive),
             f("matchWidthOrHeight", T::Number,
               [](Target& t, const FieldValue& v) { on<CanvasScaler>(t).matchWidthOrHeight = v.f; }),
             f("sortingOrder", T::Int,
               [](Target& t, const FieldValue& v) { on<Canvas>(t).sortingOrder(int(v.i)); }),
             f("sortingLayer", T::Text,
               [](Target& t, const FieldValue& v) { on<Canvas>(t).sortingLayerName(v.s); }),
         }});

    k.push_back({.name = "rect",
                 .defaultName = "Rect",
                 .placement = Placement::Ui,
                 .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
                     // No component of its own is added here: the RectTransform itself is returned
                     // as the main component. Position, anchors and the like come from the Ui
                     // placement fields.
                     RectTransform& rt = rectTransformOf(o);
                     // The size passed in is written here. The "size" placement field writes the
                     // same sizeDelta, so when applied later it replaces this value.
                     rt.sizeDelta(size);
                     return &rt;
                 }});

    // The picture fields come with a border but without a pivot. For Ui objects "pivot" is already
    // a placement field that moves the rectangle's pivot, so a sprite pivot of the same name would
    // be ambiguous.
    k.push_back({.name = "image",
                 .defaultName = "Image",
                 .placement = Placement::Ui,
                 .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
                     // Starts white and without a picture. The picture fields reach the Image in
                     // finish, while color and the switches are applied directly.
                     return &ui::makeImage(o, Color::white(), size);
                 },
                 .finish = [](Target& t) { finishImage(on<Image>(t), t.scratch); },
                 .fields = join(
                     {f("color", T::Color, [](Target& t, const FieldValue& v) { on<Image>(t).color(v.c); })},
                     join(pictureFields(true, false),
                          {f("fillCenter", T::Bool,
                             [](Target& t, const FieldValue& v) { on<Image>(t).fillCenter = v.b; }),
                           f("preserveAspect", T::Bool,
                             [](Target& t, const FieldValue& v) { on<Image>(t).preserveAspect = v.b; }),
                           f("raycastTarget", T::Bool,
                             [](Target& t, const FieldValue& v) { on<Image>(t).raycastTarget(v.b); })}))});

    k.push_back(
        {.name = "label",
         .defaultName = "Text",
         .placement = Placement::Ui,
         .defaultSize = {200, 40},
         .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
             // Starts with an empty text, no font and size 24, the same number as
             // Theme::MinTextSize. The font stays null until the "font" field sets one, so a
             // layout or its style has to name it.
             return &ui::makeLabel(o, "", nullptr, 24, size);
         },
         .fields = {
             f("text", T::Text, [](Target& t, const FieldValue& v) { on<Label>(t).text(v.s); }),
             f("font", T::Font, [](Target& t, const FieldValue& v) { on<Label>(t).font(font(v)); }),
             f("fontSize", T::TextSize, [](Target& t, const FieldValue& v) { on<Label>(t).fontSize(v.f); }),
             f("color", T::Color, [](Target& t, const FieldValue& v) { on<Label>(t).color(v.c); }),
             f("alignment", T::Alignment,
               [](Target& t, const FieldValue& v) { on<Label>(t).alignment(anchor(v)); }),
             f("wordWrapping", T::Bool,
               [](Target& t, const FieldValue& v) { on<Label>(t).wordWrapping(v.b); }),
             choice("overflow", Overflows,
                    [](Target& t, const FieldValue& v) { on<Label>(t).overflow(overflow(v)); }),
             f("autoSizing", T::Bool, [](Target& t, const FieldValue& v) { on<Label>(t).autoSizing(v.b); }),
             f(
                 "fontSizeMin", T::Number,
                 [](Target& t, const FieldValue& v) { on<Label>(t).fontSizeMin(v.f); }, Constraint::Positive),
             f(
                 "fontSizeMax", T::Number,
                 [](Target& t, const FieldValue& v) { on<Label>(t).fontSizeMax(v.f); }, Constraint::Positive),
             f("richText", T::Bool, [](Target& t, const FieldValue& v) { on<Label>(t).richText(v.b); }),
             f("lineSpacing", T::Number,
               [](Target& t, const FieldValue& v) { on<Label>(t).lineSpacing(v.f); }),
             f("outlineColor", T::Color,
               [](Target& t, const FieldValue& v) { on<Label>(t).outlineColor(v.c); }),
             f(
                 "outlineWidth", T::Number,
                 [](Target& t, const FieldValue& v) { on<Label>(t).outlineWidth(v.f); },
                 Constraint::NonNegative),
             f("raycastTarget", T::Bool,
               [](Target& t, const FieldValue& v) { on<Label>(t).raycastTarget(v.b); }),
         }});

    // Makes the five state colour fields from one function by capturing a pointer to the
    // ColorBlock member. Capturing by value matters, because the returned field lives in the table
    // long after this lambda is gone. The colour is written straight into the block, and no setter
    // is called that would repaint the button at once.
    auto stateColor = [](std::string name, Color ColorBlock::*member) {
        return f(std::move(name), T::Color, [member](Target& t, const FieldValue& v) {
            on<Button>(t).colors.*member = v.c; // shown when the button wakes
        });
    };
    // The fields are spread over two objects: text, font, fontSize and textColor go to the child
    // label, the rest to the Image and the Button on the object itself. So "color" tints the
    // button's picture and "textColor" its words.
    k.push_back(
        {.name = "button",
         .defaultName = "Button",
         .placement = Placement::Ui,
         .defaultSize = {160, 40},
         .innerObjects = {"Text"},
         .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
             // Makes the whole widget, including the "Text" child that childLabel relies on. The
             // text is empty and the font null until the fields set them.
             return &ui::makeButton(o, "", nullptr, size);
         },
         .finish = [](Target& t) { finishImage(on<Image>(t), t.scratch); },
         .fields = join(
             {
                 f("text", T::Text, [](Target& t, const FieldValue& v) { childLabel(t).text(v.s); }),
                 f("font", T::Font, [](Target& t, const FieldValue& v) { childLabel(t).font(font(v)); }),
                 f("fontSize", T::TextSize,
                   [](Target& t, const FieldValue& v) { childLabel(t).fontSize(v.f); }),
                 f("textColor", T::Color, [](Target& t, const FieldValue& v) { childLabel(t).color(v.c); }),
                 f("color", T::Color, [](Target& t, const FieldValue& v) { on<Image>(t).color(v.c); }),
             },
             join(pictureFields(true, false),
                  {
                      f("interactable", T::Bool,
                        [](Target& t, const FieldValue& v) { on<Button>(t).interactable(v.b); }),
                      stateColor("normalColor", &ColorBlock::normalColor),
                      stateColor("highlightedColor", &ColorBlock::highlightedColor),
                      stateColor("pressedColor", &ColorBlock::pressedColor),
                      stateColor("selectedColor", &ColorBlock::selectedColor),
                      stateColor("disabledColor", &ColorBlock::disabledColor),
                      f(
                          "fadeDuration", T::Number,
                          [](Target& t, const FieldValue& v) { on<Button>(t).colors.fadeDuration = v.f; },
                          Constraint::NonNegative),
                  }))});

    // Has no picture fields and so no finish: the box and the check mark are inner Images whose
    // colours alone can be set. The check mark lies inside the box, hence the two-step path
    // "Background/Checkmark".
    k.push_back(
        {.name = "toggle",
         .defaultName = "Toggle",
         .placement = Placement::Ui,
         .defaultSize = {200, 28},
         .innerObjects = {"Background", "Background/Checkmark", "Text"},
         .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
             // Has to build the three objects listed in innerObjects under exactly these names, or
             // the part and childLabel calls throw.
             return &ui::makeToggle(o, "", nullptr, size);
         },
         .fields = {
             f("text", T::Text, [](Target& t, const FieldValue& v) { childLabel(t).text(v.s); }),
             f("font", T::Font, [](Target& t, const FieldValue& v) { childLabel(t).font(font(v)); }),
             f("fontSize", T::TextSize, [](Target& t, const FieldValue& v) { childLabel(t).fontSize(v.f); }),
             f("textColor", T::Color, [](Target& t, const FieldValue& v) { childLabel(t).color(v.c); }),
             f("isOn", T::Bool, [](Target& t, const FieldValue& v) { on<Toggle>(t).isOn(v.b); }),
             f("interactable", T::Bool,
               [](Target& t, const FieldValue& v) { on<Toggle>(t).interactable(v.b); }),
             f("boxColor", T::Color,
               [](Target& t, const FieldValue& v) { part<Image>(t, "Background").color(v.c); }),
             f("checkColor", T::Color,
               [](Target& t, const FieldValue& v) { part<Image>(t, "Background/Checkmark").color(v.c); }),
         }});

    // The three pictures are loaded and set directly on the inner Images. They cannot use the
    // scratch, which holds one picture for the object, and so they take no border or pixelsPerUnit
    // and the kind needs no finish.
    k.push_back(
        {.name = "slider",
         .defaultName = "Slider",
         .placement = Placement::Ui,
         .defaultSize = {200, 20},
         .innerObjects = {"Background", "Fill Area", "Fill Area/Fill", "Handle Slide Area",
                          "Handle Slide Area/Handle"},
         .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
             // Starts with the range 0 to 1 and the value 0. A value of 5 lies outside that range
             // until maxValue has been applied, and the range fields and wholeNumbers stand ahead
             // of "value" in the list.
             return &ui::makeSlider(o, 0, 1, 0, size);
         },
         .fields = {
             f("minValue", T::Number, [](Target& t, const FieldValue& v) { on<Slider>(t).minValue(v.f); }),
             f("maxValue", T::Number, [](Target& t, const FieldValue& v) { on<Slider>(t).maxValue(v.f); }),
             f("wholeNumbers", T::Bool,
               [](Target& t, const FieldValue& v) { on<Slider>(t).wholeNumbers(v.b); }),
             f("value", T::Number,
               [](Target& t, const FieldValue& v) { on<Slider>(t).setValueWithoutNotify(v.f); }),
             choice("direction", {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"},
                    [](Target& t, const FieldValue& v) {
                        // Held as a reference, because the steps that follow have to change this
                        // slider and not a copy.
                        auto& s = on<Slider>(t);
                        // The position of the word is cast, so the four words keep the order of
                        // Slider::Direction. The member is plain data, and writing it moves
                        // nothing on the screen yet.
                        s.direction = Slider::Direction(v.choice);
                        // Sets the value it already has, for the sake of the layout work done by
                        // the setter. The form without notification is used so that listeners do
                        // not take a change of direction for a change of value.
                        s.setValueWithoutNotify(s.value()); // places the fill and handle again
                    }),
             f("interactable", T::Bool,
               [](Target& t, const FieldValue& v) { on<Slider>(t).interactable(v.b); }),
             f("backgroundColor", T::Color,
               [](Target& t, const FieldValue& v) { part<Image>(t, "Background").color(v.c); }),
             f("fillColor", T::Color,
               [](Target& t, const FieldValue& v) { part<Image>(t, "Fill Area/Fill").color(v.c); }),
             f("handleColor", T::Color,
               [](Target& t, const FieldValue& v) { part<Image>(t, "Handle Slide Area/Handle").color(v.c); }),
             f("backgroundPicture", T::Picture,
               [](Target& t, const FieldValue& v) { part<Image>(t, "Background").sprite(Sprite::load(v.s)); }),
             f("fillPicture", T::Picture,
               [](Target& t, const FieldValue& v) { part<Image>(t, "Fill Area/Fill").sprite(Sprite::load(v.s)); }),
             f("handlePicture", T::Picture,
               [](Target& t, const FieldValue& v) {
                   part<Image>(t, "Handle Slide Area/Handle").sprite(Sprite::load(v.s));
               }),
         }});

    // The placeholder and the typed text are two labels: font and fontSize go to both, while
    // "textColor" changes only the typed text. The "text" field goes through the InputField and
    // not through its label, so that the field's own value is set, and without notifying
    // listeners.
    k.push_back(
        {.name = "inputField",
         .defaultName = "InputField",
         .placement = Placement::Ui,
         .defaultSize = {240, 36},
         .innerObjects = {"Placeholder", "Text", "Text/Caret"},
         .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
             return &ui::makeInputField(o, "", nullptr, size);
         },
         .fields = {
             f("placeholder", T::Text,
               [](Target& t, const FieldValue& v) { childLabel(t, "Placeholder").text(v.s); }),
             f("text", T::Text,
               [](Target& t, const FieldValue& v) { on<InputField>(t).setTextWithoutNotify(v.s); }),
             f("font", T::Font,
               [](Target& t, const FieldValue& v) {
                   // Both labels get the font, or the text would change its look when the first
                   // character replaces the placeholder.
                   childLabel(t, "Placeholder").font(font(v));
                   childLabel(t).font(font(v));
               }),
             f("fontSize", T::TextSize,
               [](Target& t, const FieldValue& v) {
                   // As with the font, the two labels have to be kept at one size.
                   childLabel(t, "Placeholder").fontSize(v.f);
                   childLabel(t).fontSize(v.f);
               }),
             choice("contentType", {"standard", "integer"},
                    [](Target& t, const FieldValue& v) {
                        // Mapped by hand and not cast, so the numbers of the enum do not matter
                        // here: 0 is standard and 1 is integer. A third word in the list would
                        // need its own case, as any position other than 0 gives IntegerNumber.
                        on<InputField>(t).contentType = v.choice ? InputField::ContentType::IntegerNumber
                                                                 : InputField::ContentType::Standard;
                    }),
             f(
                 "characterLimit", T::Int,
                 [](Target& t, const FieldValue& v) { on<InputField>(t).characterLimit = int(v.i); },
                 Constraint::NonNegative),
             f("color", T::Color, [](Target& t, const FieldValue& v) { on<Image>(t).color(v.c); }),
             f("textColor", T::Color, [](Target& t, const FieldValue& v) { childLabel(t).color(v.c); }),
             f("interactable", T::Bool,
               [](Target& t, const FieldValue& v) { on<InputField>(t).interactable(v.b); }),
         }});

    // The group sits on the inner content object and not on the view, so it is found by path. The
    // fields that use this lambda capture a copy of it, since they outlive makeKinds.
    auto contentGroup = [](Target& t) -> VerticalLayoutGroup& {
        return part<VerticalLayoutGroup>(t, "Viewport/Content");
    };
    // childrenUnder names the inner object that takes the children written in the layout, so they
    // scroll with the content. Spacing and padding act on that same object and therefore arrange
    // those children, while "color" belongs to the Image of the view itself.
    k.push_back(
        {.name = "scrollView",
         .defaultName = "ScrollView",
         .placement = Placement::Ui,
         .defaultSize = {300, 200},
         .childrenUnder = "Viewport/Content",
         .innerObjects = {"Viewport", "Viewport/Content"},
         .make = [](SceneObject& o, Vec2 size, Reader&) -> Component* {
             // Has to create "Viewport/Content" with a VerticalLayoutGroup on it, as contentGroup
             // throws without one.
             return &ui::makeScrollView(o, size);
         },
         .fields = {
             f("color", T::Color, [](Target& t, const FieldValue& v) { on<Image>(t).color(v.c); }),
             f("horizontal", T::Bool,
               [](Target& t, const FieldValue& v) { on<ScrollRect>(t).horizontal = v.b; }),
             f("vertical", T::Bool, [](Target& t, const FieldValue& v) { on<ScrollRect>(t).vertical = v.b; }),
             choice("movementType", {"clamped", "unrestricted"},
                    [](Target& t, const FieldValue& v) {
                        // Position 0 is clamped, and any other is unrestricted. The enum is not
                        // cast, so its numbers are free to change.
                        on<ScrollRect>(t).movementType = v.choice ? ScrollRect::MovementType::Unrestricted
                                                                  : ScrollRect::MovementType::Clamped;
                    }),
             f("scrollSensitivity", T::Number,
               [](Target& t, const FieldValue& v) { on<ScrollRect>(t).scrollSensitivity = v.f; }),
             f("spacing", T::Number,
               [contentGroup](Target& t, const FieldValue& v) { contentGroup(t).spacing = v.f; }),
             f("padding", T::Sides,
               [contentGroup](Target& t, const FieldValue& v) { contentGroup(t).padding = v.sides; }),
         }});

    // The player can come from two places: the "player" field names one by path, and otherwise the
    // nearest one among the object and its parents is taken. The field is written out as a full
    // FieldInfo because f has no parameter for the last entry, the kind of object the path should
    // lead to.
    k.push_back(
        {.name = "videoDisplay",
         .defaultName = "VideoDisplay",
         .placement = Placement::Ui,
         .defaultSize = {640, 360},
         .make = [](SceneObject& o, Vec2 size, Reader& reader) -> Component* {
             // The size is set by hand, as this component is added directly and not by a ui::make
             // function that takes a size.
             rectTransformOf(o).sizeDelta(size);
             auto& display = o.addComponent<VideoDisplay>();
             // The nearest player above, once the whole layout is there.
             reader.defer([d = Ref<VideoDisplay>(&display)] {
                 // The Ref guards against a display that was destroyed before the deferred step
                 // runs. A player that is already set is kept, so the one named by the field wins
                 // in either order: if it was bound first, this does nothing, and if it is bound
                 // later, it replaces what was found here. Without a player above, the display
                 // stays without one.
                 if (d && !d->player()) d->player(d->sceneObject().getComponentInParent<VideoPlayer>());
             });
             return &display;
         },
         .fields = {
             FieldInfo{"player",
                       T::Path,
                       [](Target& t, const FieldValue& v) {
                           // Bound later because the path may lead to an object that the layout
                           // has not made yet. The display is looked up now and kept as a Ref,
                           // since the Target is a reference that may be gone when the callback
                           // runs.
                           t.reader.bindLater(
                               t.pointer, v.s, "videoPlayer",
                               [d = Ref<VideoDisplay>(&on<VideoDisplay>(t))](SceneObject& target) {
                                   // Looks on the named object itself and not on its children, so
                                   // the path has to end at the object that carries the player.
                                   VideoPlayer* p = target.getComponent<VideoPlayer>();
                                   if (d && p) d->player(p);
                                   // Tells the reader whether the path led to a player. It speaks
                                   // of the target alone: when the display itself is gone, the
                                   // result is still true if a player was found.
                                   return p != nullptr;
                               });
                       },
                       {},
                       Constraint::None,
                       "videoPlayer"},
             f("color", T::Color, [](Target& t, const FieldValue& v) { on<VideoDisplay>(t).color(v.c); }),
             f("preserveAspect", T::Bool,
               [](Target& t, const FieldValue& v) { on<VideoDisplay>(t).preserveAspect = v.b; }),
         }});

    // Takes a pivot but no border, the reverse of the image: a World object has no placement field
    // called "pivot", so the name is free for the sprite's own.
    k.push_back(
        {.name = "sprite",
         .defaultName = "Sprite",
         .placement = Placement::World,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
             return &o.addComponent<SpriteRenderer>();
         },
         .finish =
             [](Target& t) {
                 // Finish can also meet a renderer that already has a sprite, which is then passed
                 // on as the one to copy settings from.
                 auto& r = on<SpriteRenderer>(t);
                 // Without a picture: a white square of one world unit.
                 SpritePtr s = spriteFrom(t.scratch, r.sprite(), {0.5f, 0.5f}, 100, [&t](Vec2 pivot, float) {
                     // The second argument is ignored on purpose, as it would be 100 when nothing
                     // was given and the square would be 0.01 units wide. The scratch is asked
                     // again with a default of 1 instead: nothing given makes one unit, and
                     // pixelsPerUnit 2 makes half a unit. Capturing t by reference works because
                     // spriteFrom calls this before it returns.
                     return Sprite::create(Texture::solid(Color::white()), pivot,
                                           t.scratch.pixelsPerUnit.value_or(1));
                 });
                 // Null means an existing sprite and no new settings, and the renderer then keeps
                 // what it has.
                 if (s) r.sprite(std::move(s));
             },
         .fields = join(
             pictureFields(false, true),
             join(
                 {
                     f("color", T::Color,
                       [](Target& t, const FieldValue& v) { on<SpriteRenderer>(t).color(v.c); }),
                     f("flipX", T::Bool,
                       [](Target& t, const FieldValue& v) { on<SpriteRenderer>(t).flipX(v.b); }),
                     f("flipY", T::Bool,
                       [](Target& t, const FieldValue& v) { on<SpriteRenderer>(t).flipY(v.b); }),
                 },
                 join(sortingFields<SpriteRenderer>(),
                      {
                          choice("material", {"Sprites/Default", "Sprites/KIVGrayScale"},
                                 [](Target& t, const FieldValue& v) {
                                     // Repeats the words of the choice list in the same order,
                                     // because the field value carries only the position and not
                                     // the word. A change to one list has to be made in the other.
                                     const char* names[] = {"Sprites/Default", "Sprites/KIVGrayScale"};
                                     // Creates a material of its own for each application, so a
                                     // later effectAmount on this sprite does not reach other
                                     // sprites that use the same shader.
                                     on<SpriteRenderer>(t).sharedMaterial(
                                         Material::create(Shader::find(names[v.choice])));
                                 }),
                          f("effectAmount", T::Number,
                            [](Target& t, const FieldValue& v) {
                                // The "material" field puts a new material on the renderer, so it
                                // has to be applied before this one; in the other order the amount
                                // set here would be lost with the old material.
                                MaterialPtr m = on<SpriteRenderer>(t).material();
                                // Thrown when the renderer has no material at all to hold the
                                // amount.
                                if (!m) throw std::logic_error("effectAmount needs a material");
                                m->setFloat("_EffectAmount", v.f);
                            }),
                          choice("maskInteraction", {"none", "visibleInsideMask"},
                                 [](Target& t, const FieldValue& v) {
                                     // Cast by position: "none" is 0 and "visibleInsideMask" is 1,
                                     // which has to agree with the MaskInteraction enum.
                                     on<SpriteRenderer>(t).maskInteraction(MaskInteraction(v.choice));
                                 }),
                      })))});

    // Needs no finish, as it collects no picture: each field calls a setter of the renderer
    // directly. Widths may be 0 but not negative, and the sorting fields are shared with the
    // sprite, the particles and the text mesh.
    k.push_back(
        {.name = "line",
         .defaultName = "Line",
         .placement = Placement::World,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<LineRenderer>(); },
         .fields = join(
             {
                 f("points", T::Points,
                   [](Target& t, const FieldValue& v) { on<LineRenderer>(t).setPositions(v.points); }),
                 f("useWorldSpace", T::Bool,
                   [](Target& t, const FieldValue& v) { on<LineRenderer>(t).useWorldSpace(v.b); }),
                 f("loop", T::Bool, [](Target& t, const FieldValue& v) { on<LineRenderer>(t).loop(v.b); }),
                 f(
                     "width", T::Number,
                     [](Target& t, const FieldValue& v) { on<LineRenderer>(t).width(v.f); },
                     Constraint::NonNegative),
                 f(
                     "startWidth", T::Number,
                     [](Target& t, const FieldValue& v) { on<LineRenderer>(t).startWidth(v.f); },
                     Constraint::NonNegative),
                 f(
                     "endWidth", T::Number,
                     [](Target& t, const FieldValue& v) { on<LineRenderer>(t).endWidth(v.f); },
                     Constraint::NonNegative),
                 f("color", T::Color, [](Target& t, const FieldValue& v) { on<LineRenderer>(t).color(v.c); }),
                 f("startColor", T::Color,
                   [](Target& t, const FieldValue& v) { on<LineRenderer>(t).startColor(v.c); }),
                 f("endColor", T::Color,
                   [](Target& t, const FieldValue& v) { on<LineRenderer>(t).endColor(v.c); }),
             },
             sortingFields<LineRenderer>())});

    using PS = ParticleSystem::Settings;
    // Makes a field for one member of the particle settings. The type of the member decides at
    // compile time which part of the FieldValue is read, and the FieldType passed in is not
    // compared with it. The two have to agree by hand: an int member declared as T::Number would
    // read v.i although the layout gave a number.
    auto setting = [](std::string name, FieldType type, auto member, Constraint c = Constraint::None) {
        return f(
            std::move(name), type,
            [member](Target& t, const FieldValue& v) {
                // A reference to the system's own settings; the assignments below must reach them
                // and not a copy.
                auto& s = on<ParticleSystem>(t).settings();
                using M = std::remove_reference_t<decltype(s.*member)>;
                // Bool has to be tested before the integral case, because is_integral is true for
                // bool as well and the value would then come from v.i and not from v.b. Whatever
                // is none of the four tested types is taken as a float.
                if constexpr (std::is_same_v<M, bool>)
                    s.*member = v.b;
                else if constexpr (std::is_same_v<M, Color>)
                    s.*member = v.c;
                else if constexpr (std::is_same_v<M, Vec2>)
                    s.*member = xy(v);
                else if constexpr (std::is_integral_v<M>)
                    s.*member = M(v.i);
                else
                    s.*member = v.f;
            },
            c);
    };
    // The settings go straight into the particle system, and only the picture waits in the scratch
    // for finish. The constraints keep duration and startLifetime above zero, while rates, counts
    // and sizes may be 0; startSpeed and gravity take either sign.
    k.push_back(
        {.name = "particles",
         .defaultName = "Particles",
         .placement = Placement::World,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
             return &o.addComponent<ParticleSystem>();
         },
         .finish =
             [](Target& t) {
                 auto& p = on<ParticleSystem>(t);
                 // This kind offers no pivot, pixelsPerUnit or border field, so a sprite is made
                 // only when a picture was given, with a centred pivot and 100 pixels to a unit.
                 // Otherwise the system keeps its sprite.
                 if (SpritePtr s = spriteFrom(t.scratch, p.sprite(), {0.5f, 0.5f}, 100))
                     p.sprite(std::move(s));
             },
         .fields = join(
             {
                 setting("duration", T::Number, &PS::duration, Constraint::Positive),
                 setting("looping", T::Bool, &PS::looping),
                 setting("playOnAwake", T::Bool, &PS::playOnAwake),
                 setting("emissionRate", T::Number, &PS::emissionRate, Constraint::NonNegative),
                 setting("burstCount", T::Int, &PS::burstCount, Constraint::NonNegative),
                 setting("startLifetime", T::Number, &PS::startLifetime, Constraint::Positive),
                 setting("startSpeed", T::Number, &PS::startSpeed),
                 setting("startSize", T::Number, &PS::startSize, Constraint::NonNegative),
                 setting("endSizeFactor", T::Number, &PS::endSizeFactor, Constraint::NonNegative),
                 setting("startColor", T::Color, &PS::startColor),
                 setting("endAlpha", T::Number, &PS::endAlpha, Constraint::NonNegative),
                 setting("spreadDegrees", T::Number, &PS::spreadDegrees, Constraint::NonNegative),
                 setting("gravity", T::Vec2, &PS::gravity),
                 setting("maxParticles", T::Int, &PS::maxParticles, Constraint::NonNegative),
                 setting("seed", T::Int, &PS::seed, Constraint::NonNegative),
                 f("picture", T::Picture, [](Target& t, const FieldValue& v) { t.scratch.picture = v.s; }),
             },
             sortingFields<ParticleSystem>())});

    // The World counterpart of the label, with the same overflow words. It brings its own "size"
    // field because the World placement fields have none, while a label gets its size from the Ui
    // placement fields. Some values go through setters and others into plain members, as TextMesh
    // offers them.
    k.push_back(
        {.name = "textMesh",
         .defaultName = "TextMesh",
         .placement = Placement::World,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<TextMesh>(); },
         .fields = join(
             {
                 f("text", T::Text, [](Target& t, const FieldValue& v) { on<TextMesh>(t).text(v.s); }),
                 f("font", T::Font, [](Target& t, const FieldValue& v) { on<TextMesh>(t).font(font(v)); }),
                 f(
                     "fontSize", T::Number,
                     [](Target& t, const FieldValue& v) { on<TextMesh>(t).fontSize(v.f); },
                     Constraint::Positive),
                 f("color", T::Color, [](Target& t, const FieldValue& v) { on<TextMesh>(t).color(v.c); }),
                 f(
                     "size", T::Vec2, [](Target& t, const FieldValue& v) { on<TextMesh>(t).size(xy(v)); },
                     Constraint::NonNegative),
                 f("alignment", T::Alignment,
                   [](Target& t, const FieldValue& v) { on<TextMesh>(t).alignment(anchor(v)); }),
                 f("wordWrapping", T::Bool,
                   [](Target& t, const FieldValue& v) { on<TextMesh>(t).wordWrapping = v.b; }),
                 choice("overflow", Overflows,
                        [](Target& t, const FieldValue& v) { on<TextMesh>(t).overflow = overflow(v); }),
                 f("richText", T::Bool,
                   [](Target& t, const FieldValue& v) { on<TextMesh>(t).richText = v.b; }),
             },
             sortingFields<TextMesh>())});

    // Has its own "size" field for the same reason as the text mesh. It stands apart from the
    // picture, so a layout can give either one without the other.
    k.push_back(
        {.name = "spriteMask",
         .defaultName = "SpriteMask",
         .placement = Placement::World,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<SpriteMask>(); },
         .finish =
             [](Target& t) {
                 auto& m = on<SpriteMask>(t);
                 // As with the particles, only a given picture leads to a new sprite here.
                 if (SpritePtr s = spriteFrom(t.scratch, m.sprite(), {0.5f, 0.5f}, 100))
                     m.sprite(std::move(s));
             },
         .fields =
             {
                 f(
                     "size", T::Vec2, [](Target& t, const FieldValue& v) { on<SpriteMask>(t).size(xy(v)); },
                     Constraint::NonNegative),
                 f("picture", T::Picture, [](Target& t, const FieldValue& v) { t.scratch.picture = v.s; }),
             }});

    // Read by the reader itself: it builds another layout.
    k.push_back({.name = "prefab",
                 .defaultName = "",
                 .placement = Placement::None,
                 .fields = {FieldInfo{"layout", T::Text, {}}, FieldInfo{"overrides", T::Text, {}}}});

    // Add-ons.
    k.push_back({.name = "horizontalLayout",
                 .addOn = true,
                 .addOnOn = Placement::Ui,
                 .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
                     // The returned group is what main<G> in the shared field list casts to, so
                     // the type added here and the template argument of rowOrColumnFields have to
                     // be the same. The vertical group below follows the same rule.
                     return &o.addComponent<HorizontalLayoutGroup>();
                 },
                 .fields = rowOrColumnFields<HorizontalLayoutGroup>()});
    k.push_back({.name = "verticalLayout",
                 .addOn = true,
                 .addOnOn = Placement::Ui,
                 .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
                     return &o.addComponent<VerticalLayoutGroup>();
                 },
                 .fields = rowOrColumnFields<VerticalLayoutGroup>()});
    using G = GridLayoutGroup;
    // Does not use the list of the row and column groups, since its spacing has two parts and the
    // cells have a fixed size. The words of "constraint" are cast by position, so
    // "fixedColumnCount" is 1 and "fixedRowCount" is 2, and constraintCount has to be at least 1.
    k.push_back(
        {.name = "gridLayout",
         .addOn = true,
         .addOnOn = Placement::Ui,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
             return &o.addComponent<GridLayoutGroup>();
         },
         .fields = {
             f("padding", T::Sides, [](Target& t, const FieldValue& v) { main<G>(t).padding = v.sides; }),
             f(
                 "cellSize", T::Vec2, [](Target& t, const FieldValue& v) { main<G>(t).cellSize = xy(v); },
                 Constraint::NonNegative),
             f("spacing", T::Vec2, [](Target& t, const FieldValue& v) { main<G>(t).spacing = xy(v); }),
             f("childAlignment", T::Alignment,
               [](Target& t, const FieldValue& v) { main<G>(t).childAlignment = anchor(v); }),
             choice("constraint", {"flexible", "fixedColumnCount", "fixedRowCount"},
                    [](Target& t, const FieldValue& v) { main<G>(t).constraint = G::Constraint(v.choice); }),
             f(
                 "constraintCount", T::Int,
                 [](Target& t, const FieldValue& v) { main<G>(t).constraintCount = int(v.i); },
                 Constraint::Positive),
         }});
    using LE = LayoutElement;
    // Makes the six size fields from a pointer to a float member, as stateColor does for the
    // button. The pointer is captured by value because the field outlives this function.
    auto le = [](std::string name, float LE::*member) {
        return f(std::move(name), T::Number,
                 [member](Target& t, const FieldValue& v) { main<LE>(t).*member = v.f; });
    };
    k.push_back(
        {.name = "layoutElement",
         .addOn = true,
         .addOnOn = Placement::Ui,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<LayoutElement>(); },
         .fields = {
             f("ignoreLayout", T::Bool,
               [](Target& t, const FieldValue& v) { main<LE>(t).ignoreLayout = v.b; }),
             le("minWidth", &LE::minWidthValue),
             le("minHeight", &LE::minHeightValue),
             le("preferredWidth", &LE::preferredWidthValue),
             le("preferredHeight", &LE::preferredHeightValue),
             le("flexibleWidth", &LE::flexibleWidthValue),
             le("flexibleHeight", &LE::flexibleHeightValue),
             f("layoutPriority", T::Int,
               [](Target& t, const FieldValue& v) { main<LE>(t).priority = int(v.i); }),
         }});
    using CSF = ContentSizeFitter;
    // Both directions use the same words, whose positions are cast to CSF::FitMode, so
    // "preferredSize" is 2. A local list is enough, as choice takes its words by value and each
    // field keeps its own copy.
    const std::vector<std::string> fits{"unconstrained", "minSize", "preferredSize"};
    k.push_back({.name = "contentSizeFitter",
                 .addOn = true,
                 .addOnOn = Placement::Ui,
                 .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
                     return &o.addComponent<ContentSizeFitter>();
                 },
                 .fields = {
                     choice("horizontalFit", fits,
                            [](Target& t, const FieldValue& v) {
                                main<CSF>(t).horizontalFit = CSF::FitMode(v.choice);
                            }),
                     choice("verticalFit", fits,
                            [](Target& t, const FieldValue& v) {
                                main<CSF>(t).verticalFit = CSF::FitMode(v.choice);
                            }),
                 }});
    // Applies to Ui objects only. It writes through main, like the other add-ons, so the mask made
    // here is the one that is changed.
    k.push_back({.name = "mask",
                 .addOn = true,
                 .addOnOn = Placement::Ui,
                 .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<Mask>(); },
                 .fields = {f("showMaskGraphic", T::Bool,
                              [](Target& t, const FieldValue& v) { main<Mask>(t).showMaskGraphic = v.b; })}});
    // Colliders go on World objects. The size may be 0 but not negative, while the offset has no
    // constraint and can move the shape to either side of the object.
    k.push_back(
        {.name = "boxCollider",
         .addOn = true,
         .addOnOn = Placement::World,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<BoxCollider2D>(); },
         .fields = {
             f(
                 "size", T::Vec2, [](Target& t, const FieldValue& v) { main<BoxCollider2D>(t).size(xy(v)); },
                 Constraint::NonNegative),
             f("offset", T::Vec2,
               [](Target& t, const FieldValue& v) { main<BoxCollider2D>(t).offset(xy(v)); }),
             f("isTrigger", T::Bool,
               [](Target& t, const FieldValue& v) { main<BoxCollider2D>(t).isTrigger(v.b); }),
         }});
    // Differs from the box only in its shape: one radius in place of a width and a height, with
    // the same rules for offset and isTrigger.
    k.push_back({.name = "circleCollider",
                 .addOn = true,
                 .addOnOn = Placement::World,
                 .make = [](SceneObject& o, Vec2, Reader&) -> Component* {
                     return &o.addComponent<CircleCollider2D>();
                 },
                 .fields = {
                     f(
                         "radius", T::Number,
                         [](Target& t, const FieldValue& v) { main<CircleCollider2D>(t).radius(v.f); },
                         Constraint::NonNegative),
                     f("offset", T::Vec2,
                       [](Target& t, const FieldValue& v) { main<CircleCollider2D>(t).offset(xy(v)); }),
                     f("isTrigger", T::Bool,
                       [](Target& t, const FieldValue& v) { main<CircleCollider2D>(t).isTrigger(v.b); }),
                 }});
    // Names no placement to go on, unlike the layout groups and the colliders, so KindInfo's
    // default for addOnOn applies. The clip is loaded when the field is applied and not when the
    // sound is first played.
    k.push_back(
        {.name = "audioSource",
         .addOn = true,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<AudioSource>(); },
         .fields = {
             f("clip", T::Sound,
               [](Target& t, const FieldValue& v) { main<AudioSource>(t).clip(AudioClip::load(v.s)); }),
             f(
                 "volume", T::Number,
                 [](Target& t, const FieldValue& v) { main<AudioSource>(t).volume(v.f); },
                 Constraint::NonNegative),
             f("loop", T::Bool, [](Target& t, const FieldValue& v) { main<AudioSource>(t).loop(v.b); }),
         }});
    // Also leaves addOnOn at its default. This is the component that a video display looks for
    // above itself, or that its "player" path has to lead to.
    k.push_back(
        {.name = "videoPlayer",
         .addOn = true,
         .make = [](SceneObject& o, Vec2, Reader&) -> Component* { return &o.addComponent<VideoPlayer>(); },
         .fields = {f(
             "volume", T::Number, [](Target& t, const FieldValue& v) { main<VideoPlayer>(t).volume(v.f); },
             Constraint::NonNegative)}});
    return k;
}

} // namespace

// Compares exact names, upper and lower case included, and returns null for a name this kind does
// not have. Only the kind's own fields are searched: the common and the placement fields come from
// commonFields and placementFields. The pointer leads into this KindInfo and is valid as long as
// it is.
const FieldInfo* KindInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// A static local is built by the first caller, and other threads wait until it is ready. Nothing
// that makeKinds runs while it builds the table may call this function, or the initialisation
// would enter itself; the make and apply functions may, as they run later.
const std::vector<KindInfo>& kinds() {
    static const std::vector<KindInfo> table = makeKinds();
    return table;
}

// Objects and add-ons are found alike, so a caller that accepts only one of them has to check
// addOn on the result. An unknown name gives null.
const KindInfo* findKind(std::string_view name) {
    for (const KindInfo& k : kinds())
        if (k.name == name) return &k;
    return nullptr;
}

// A list of names for messages, in table order. With addOns true it starts "horizontalLayout,
// verticalLayout, gridLayout"; with false it starts "object, camera, canvas" and includes
// "prefab".
std::string kindList(bool addOns) {
    std::string out;
    for (const KindInfo& k : kinds()) {
        if (k.addOn != addOns) continue;
        // The separator goes in front of each name but the first, so skipped entries leave no
        // stray comma.
        if (!out.empty()) out += ", ";
        out += k.name;
    }
    return out;
}

// Names without apply functions, unlike the other field lists: the code that reads a node has to
// handle each of these itself.
const std::vector<std::string>& commonFields() {
    static const std::vector<std::string> names{"kind",  "name",       "active",  "tag",
                                                "style", "components", "children"};
    return names;
}

// The same word can mean different things: "position" is the local position of a World object but
// the anchored position of a Ui object. The three lists are built at the first call, whatever
// placement is asked for, and are returned by reference for the rest of the run.
const std::vector<FieldInfo>& placementFields(Placement placement) {
    static const std::vector<FieldInfo> world{
        f("position", T::Vec23,
          [](Target& t, const FieldValue& v) { t.object.transform().localPosition(v.v); }),
        f("rotation", T::Number,
          [](Target& t, const FieldValue& v) {
              // One number turns the object in the picture plane, about z. The angles about x and
              // y are set to 0 and not kept.
              t.object.transform().localEulerAngles({0, 0, v.f});
          }),
        f("scale", T::Scale, [](Target& t, const FieldValue& v) { t.object.transform().localScale(v.v); }),
    };
    static const std::vector<FieldInfo> uiFields{
        f("anchorMin", T::Vec2,
          [](Target& t, const FieldValue& v) { rectTransformOf(t.object).anchorMin(xy(v)); }),
        f("anchorMax", T::Vec2,
          [](Target& t, const FieldValue& v) { rectTransformOf(t.object).anchorMax(xy(v)); }),
        f("pivot", T::Vec2, [](Target& t, const FieldValue& v) { rectTransformOf(t.object).pivot(xy(v)); }),
        f("size", T::Vec2,
          [](Target& t, const FieldValue& v) { rectTransformOf(t.object).sizeDelta(xy(v)); }),
        f("position", T::Vec2,
          [](Target& t, const FieldValue& v) { rectTransformOf(t.object).anchoredPosition(xy(v)); }),
        f("stretch", T::Stretch,
          [](Target& t, const FieldValue& v) {
              // stretch takes its sides as left, bottom, right, top, not in the order of
              // RectOffset. Left 10, right 20, top 30 and bottom 40 have to arrive as 10, 40, 20,
              // 30.
              rectTransformOf(t.object).stretch(v.sides.left, v.sides.bottom, v.sides.right, v.sides.top);
          }),
    };
    // An empty list that lives on, so that a reference can be returned for kinds without a place
    // of their own, such as "prefab".
    static const std::vector<FieldInfo> none;
    // Whatever is neither World nor Ui gets the empty list, so a new placement has no fields until
    // it is added here.
    return placement == Placement::World ? world : placement == Placement::Ui ? uiFields : none;
}

} // namespace platform::layout_internal
