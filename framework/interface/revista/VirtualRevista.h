#pragma once
// The magazine viewer: a printed magazine as a sequence of two-page spreads, one picture per
// spread. Next/previous and chapter buttons turn spreads, the page number field takes a typed
// page, the table of contents jumps to its entries, resting the pointer on one of up to four
// pointer areas previews an enlarged part of the page and a click opens it in the detail view.
// Spread pictures are loaded on demand and kept only for a window of neighbouring spreads
// (1 + 2 x neighboringPagesToCache), the detail pictures for the current spread only; what
// leaves the window is released in the same call. A spread is addressed by its even page
// number, so spreads start on an even page.
//
//   viewer.pages = {{.pageNumbers = {0, 1}}, {.pageNumbers = {2, 3}}};
//   viewer.doubleLocationInResources = "revista/spreads/";  // picture "revista/spreads/2-3"
//   viewer.detailLocationInResources = "revista/";          // pictures "revista/2_1" ...

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "events/MouseEventType.h"
#include "gfx/Sprite.h"
#include "interface/revista/ImageType.h"
#include "interface/revista/PageDefinition.h"
#include "interface/revista/PicturePrefetch.h"
#include "interface/revista/SpriteAtlas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ContentButton;

namespace platform {
class Button;
class InputField;
class SceneObject;
class SpriteRenderer;
} // namespace platform

namespace KivUtils::Interface::VirtualRevista {

class VirtualRevista : public platform::Component {
public:
    static constexpr std::size_t MAX_PAGE_COLLIDERS = 4;

    // Authored.
    bool useAtlas = false;
    ImageType imageType = ImageType::PNG;
    SpriteAtlasPtr spriteAtlas;
    std::vector<platform::Ref<platform::SceneObject>> pageColliders; // area i shows detail picture i
    platform::Ref<platform::SpriteRenderer> doublePageRenderer;
    platform::Ref<platform::SpriteRenderer> previewImage;
    platform::Ref<platform::SceneObject> previewFrame;
    bool autoLoad = true;
    std::int32_t neighboringPagesToCache = 2;
    bool decodeAhead = true; // decode the next turn's pictures on worker threads
    std::vector<PageDefinition> pages;
    platform::Ref<platform::InputField> pageNumberField;
    std::vector<platform::Ref<platform::SceneObject>> nextBtn, prevBtn;
    std::vector<platform::Ref<platform::SceneObject>> nextChapterBtns, prevChapterBtns;
    std::vector<std::int32_t> chapterPageNumbers;
    bool canNavigate = true;
    bool hasContent = true;
    platform::Ref<platform::SceneObject> content;
    std::vector<platform::Ref<ContentButton>> contentButtons;
    platform::Ref<platform::Button> contentCloseButton;
    platform::Ref<platform::SceneObject> contentOpenButton;
    platform::Ref<platform::SceneObject> detailViewHolder;
    platform::Ref<platform::SpriteRenderer> detailView;
    platform::Ref<platform::SceneObject> detailViewBackButton;
    std::string doubleLocationInResources;
    std::string detailLocationInResources;

    // Run time.
    bool isInitialized = false;
    bool blockPreview = false;
    std::int32_t currentDefinitionIndex = 0;
    std::int32_t minPageNumber = 0;
    std::int32_t maxPageNumber = 0;
    std::array<bool, MAX_PAGE_COLLIDERS> isOver{};

    platform::Event<std::int32_t> PageChanged;
    platform::Event<bool> DetailedViewEnabled;
    platform::Event<bool> ContentHandler;
    // Called once the viewer has started; a handler added later is called at once.
    void Initialized(const platform::Object* owner, std::function<void()> handler);

    bool LoadPage(std::int32_t pageNr);
    void LoadContentPage(std::int32_t pageNr);
    std::int32_t CurrentPageNumber();
    bool BlockPreview() const { return blockPreview; }
    void BlockPreview(bool value);
    void DoCloseDetails(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

    void HandleMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void OpenContent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void DoNextClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void DoPrevClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void DoNextChapterClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void DoPrevChapterClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    void GoNext();
    void GoPrev();
    // Throws std::invalid_argument("Valid values for direction are -1 and 1!") for another value.
    void GoChapter(int direction);
    void InputFieldEndEdit(const std::string& value);

    // The current spread, or none before the first load.
    const PageDefinition* currentDefinition() const;
    bool detailViewShown() const;

    void DoCache();
    platform::SpritePtr LoadSprite(const std::string& basePath, const std::string& name) const;
    void UnloadSprite(platform::SpritePtr& sprite) const;
    void LoadDetais(PageDefinition& pageDefinition);
    void ShowCurrentDef();
    void UpdatePreview();
    void SetupChapterNavigation();
    platform::Routine CloseContent(float delay);
    platform::Routine EnablePreview();

protected:
    void start() override;

private:
    void goBy(int step);
    void writeField(std::int32_t value);
    std::string fieldText() const;
    std::int32_t normalised(std::int32_t pageNr) const;
    int colliderIndex(const platform::SceneObject* target) const;

    platform::Event<> _initialized;
    void prefetchAhead(int previousIndex);

    // Decodes ahead what the next turn in the same direction brings into the window.
    mutable PicturePrefetch _prefetch;
    int _direction = 1;
    int _contentOpenings = 0; // a close started before the latest opening leaves the block alone
};

} // namespace KivUtils::Interface::VirtualRevista
