#pragma once
// One open book (one edition) of the main interface. At most one book is open: its number is
// kept in the preferences under "BookInterfaceOpen" (0: none), so the same book is open again
// when the main interface comes back after a test or a restart. A chapter button's choice
// hands the test to the test scene; the table of contents can start a test directly.

#include "core/Component.h"
#include "core/Ref.h"
#include "events/MouseEventType.h"
#include "tests/TestType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KivUtils::Interface::UI {
class CuprinsCanvas;
class InterfaceCanvasElement;
} // namespace KivUtils::Interface::UI

class ClickableCapButton;

class BookInterface : public platform::Component {
public:
    static constexpr const char* OPEN_BOOK_KEY = "BookInterfaceOpen";
    static constexpr const char* TEST_SCENE = "clasa2_tests";

    // The open book page; active only for the open book.
    platform::Ref<platform::SceneObject> root;
    // The closed book; active only while no book is open.
    platform::Ref<platform::SceneObject> bookVisual;
    platform::Ref<platform::SceneObject> bookCloseButton;
    platform::Ref<platform::SceneObject> contentButton;
    // Their pointer receivers are switched off while the table of contents is open.
    std::vector<platform::Ref<platform::SceneObject>> uiElements;
    platform::Ref<KivUtils::Interface::UI::CuprinsCanvas> contentVisual;
    // This book's number, 1 or more (0 stands for no open book).
    std::int32_t bookIndex = 1;
    std::vector<platform::Ref<ClickableCapButton>> capButtons;

    // Opens this book (and closes any other).
    void Show();
    // Shows the pages as stored; with resetOpenBook, closes every book first.
    void Hide(bool resetOpenBook);
    // Shows the stored open book's page (or the closed book when none matches) in every book
    // of the loaded scenes.
    static void SynchronizeVisibility();

    void OnCapButtonClick(std::string targetButtonName, TestType testType, std::string testID,
                          std::int32_t setID, bool isNewBook);
    void CloseBookInterface(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void OpenContent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void OnContentClosed(KivUtils::Interface::UI::InterfaceCanvasElement& element);
    void DisableUIElementsEvents(bool disable);

protected:
    void awake() override;
    void start() override;

private:
    static void storeOpenBook(std::int32_t index);
};
