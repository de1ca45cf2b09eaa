/*
 * Lets one saved number decide which book is open, and makes the pages follow it. Opening or
 * closing a book stores the number first, then runs a single pass over the books of the loaded
 * scenes, so no book needs to know the others. The same pass runs in awake and start, which brings
 * a saved book back with its scene. Clicks subscribed in start lead to that pass, to the test
 * scene, or to the table of contents, which holds back the book's input until it closes.
 */
#include "book/BookInterface.h"

#include "book/ClickableCapButton.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "interface/navigation/Navigator.h"
#include "interface/ui/CuprinsCanvas.h"
#include "io/Preferences.h"
#include "tests/InterfaceDataHelper.h"

using namespace platform;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::Navigation::Navigator;
using KivUtils::Interface::UI::InterfaceCanvasElement;

void BookInterface::storeOpenBook(std::int32_t index) {
    auto& preferences = Preferences::instance();
    preferences.setInt(OPEN_BOOK_KEY, index);
    // On disk at once: the open book must come back after a restart, even an unplanned one.
    preferences.save();
}

void BookInterface::Show() {
    storeOpenBook(bookIndex);
    SynchronizeVisibility();
}

void BookInterface::Hide(bool resetOpenBook) {
    if (resetOpenBook) storeOpenBook(0);
    SynchronizeVisibility();
}

void BookInterface::SynchronizeVisibility() {
    std::vector<BookInterface*> books;
    for (Scene* scene : SceneManager::current().loadedScenes()) {
        // The true argument takes in inactive objects as well, so a book is found whatever state
        // its objects are in.
        auto found = scene->componentsOfType<BookInterface>(true);
        books.insert(books.end(), found.begin(), found.end());
    }
    const std::int32_t saved = Preferences::instance().getInt(OPEN_BOOK_KEY, 0);
    BookInterface* open = nullptr;
    // The first match wins. A saved 0, or a number no loaded book has, leaves open null: every
    // page is then hidden and the closed books are shown.
    for (BookInterface* book : books)
        if (book->bookIndex == saved) {
            open = book;
            break;
        }
    for (BookInterface* book : books)
        if (auto* page = book->root.get()) page->setActive(book == open);
    // One assignment is enough, because the editions are wired to the same shelf object.
    for (BookInterface* book : books)
        if (auto* closed = book->bookVisual.get()) {
            closed->setActive(open == nullptr);
            break;
        }
    Console::log("BookInterface synchronized. Saved index: " + std::to_string(saved) +
                 ", active index: " + std::to_string(open ? open->bookIndex : 0));
}

void BookInterface::awake() {
    SynchronizeVisibility();
}

void BookInterface::start() {
    for (const auto& button : capButtons)
        if (auto* b = button.get()) b->OnClick.subscribe(this, &BookInterface::OnCapButtonClick);
    if (auto* close = bookCloseButton.get())
        close->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(this,
                                                                          &BookInterface::CloseBookInterface);
    if (auto* content = contentButton.get())
        content->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(this,
                                                                            &BookInterface::OpenContent);
    if (auto* contents = contentVisual.get())
        contents->ElementClosed.subscribe(this, &BookInterface::OnContentClosed);
    SynchronizeVisibility();
}

void BookInterface::OnCapButtonClick(std::string, TestType testType, std::string testID, std::int32_t setID,
                                     bool isNewBook) {
    // A second choice while the first test loads would hand that load another test.
    if (Navigator::getInstance().isLoading()) return;
    // The choice reaches the test scene through these shared values, so all four must be set
    // before LoadLevel.
    InterfaceDataHelper::type(testType);
    InterfaceDataHelper::testID(testID);
    InterfaceDataHelper::setIndex(setID);
    InterfaceDataHelper::isNewBook(isNewBook);
    Console::log("LOADING: " + testID + " " + testTypeName(testType), this);
    Navigator::getInstance().LoadLevel(TEST_SCENE);
}

void BookInterface::CloseBookInterface(SceneObject*, MouseEventType type) {
    // Storing 0 matches no book, since their numbers start at 1, so the pass hides this page too.
    if (type == MouseEventType::CLICK) Hide(true);
}

void BookInterface::OpenContent(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // Two switches go off together: the processor's capture, which a shown chapter button checks
    // each frame, and the receivers of this book's own elements. OnContentClosed turns both back
    // on.
    MouseEventProccessor::Instance().captureEvents(false);
    DisableUIElementsEvents(true);
    if (auto* contents = contentVisual.get()) contents->Activate();
}

void BookInterface::OnContentClosed(InterfaceCanvasElement&) {
    MouseEventProccessor::Instance().captureEvents(true);
    DisableUIElementsEvents(false);
}

void BookInterface::DisableUIElementsEvents(bool disable) {
    // Uses enabled rather than canProces, which a chapter button switches for itself while its
    // marks are shown, so closing the contents leaves that state alone.
    for (const auto& element : uiElements)
        if (auto* object = element.get())
            if (auto* events = object->getComponent<MouseEventSystem>()) events->enabled(!disable);
}
