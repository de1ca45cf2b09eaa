#pragma once
// The school book as one piece a scene places (Layouts/Prefabs/Book/Book.json): the two closed
// books ("2025" and "2026"), the open book of each edition with its chapter buttons Set_1 ..
// Set_6 and subject marks, and each edition's table of contents with a button per test. The
// host scene mounts it with one call:
//
//   placeBook(interfaceRoot, {.messageBox = scenesMessageBox});
//
// and adds bookAssets() to the pictures its background load decodes.

#include "core/Ref.h"
#include "layout/LayoutAssets.h"

namespace platform {
class SceneObject;
}
namespace KivUtils::Interface::UI {
class MessageBox;
}

inline constexpr const char* BookLayout = "Prefabs/Book/Book";
// The buttons of a chapter's row in the table of contents, by subject.
inline constexpr const char* BOOK_SUBJECTS[] = {"Romana", "Scris", "Mate"};
// The book draws among the host's canvases: the closed books over a screen's own UI (canvas
// orders below 100), the open book over all of it and under the panels and dialogs (20000 and
// up), with an invisible UI shield under it that keeps the pointer and the keys off the UI below.
inline constexpr int CLOSED_BOOK_CANVAS_ORDER = 100;
inline constexpr int OPEN_BOOK_CANVAS_ORDER = 10000;
// The book's layouts are drawn for a camera 10 world units high; placed under another camera
// the book is scaled to keep its size on screen.
inline constexpr float BOOK_VIEW_HALF_HEIGHT = 5.0f;

struct BookOptions {
    // The scene's message box, for the message of a book whose content is not available yet.
    platform::Ref<KivUtils::Interface::UI::MessageBox> messageBox;
    // Neither edition's content is available yet: the closed books say so instead of opening.
    bool isDevelopment = false;
};

// Builds the book under `parent`: the closed books at the parent's place, the open books
// centred on the main camera's view, both at their authored size on screen. Switches keyboard navigation on
// for the scene's UI (the tables of contents). Returns the book's root object.
platform::SceneObject& placeBook(platform::SceneObject& parent, const BookOptions& options = {});

// What the book's layouts name, for the host scene's background load.
platform::LayoutAssets bookAssets();
