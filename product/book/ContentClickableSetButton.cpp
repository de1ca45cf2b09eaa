/*
 * Connects a contents entry's button to OnClick(), which stores the chosen test in
 * InterfaceDataHelper and then asks the Navigator for the test scene.
 */
#include "book/ContentClickableSetButton.h"

#include "book/BookInterface.h"
#include "core/Log.h"
#include "interface/navigation/Navigator.h"
#include "tests/InterfaceDataHelper.h"
#include "ui/Button.h"

using KivUtils::Interface::Navigation::Navigator;

void ContentClickableSetButton::start() {
    if (auto* button = targetButton.get())
        button->onClick.subscribe(this, &ContentClickableSetButton::OnClick);
}

void ContentClickableSetButton::OnClick() {
    Navigator& navigator = Navigator::getInstance();
    // A further click during a load would otherwise overwrite the test already handed over.
    if (navigator.isLoading()) return;
    InterfaceDataHelper::type(testType);
    InterfaceDataHelper::testID(testID);
    InterfaceDataHelper::setIndex(setIndex);
    if (isNewBook) InterfaceDataHelper::isNewBook(*isNewBook);
    platform::Console::log("LOADING: " + testID + " " + testTypeName(testType), this);
    navigator.LoadLevel(BookInterface::TEST_SCENE);
}
