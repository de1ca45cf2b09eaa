#pragma once
// The reading text of a Romanian chapter: its page shown as one picture, with a close button.

#include "tests/TextsLoadHelper.h"
#include "tests/screens/UIAbstractScreen.h"

#include <memory>

namespace platform {
class Button;
class Image;
} // namespace platform

class UITextReadScreen : public UIAbstractScreen {
public:
    std::shared_ptr<const TextsLoadHelper> textsLoadHelper;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Image> viewImage;

    // Stores the asset; a missing one is an argument error naming "configuredTextsLoadHelper".
    void ConfigureData(std::shared_ptr<const TextsLoadHelper> configuredTextsLoadHelper);
    // The page of InterfaceDataHelper's set (stays hidden, with an error, when there is none).
    void Show() override;
    void Hide() override { UIAbstractScreen::Hide(); }

protected:
    void start() override;
};
