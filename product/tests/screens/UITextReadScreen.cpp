/*
 * Shows the reading page of the current set as one picture. ConfigureData stores the asset, and
 * Show later asks it for the page and hands the page's sprite to the image. ConfigureData has to
 * come before Show, which otherwise logs an error and returns.
 */
#include "tests/screens/UITextReadScreen.h"

#include "core/Log.h"
#include "tests/InterfaceDataHelper.h"
#include "ui/Button.h"
#include "ui/Image.h"

#include <stdexcept>

using namespace platform;

void UITextReadScreen::start() {
    if (closeButton) closeButton->onClick.subscribe(this, &UITextReadScreen::Hide);
}

void UITextReadScreen::ConfigureData(std::shared_ptr<const TextsLoadHelper> configuredTextsLoadHelper) {
    if (!configuredTextsLoadHelper)
        throw std::invalid_argument("Value cannot be null. (Parameter 'configuredTextsLoadHelper')");
    textsLoadHelper = std::move(configuredTextsLoadHelper);
}

void UITextReadScreen::Show() {
    if (!textsLoadHelper) {
        Console::logError("Text read screen has no text data configured.", this);
        return;
    }
    const std::int32_t set = InterfaceDataHelper::setIndex();
    const Texts* page = textsLoadHelper->TextOfSet(set);
    // A page whose picture is missing is no reading text either.
    const SpritePtr sprite = page && page->textSprite ? page->textSprite->sprite() : SpritePtr{};
    // Returning here skips the base Show, so the screen never opens with an old picture.
    if (!sprite) {
        Console::logError("No reading text is configured for set " + std::to_string(set) + ".", this);
        return;
    }
    // The picture is set first, so it is in place when the base opens the screen.
    if (viewImage) viewImage->sprite(sprite);
    UIAbstractScreen::Show();
}
