#pragma once
// A message box that needs nothing in the scene: Show builds a dimmed overlay with a dialog
// (a scrollable message, an optional toggle to silence it, a row of buttons) from code,
// keeps it centred in the safe area and above everything else, and closes it when a
// button is pressed, passing the toggle's state to that button's handler. A box is shown
// once; it is destroyed with its scene or by Close.
//
//   FallbackMessageBox::Create().Show(text, {{"Am înțeles!", [](bool silenced) { ... }}},
//                                     "Nu mai afișa acest mesaj!");

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Canvas;
class SceneObject;
class RectTransform;
class Toggle;
} // namespace platform

namespace KivUtils::Visual::UI {

class FallbackMessageBox : public platform::Component {
public:
    struct ButtonOption {
        // A label that is empty or only blanks throws std::invalid_argument naming `label`.
        ButtonOption(std::string label, std::function<void(bool toggleOn)> onPressed);
        std::string Label;
        std::function<void(bool toggleOn)> OnPressed; // may be empty
    };

    static constexpr int SORTING_ORDER = 32767;
    static constexpr float REFERENCE_WIDTH = 1024, REFERENCE_HEIGHT = 720;
    static constexpr float DIALOG_WIDTH = 900, DIALOG_HEIGHT = 560;
    static constexpr float MIN_BUTTON_WIDTH = 90, MAX_BUTTON_WIDTH = 360;

    // A new box on a new scene object "FallbackMessageBox" of the current scene.
    static FallbackMessageBox& Create();

    // An empty toggle text means no toggle. A second Show throws std::logic_error; an
    // empty list or a button without a label throws std::invalid_argument.
    void Show(const std::string& message, const ButtonOption& button, const std::string& toggleMessage = {});
    void Show(const std::string& message, const std::vector<ButtonOption>& buttons,
              const std::string& toggleMessage = {});
    void Show(const std::string& message, const ButtonOption& firstButton, const ButtonOption& secondButton,
              const std::string& toggleMessage = {});

    bool IsToggleOn() const;
    // Destroys the box; later calls do nothing.
    void Close();

    bool isShown() const { return _isShown; }
    bool isClosing() const { return _isClosing; }
    platform::Toggle* toggle() const { return _toggle.get(); }
    platform::RectTransform* dialogRect() const { return _dialogRect.get(); }
    platform::Canvas* canvas() const { return _canvas.get(); }

    // Width a button of `labelLength` letters gets in a row of `buttonCount` buttons.
    static float buttonWidth(std::size_t labelLength, std::size_t buttonCount);
    // Size of the dialog for a safe area, in canvas units of a screen `screenWidth` wide.
    static platform::Vec2 dialogSize(platform::Rect safeArea, int screenWidth);

protected:
    void update() override;
    void lateUpdate() override;

private:
    void build(const std::string& message, const std::vector<ButtonOption>& buttons, const std::string& toggleMessage);
    void buildToggle(platform::SceneObject& dialog, const std::string& text);
    void buildButtons(platform::SceneObject& dialog, const std::vector<ButtonOption>& buttons);
    void pressed(const ButtonOption& option);
    void layoutForSafeArea();
    void keepOnTop();

    platform::Ref<platform::Toggle> _toggle;
    platform::Ref<platform::RectTransform> _dialogRect;
    platform::Ref<platform::Canvas> _canvas;
    int _lastScreenWidth = 0, _lastScreenHeight = 0;
    platform::Rect _lastSafeArea;
    bool _isShown = false;
    bool _isClosing = false;
};

} // namespace KivUtils::Visual::UI
