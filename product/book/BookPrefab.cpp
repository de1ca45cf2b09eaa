/*
 * Turns the book's layout, which holds only named objects, into a working book by adding
 * components and connecting them. Wiring runs inside the instantiate callback, once per row of the
 * editions table: the open page with its chapters, then the table of contents, then the closed
 * cover on the shared shelf. Objects are looked up by path, and a part that is not found is
 * skipped with whatever hangs on it. Only afterwards is the finished root scaled and its open
 * pages centred for the camera.
 */
#include "book/BookPrefab.h"

#include "book/Book.h"
#include "book/BookInterface.h"
#include "book/ClickableCapButton.h"
#include "book/ClickableCapButtonNew.h"
#include "book/ClickableSubgroupButton.h"
#include "book/ContentClickableSetButton.h"
#include "book/KeyboardProxy.h"
#include "book/TestProgressLabel.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "events/MouseEventSystem.h"
#include "gfx/Bounds.h"
#include "gfx/Camera.h"
#include "gfx/SpriteMask.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/WorldRenderer.h"
#include "interface/ui/CuprinsCanvas.h"
#include "layout/Bind.h"
#include "layout/Layout.h"
#include "tests/TestDataSet.h"
#include "tests/TestID.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;
using KivUtils::Interface::UI::CuprinsCanvas;

namespace {

// One row carries all that differs between the editions, so the wiring below has no edition of its
// own. Each bookIndex must be unique and above 0, because the saved number selects a book by it
// and 0 means none.
struct Edition {
    const char* holder;     // the edition's object in the book's layout
    std::int32_t bookIndex; // its number under "BookInterfaceOpen"
    bool isNewBook;
    const char* closedBook; // its closed book on the shelf
};
constexpr Edition EDITIONS[] = {{"Edition2025", 1, false, "Shelf/Book2025"},
                                {"Edition2026", 2, true, "Shelf/Book2026"}};

// The children named Set_N (N the chapter's number), in their order: the book has as many
// chapters as its layout gives it.
std::vector<std::pair<SceneObject*, int>> chaptersIn(SceneObject& parent) {
    std::vector<std::pair<SceneObject*, int>> out;
    // Children whose name gives no number, such as Close or Contents, are passed over. Set_3 is
    // listed with 3, whatever its position among the children.
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        if (const auto n = ClickableCapButton::chapterNumber(parent.child(i).name()))
            out.push_back({&parent.child(i), *n});
    return out;
}

// A receiver without handlers: the pointer stops there instead of reaching what lies under
// the open book.
void blockPointer(SceneObject* object) {
    // Accepts null, so the result of a failed lookup can be passed straight in.
    if (object) object->getOrAddComponent<MouseEventSystem>();
}

// The chapter's mask is centred on its tab: wide enough both ways to hold every mark.
void fitMask(SceneObject& chapter, SpriteMask& mask) {
    // The mask grows evenly from the centre, so the farther side decides. With the centre at x = 2
    // and marks from x = 1 to x = 5, the distances are 1 and 3; halfWidth becomes 3 and the mask
    // is 6 world units wide.
    const Vec3 centre = chapter.transform().position();
    const Vec3 scale = chapter.transform().lossyScale();
    float halfWidth = 0, halfHeight = 0;
    for (auto* renderer : chapter.getComponentsInChildren<SpriteRenderer>(true)) {
        const Bounds b = renderer->bounds();
        halfWidth = std::max({halfWidth, std::fabs(b.max().x - centre.x), std::fabs(b.min().x - centre.x)});
        halfHeight = std::max({halfHeight, std::fabs(b.max().y - centre.y), std::fabs(b.min().y - centre.y)});
    }
    // Bounds are in world units but the mask's size is local, hence the division: 6 units under a
    // scale of 0.5 become 12. The absolute value keeps the size positive for a mirrored chapter,
    // and a zero scale counts as 1 to avoid dividing by zero.
    const float sx = scale.x != 0 ? std::fabs(scale.x) : 1, sy = scale.y != 0 ? std::fabs(scale.y) : 1;
    mask.size({2 * halfWidth / sx, 2 * halfHeight / sy});
}

// Adds the chapter's button, and a subgroup button on each mark found under its first child.
// ClickableCapButton::start later collects those subgroup buttons, so they have to be in place
// before it runs.
ClickableCapButton* wireChapter(SceneObject* object, bool isNewBook) {
    if (!object) return nullptr;
    ClickableCapButton& button = isNewBook ? object->addComponent<ClickableCapButtonNew>()
                                           : object->addComponent<ClickableCapButton>();
    if (object->childCount() > 0)
        for (auto* mark : object->child(0).getComponentsInChildren<SpriteRenderer>(true)) {
            const auto type = ClickableCapButton::markType(mark->sceneObject().name());
            // Renderers whose name is not a subject are plain decoration and get no button.
            if (!type) continue;
            auto& subgroup = mark->sceneObject().addComponent<ClickableSubgroupButton>();
            subgroup.testType = *type;
            // The newer edition's marks report their own clicks.
            if (isNewBook) {
                // The handler keeps a Ref and tests it at each click instead of relying on a bare
                // pointer.
                Ref<ClickableSubgroupButton> target(&subgroup);
                mark->sceneObject().addComponent<MouseEventSystem>().MouseEvent.subscribe(
                    &subgroup, [target](SceneObject*, MouseEventType t) {
                        if (t == MouseEventType::CLICK && target) target->InvokeClick();
                    });
            }
        }
    fitMask(*object, object->addComponent<SpriteMask>());
    return &button;
}

// Gives every subject button in the contents its test and its progress label. Rows are found by
// the same Set_N rule as the chapters on the page, so Panel/Set_4/Mate starts the MATE test of
// chapter 4.
CuprinsCanvas* wireContents(SceneObject& contents, bool isNewBook) {
    auto& cuprins = contents.addComponent<CuprinsCanvas>();
    cuprins.closeButton = platform::bind<Button>(contents, "Panel/Close");
    const std::string edition = bookEditionName(isNewBook);
    SceneObject* panel = bindObject(contents, "Panel");
    // Without a panel there are no rows to wire, but the canvas is still returned so that the book
    // can open and close it.
    if (!panel) return &cuprins;
    for (const auto& [rowObject, chapter] : chaptersIn(*panel)) {
        const std::string row = "Panel/" + rowObject->name();
        for (const char* subject : BOOK_SUBJECTS) {
            auto* button = platform::bind<Button>(contents, row + "/" + subject);
            if (!button) continue;
            // Dereferenced without a check because each name in BOOK_SUBJECTS is one markType
            // knows once lowercased. A subject added to that list must be added to markType too.
            const TestType type = *ClickableCapButton::markType(subject);
            auto& entry = button->sceneObject().addComponent<ContentClickableSetButton>();
            entry.testType = type;
            entry.testID = makeTestID(chapter, type);
            entry.setIndex = chapter;
            entry.targetButton = button;
            entry.isNewBook = isNewBook;
            auto& progress = button->sceneObject().addComponent<TestProgressLabel>();
            // The label looks up progress by test and edition together, since both editions use
            // the same test IDs.
            progress.testID = entry.testID;
            progress.edition = edition;
            progress.label = platform::bind<Label>(contents, row + "/" + subject + "/Progress");
        }
    }
    return &cuprins;
}

// Pairs a UI button with the scene object it stands for. Does nothing when the button's path is
// not in the layout; the target may be null.
void addKeyboardProxy(SceneObject& root, const std::string& buttonPath, SceneObject* target) {
    auto* button = platform::bind<Button>(root, buttonPath);
    if (!button) return;
    auto& proxy = button->sceneObject().addComponent<KeyboardProxy>();
    proxy.button = button;
    proxy.target = target;
}

void wireEdition(SceneObject& root, SceneObject* shelf, const Edition& e, const BookOptions& options) {
    SceneObject* holder = bindObject(root, e.holder);
    // An edition without its holder is left out whole, its closed cover included.
    if (!holder) return;
    auto& book = holder->addComponent<BookInterface>();
    book.bookIndex = e.bookIndex;
    // Both editions receive the same shelf, which lets BookInterface show or hide the closed books
    // through any one of them.
    book.bookVisual = shelf;
    SceneObject* page = bindObject(*holder, "Page");
    book.root = page;
    if (page) {
        book.bookCloseButton = bindObject(*page, "Close");
        book.contentButton = bindObject(*page, "Contents");
        blockPointer(bindObject(*page, "Dim"));
        blockPointer(bindObject(*page, "Spread"));
        for (const auto& chapter : chaptersIn(*page))
            if (auto* button = wireChapter(chapter.first, e.isNewBook)) {
                // The button goes into two lists: capButtons, whose OnClick the book subscribes to
                // in start, and uiElements, whose receivers are switched off while the contents
                // are open.
                book.capButtons.emplace_back(button);
                book.uiElements.emplace_back(&button->sceneObject());
            }
        book.uiElements.emplace_back(book.bookCloseButton);
        book.uiElements.emplace_back(book.contentButton);
        addKeyboardProxy(*page, "Keys/Close", book.bookCloseButton.get());
        addKeyboardProxy(*page, "Keys/Contents", book.contentButton.get());
    }
    if (SceneObject* contents = bindObject(*holder, "Contents"))
        book.contentVisual = wireContents(*contents, e.isNewBook);

    // Looked up from the root, not the holder, because the covers stand on the shelf. The cover
    // object's own name selects its key button, so Book2025 is paired with Shelf/Keys/Book2025.
    if (auto* cover = platform::bind<SpriteRenderer>(root, e.closedBook)) {
        auto& closed = cover->sceneObject().addComponent<Book>();
        closed.bookVisualObject = &book;
        closed.messageBox = options.messageBox;
        closed.isDevelopment = options.isDevelopment;
        addKeyboardProxy(root, "Shelf/Keys/" + cover->sceneObject().name(), &cover->sceneObject());
    }
}

struct View {
    Vec3 centre;
    float halfHeight = BOOK_VIEW_HALF_HEIGHT;
};

// The main camera's view; while a scene is being built its objects read as inactive, so the
// camera is found by its tag then.
std::optional<View> viewOf() {
    // Camera::main() is preferred; the search fills in only when it gives nothing, and the !main
    // test then keeps the first enabled camera with the tag.
    Camera* main = Camera::main();
    for (Scene* scene : SceneManager::current().loadedScenes())
        for (Camera* camera : scene->componentsOfType<Camera>(true))
            if (!main && camera->enabled() && camera->sceneObject().tag() == "MainCamera") main = camera;
    if (!main) return std::nullopt;
    return View{main->transform().position(), main->orthographicSize()};
}

// Sets the same order on every renderer below the part, inactive ones included, so pages that are
// hidden now are already in place when they open.
void drawAmongCanvases(SceneObject& part, int order) {
    for (auto* renderer : part.getComponentsInChildren<WorldRenderer>(true))
        renderer->canvasOrder(order);
}

} // namespace

SceneObject& placeBook(SceneObject& parent, const BookOptions& options) {
    // The callback borrows options by reference, so it has to finish before placeBook returns.
    SceneObject& root = Layout::load(BookLayout)->instantiate(&parent, [&options](SceneObject& r) {
        SceneObject* shelf = bindObject(r, "Shelf");
        for (const Edition& e : EDITIONS)
            wireEdition(r, shelf, e, options);
        if (shelf) drawAmongCanvases(*shelf, CLOSED_BOOK_CANVAS_ORDER);
        for (const Edition& e : EDITIONS)
            if (SceneObject* page = r.findChild(std::string(e.holder) + "/Page"))
                drawAmongCanvases(*page, OPEN_BOOK_CANVAS_ORDER);
    });
    // With no camera to measure against, the book keeps the scale and place it got from its
    // parent.
    if (const auto view = viewOf()) {
        // Its authored size on screen, whatever the camera and the parent's scale.
        const Vec3 above = parent.transform().lossyScale();
        // A camera with half height 10 gives 10 / 5 = 2. Under a parent scaled by 4 the local
        // scale becomes 2 / 4 = 0.5, which multiplies back to 2 in the world. A zero parent scale
        // is left out of the division.
        const float scale = view->halfHeight / BOOK_VIEW_HALF_HEIGHT;
        // Scaling comes before the pages are positioned: they are placed in world coordinates, and
        // scaling the root afterwards would move them off the view's centre. Their z is kept.
        root.transform().localScale(
            {above.x != 0 ? scale / above.x : scale, above.y != 0 ? scale / above.y : scale, 1});
        // The open books fill the view wherever the closed ones stand.
        for (const Edition& e : EDITIONS)
            if (SceneObject* page = root.findChild(std::string(e.holder) + "/Page"))
                page->transform().position({view->centre.x, view->centre.y, page->transform().position().z});
    }
    EventSystem::getOrCreate().keyboardNavigation(true);
    return root;
}

// Must name the same layout that placeBook loads, or the background load would prepare the wrong
// pictures.
LayoutAssets bookAssets() {
    return layoutAssets({BookLayout});
}
