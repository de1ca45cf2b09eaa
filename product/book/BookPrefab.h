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

struct BookOptions {
    // The scene's message box, for the message of a book whose content is not available yet.
    platform::Ref<KivUtils::Interface::UI::MessageBox> messageBox;
    // Neither edition's content is available yet: the closed books say so instead of opening.
    bool isDevelopment = false;
};

// Builds the book under `parent`: the closed books at the parent's place, the open books
// centred on the main camera's view. Switches keyboard navigation on for the scene's UI (the
// tables of contents). Returns the book's root object.
platform::SceneObject& placeBook(platform::SceneObject& parent, const BookOptions& options = {});

// What the book's layouts name, for the host scene's background load.
platform::LayoutAssets bookAssets();
