#pragma once
// Builders that assemble the usual widgets from scene objects and components, so scenes
// can make them in code. Each returns the widget's main component; sizes are canvas units.
// A null font means the default font.

#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Font.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Slider.h"
#include "ui/Toggle.h"

#include <string>

namespace platform {

class SceneObject;

namespace ui {

// A canvas over the screen scaled from `referenceResolution`, with a raycaster; the
// scene's event system is created when missing.
Canvas& createCanvas(const std::string& name, Vec2 referenceResolution = {1280, 720},
                     float matchWidthOrHeight = 0.5f, int sortingOrder = 0);
// A child with a rectangle of `size` centred in the parent.
RectTransform& createRect(SceneObject& parent, const std::string& name, Vec2 size = {100, 100});
Image& createImage(SceneObject& parent, const std::string& name, Color color = Color::white(),
                   Vec2 size = {100, 100});
Label& createLabel(SceneObject& parent, const std::string& text, FontPtr font = nullptr, float fontSize = 24,
                   Vec2 size = {200, 40});
Button& createButton(SceneObject& parent, const std::string& text, FontPtr font = nullptr,
                     Vec2 size = {160, 40});
// The label of a button made by createButton.
Label* buttonLabel(Button& button);
Toggle& createToggle(SceneObject& parent, const std::string& text, FontPtr font = nullptr,
                     Vec2 size = {200, 28});
Slider& createSlider(SceneObject& parent, float min = 0, float max = 1, float value = 0,
                     Vec2 size = {200, 20});
InputField& createInputField(SceneObject& parent, const std::string& placeholder, FontPtr font = nullptr,
                             Vec2 size = {240, 36});
// A vertical scroll view: viewport (masked) -> content (vertical layout, height fitted).
// Add items under `scroll.content()->sceneObject()`.
ScrollRect& createScrollView(SceneObject& parent, const std::string& name, Vec2 size = {300, 200});

// The same widgets made on an object that already exists (layout files build into objects
// they name themselves): `object` gets the rectangle and the widget's components, new
// children the inner parts. The create functions above are these on a new child.
Canvas& makeCanvas(SceneObject& object, Vec2 referenceResolution = {1280, 720}, float matchWidthOrHeight = 0.5f,
                   int sortingOrder = 0);
Image& makeImage(SceneObject& object, Color color = Color::white(), Vec2 size = {100, 100});
Label& makeLabel(SceneObject& object, const std::string& text, FontPtr font = nullptr, float fontSize = 24,
                 Vec2 size = {200, 40});
Button& makeButton(SceneObject& object, const std::string& text, FontPtr font = nullptr, Vec2 size = {160, 40});
Toggle& makeToggle(SceneObject& object, const std::string& text, FontPtr font = nullptr, Vec2 size = {200, 28});
Slider& makeSlider(SceneObject& object, float min = 0, float max = 1, float value = 0, Vec2 size = {200, 20});
InputField& makeInputField(SceneObject& object, const std::string& placeholder, FontPtr font = nullptr,
                           Vec2 size = {240, 36});
ScrollRect& makeScrollView(SceneObject& object, Vec2 size = {300, 200});

} // namespace ui
} // namespace platform
