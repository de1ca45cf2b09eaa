/*
 * Drives a magazine viewer: it turns spreads by button, mouse, chapter or typed page number and
 * opens enlarged detail pictures. start() connects the inputs and sets the page limits. Turns end
 * in LoadPage(), which finds the spread, refreshes the loaded pictures through DoCache(), shows
 * the spread and has the next turn's pictures decoded ahead. The page number field also holds the
 * position: goBy() and GoChapter() read the current page from it. canNavigate holds goBy() back
 * while a detail picture is open, and blockPreview silences the page areas while the table of
 * contents is.
 */
#include "interface/revista/VirtualRevista.h"

#include "core/Log.h"
#include "core/SceneObject.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "interface/revista/ContentButton.h"
#include "io/Resources.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Label.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <stdexcept>

namespace KivUtils::Interface::VirtualRevista {

using Events::MouseEventProccessor;
using Events::MouseEventSystem;
using Events::MouseEventType;
using platform::SceneObject;
using platform::SpritePtr;

namespace {

// Pictures are drawn at the camera's 100 pixels a world unit (7.2 units high at 720 pixels).
constexpr float PIXELS_PER_UNIT = 100;

// The whole text as a decimal integer (blanks around it allowed), or none.
std::optional<std::int32_t> parseInt(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::nullopt;
    std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // std::from_chars accepts no leading plus, so it is skipped here: " +12 " gives 12. "12a"
    // gives none, because the parse stops before the end of the text.
    if (*first == '+') ++first;
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

// 7 gives 6 and -3 gives -4: the remainder of a negative odd number is -1, which the test against
// 0 handles as well.
std::int32_t downToEven(std::int32_t n) {
    return (n % 2 == 0) ? n : n - 1;
}

} // namespace

// start() raises the event once and then drops its handlers, so whoever comes later is called
// right away.
void VirtualRevista::Initialized(const platform::Object* owner, std::function<void()> handler) {
    if (isInitialized)
        handler();
    else
        _initialized.subscribe(owner, std::move(handler));
}

void VirtualRevista::start() {
    if (previewFrame) previewFrame->setActive(false);
    if (pages.empty() || pages.front().pageNumbers.empty())
        platform::Console::logWarning("The magazine has no spreads.", this);
    else
        minPageNumber = pages.front().pageNumbers.front();

    for (auto& area : pageColliders)
        if (area)
            area->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
                this, &VirtualRevista::HandleMouseEvent);

    if (hasContent) {
        for (auto& entry : contentButtons) {
            if (!entry) continue;
            if (auto* button = entry->getComponent<platform::Button>()) {
                // Copied when the viewer starts: changing the entry's page index later does not
                // change where its button leads.
                const std::int32_t page = entry->chapterPageIndex;
                button->onClick.subscribe(this, [this, page] { LoadPage(page); });
            }
        }
        if (contentOpenButton)
            contentOpenButton->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
                this, &VirtualRevista::OpenContent);
        if (contentCloseButton)
            contentCloseButton->onClick.subscribe(this, [this] { startRoutine(CloseContent(0.5f)); });
    }

    if (pageNumberField) pageNumberField->onEndEdit.subscribe(this, &VirtualRevista::InputFieldEndEdit);
    // Gives the field a number from the beginning, since goBy() does nothing while the text is not
    // one.
    writeField(minPageNumber);
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;

    // LoadPage() takes the number as it is, without the page limits, so it can run before
    // maxPageNumber is set below.
    if (autoLoad && !pages.empty() && !pages.front().pageNumbers.empty())
        LoadPage(pages.front().pageNumbers.front());

    // Next and previous objects are paired by index, and the next one decides how the pair is
    // connected: through Button clicks when it has a Button, otherwise through mouse events on
    // both objects.
    for (std::size_t i = 0; i < nextBtn.size(); ++i) {
        SceneObject* next = nextBtn[i].get();
        SceneObject* prev = i < prevBtn.size() ? prevBtn[i].get() : nullptr;
        if (next && next->getComponent<platform::Button>()) {
            next->getComponent<platform::Button>()->onClick.subscribe(this, &VirtualRevista::GoNext);
            if (prev)
                if (auto* button = prev->getComponent<platform::Button>())
                    button->onClick.subscribe(this, &VirtualRevista::GoPrev);
        } else {
            if (prev)
                prev->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
                    this, &VirtualRevista::DoPrevClick);
            if (next)
                next->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
                    this, &VirtualRevista::DoNextClick);
        }
    }

    if (detailViewBackButton)
        detailViewBackButton->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
            this, &VirtualRevista::DoCloseDetails);

    // The limit is the left page of the last spread: when that is 30-31, the limit is 30, which
    // matches the even numbers normalised() produces.
    if (!pages.empty() && !pages.back().pageNumbers.empty())
        maxPageNumber = pages.back().pageNumbers.back() - 1;

    SetupChapterNavigation();
    // Set before the event is raised, so a handler that calls Initialized() again is served at
    // once and not added to a list about to be cleared.
    isInitialized = true;
    _initialized.raise();
    _initialized.clear();
}

void VirtualRevista::SetupChapterNavigation() {
    if (!chapterPageNumbers.empty() && !nextChapterBtns.empty()) {
        for (std::size_t i = 0; i < nextChapterBtns.size(); ++i) {
            SceneObject* next = nextChapterBtns[i].get();
            SceneObject* prev = i < prevChapterBtns.size() ? prevChapterBtns[i].get() : nullptr;
            if (next && next->getComponent<platform::Button>()) {
                next->getComponent<platform::Button>()->onClick.subscribe(this, [this] { GoChapter(1); });
                if (prev)
                    if (auto* button = prev->getComponent<platform::Button>())
                        button->onClick.subscribe(this, [this] { GoChapter(-1); });
            } else {
                if (next)
                    next->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
                        this, &VirtualRevista::DoNextChapterClick);
                if (prev)
                    prev->getOrAddComponent<MouseEventSystem>().MouseEvent.subscribe(
                        this, &VirtualRevista::DoPrevChapterClick);
            }
        }
        return;
    }
    // Without chapter starts or next-chapter buttons there is nowhere to go, so the buttons of
    // both directions are hidden.
    for (auto& button : nextChapterBtns)
        if (button) button->setActive(false);
    for (auto& button : prevChapterBtns)
        if (button) button->setActive(false);
}

bool VirtualRevista::LoadPage(std::int32_t pageNr) {
    platform::Console::log("Loading:" + std::to_string(pageNr), this);
    if (hasContent) startRoutine(CloseContent(0));
    auto it =
        std::find_if(pages.begin(), pages.end(), [&](const PageDefinition& d) { return d.contains(pageNr); });
    // An unknown page leaves the field, the shown spread and the loaded pictures as they were,
    // though the table of contents has been closed by then.
    if (it == pages.end()) return false;
    writeField(pageNr);
    const int previous = currentDefinitionIndex;
    currentDefinitionIndex = static_cast<std::int32_t>(it - pages.begin());
    // Must come before ShowCurrentDef(), which shows the picture that is loaded here.
    DoCache();
    ShowCurrentDef();
    prefetchAhead(previous);
    PageChanged.raise(pageNr);
    return true;
}

void VirtualRevista::prefetchAhead(int previousIndex) {
    if (!decodeAhead || useAtlas) return;
    // Loading the same spread again keeps the direction of the last real turn.
    if (currentDefinitionIndex != previousIndex) _direction = currentDefinitionIndex > previousIndex ? 1 : -1;
    const int count = static_cast<int>(pages.size());
    // At either end the next turn can only go back.
    if (currentDefinitionIndex + _direction < 0 || currentDefinitionIndex + _direction >= count)
        _direction = -_direction;
    std::vector<std::string> paths;
    // The spread that the next turn brings into the window. With one neighbour cached and index 5
    // going forward, the window is 4 to 6 and becomes 5 to 7, so 5 + 1 * (1 + 1) = 7 is decoded.
    const int entering = currentDefinitionIndex + _direction * (neighboringPagesToCache + 1);
    if (entering >= 0 && entering < count)
        paths.push_back(doubleLocationInResources + pages[std::size_t(entering)].ToString());
    // Detail pictures are loaded for the current spread only, so those of the very next spread
    // will be needed, not those of the one entering the window.
    const int next = currentDefinitionIndex + _direction;
    if (next >= 0 && next < count)
        for (std::int32_t n : pages[std::size_t(next)].pageNumbers)
            for (int k = 1; k <= 2; ++k)
                paths.push_back(detailLocationInResources + std::to_string(n) + "_" + std::to_string(k));
    // Called even with an empty list, which drops decodes left over from an earlier direction.
    _prefetch.want(paths);
}

void VirtualRevista::DoCache() {
    const int count = static_cast<int>(pages.size());
    if (count == 0) return;
    const int current = std::clamp<int>(currentDefinitionIndex, 0, count - 1);
    std::vector<int> window{current};
    // The window is cut off at both ends of the magazine: at index 0 with two neighbours it holds
    // 0, 1 and 2. Nearer spreads are loaded first.
    for (int i = 1; i <= neighboringPagesToCache; ++i) {
        if (current - i >= 0) window.push_back(current - i);
        if (current + i < count) window.push_back(current + i);
    }
    for (auto& def : pages)
        def.isActiveInCache = false;
    for (int index : window) {
        PageDefinition& def = pages[std::size_t(index)];
        def.isActiveInCache = true;
        if (!def.page) def.page = LoadSprite(doubleLocationInResources, def.ToString());
    }
    LoadDetais(pages[std::size_t(current)]);
    for (int i = 0; i < count; ++i) {
        PageDefinition& def = pages[std::size_t(i)];
        if (!def.isActiveInCache && def.page) UnloadSprite(def.page);
        // Neighbours inside the window keep their spread picture but not their detail pictures.
        if (i != current) {
            for (auto& detail : def.detailSprites)
                if (detail) UnloadSprite(detail);
            def.detailSprites.clear();
        }
    }
}

// The order matters, because page areas are matched to details by index: spread 4-5 gives 4_1,
// 4_2, 5_1, 5_2 at 0 to 3. A missing picture stays in the list as an empty entry, so the ones
// after it do not shift.
void VirtualRevista::LoadDetais(PageDefinition& pageDefinition) {
    std::vector<SpritePtr> details;
    for (std::int32_t n : pageDefinition.pageNumbers)
        for (int k = 1; k <= 2; ++k)
            details.push_back(
                LoadSprite(detailLocationInResources, std::to_string(n) + "_" + std::to_string(k)));
    pageDefinition.detailSprites = std::move(details);
}

SpritePtr VirtualRevista::LoadSprite(const std::string& basePath, const std::string& name) const {
    // An atlas is searched by the bare name; the base path counts only for pictures loaded from
    // resources.
    if (useAtlas) return spriteAtlas ? spriteAtlas->GetSprite(name) : nullptr;
    const std::string path = basePath + name;
    // A missing picture stays missing without a message (the content check reports it).
    if (auto decoded = _prefetch.take(path))
        return platform::Sprite::create(decoded, {0.5f, 0.5f}, PIXELS_PER_UNIT);
    if (!platform::Resources::resolveResource(path, {"png", "jpg", "jpeg"})) return nullptr;
    auto texture = platform::Texture::load(path);
    return texture ? platform::Sprite::create(texture, {0.5f, 0.5f}, PIXELS_PER_UNIT) : nullptr;
}

void VirtualRevista::UnloadSprite(SpritePtr& sprite) const {
    if (!sprite) return;
    // Atlas sprites also belong to the atlas, so only this reference is dropped. For the others
    // the texture is released by name, which has to be read before the sprite is reset.
    if (!useAtlas && sprite->texture()) platform::Texture::release(sprite->texture()->name());
    sprite.reset();
}

void VirtualRevista::ShowCurrentDef() {
    if (!doublePageRenderer) return;
    const PageDefinition* def = currentDefinition();
    doublePageRenderer->sprite(def ? def->page : nullptr);
}

// None for an index outside the list; callers then show an empty spread, no preview and no detail
// picture.
const PageDefinition* VirtualRevista::currentDefinition() const {
    if (currentDefinitionIndex < 0 || std::size_t(currentDefinitionIndex) >= pages.size()) return nullptr;
    return &pages[std::size_t(currentDefinitionIndex)];
}

bool VirtualRevista::detailViewShown() const {
    return detailViewHolder && detailViewHolder->activeSelf();
}

// Rounds down to an even page first and then applies the limits. With limits 2 and 30, 7 gives 6,
// 1 gives 0 and then 2, and 45 gives 44 and then 30.
std::int32_t VirtualRevista::normalised(std::int32_t pageNr) const {
    std::int32_t n = downToEven(pageNr);
    n = std::max(n, minPageNumber);
    return std::min(n, maxPageNumber);
}

// Also corrects the field when its text is not a page to stop at: "7" becomes 6, and unreadable
// text counts as 0 and ends at the nearest limit.
std::int32_t VirtualRevista::CurrentPageNumber() {
    const std::int32_t parsed = parseInt(fieldText()).value_or(0);
    const std::int32_t result = normalised(parsed);
    if (result != parsed) writeField(result);
    return result;
}

void VirtualRevista::InputFieldEndEdit(const std::string& value) {
    std::int32_t n = parseInt(value).value_or(0);
    if (n < 0) n = 0;
    const std::int32_t result = normalised(n);
    writeField(result);
    LoadPage(result);
}

void VirtualRevista::GoNext() {
    goBy(2);
}
void VirtualRevista::GoPrev() {
    goBy(-2);
}

// One spread is two pages, hence the steps of 2. The sum may pass a limit, because
// InputFieldEndEdit() reads it back and clamps it: from 30 with a limit of 30, 32 becomes 30 and
// the last spread is loaded again.
void VirtualRevista::goBy(int step) {
    if (!canNavigate) return;
    auto n = parseInt(fieldText());
    // Text that is not a number stops the turn here instead of counting as page 0.
    if (!n) return;
    writeField(*n + step);
    InputFieldEndEdit(fieldText());
}

void VirtualRevista::GoChapter(int direction) {
    if (direction != -1 && direction != 1)
        throw std::invalid_argument("Valid values for direction are -1 and 1!");
    const std::int32_t current = CurrentPageNumber();
    std::optional<std::int32_t> target;
    // Looks for the nearest start on the wanted side, so the list need not be sorted. With starts
    // 2, 10 and 20 and page 10 current, 1 leads to 20 and -1 to 2; past the last or first start
    // nothing happens.
    for (std::int32_t start : chapterPageNumbers) {
        if (direction == 1 && start > current && (!target || start < *target)) target = start;
        if (direction == -1 && start < current && (!target || start > *target)) target = start;
    }
    if (target) LoadPage(*target);
}

// The first load goes through the rounding and the limits, the second takes the number as given.
// For 7 on spread 6-7 the field passes through 6 and ends at 7.
void VirtualRevista::LoadContentPage(std::int32_t pageNr) {
    writeField(pageNr);
    InputFieldEndEdit(fieldText());
    LoadPage(pageNr);
}

void VirtualRevista::BlockPreview(bool value) {
    if (value)
        blockPreview = true;
    else
        startRoutine(EnablePreview());
}

platform::Routine VirtualRevista::EnablePreview() {
    // Blocking acts at once, but unblocking waits for the end of the frame, so mouse events still
    // handled in this frame do not reach the page areas.
    co_await platform::EndOfFrame{};
    blockPreview = false;
}

// Compares by identity and gives -1 for null or an unknown object. The cap keeps to the same range
// of areas that UpdatePreview() walks.
int VirtualRevista::colliderIndex(const SceneObject* target) const {
    for (std::size_t i = 0; i < pageColliders.size() && i < MAX_PAGE_COLLIDERS; ++i)
        if (target && pageColliders[i].get() == target) return static_cast<int>(i);
    return -1;
}

void VirtualRevista::HandleMouseEvent(SceneObject* target, MouseEventType type) {
    if (blockPreview) return;
    const int i = colliderIndex(target);
    if (i < 0) return;
    if (type == MouseEventType::ENTER || type == MouseEventType::EXIT) {
        isOver[std::size_t(i)] = type == MouseEventType::ENTER;
        UpdatePreview();
    } else if (type == MouseEventType::CLICK) {
        // A click on a page area behind an open detail picture must not replace that picture.
        if (detailViewShown()) return;
        const PageDefinition* def = currentDefinition();
        // The area's index is the detail's index: area 2 on spread 4-5 opens 5_1. An area whose
        // picture is missing opens nothing.
        if (!def || std::size_t(i) >= def->detailSprites.size() || !def->detailSprites[std::size_t(i)])
            return;
        if (detailView) detailView->sprite(def->detailSprites[std::size_t(i)]);
        if (detailViewHolder) detailViewHolder->setActive(true);
        DetailedViewEnabled.raise(true);
        // Mouse move capture and page turning stay off until DoCloseDetails() switches both on
        // again.
        MouseEventProccessor::Instance().captureMouseMouveEvents = false;
        canNavigate = false;
    }
}

void VirtualRevista::UpdatePreview() {
    if (!previewFrame) return;
    // Hidden first and shown again only when an area under the mouse has a picture, so leaving the
    // last area removes the preview. If several areas are marked, the last one's picture stays.
    previewFrame->setActive(false);
    const PageDefinition* def = currentDefinition();
    if (!def) return;
    for (std::size_t i = 0; i < pageColliders.size() && i < MAX_PAGE_COLLIDERS; ++i) {
        if (!isOver[i] || i >= def->detailSprites.size() || !def->detailSprites[i]) continue;
        previewFrame->setActive(true);
        if (previewImage) previewImage->sprite(def->detailSprites[i]);
    }
}

void VirtualRevista::DoCloseDetails(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    if (detailViewHolder) detailViewHolder->setActive(false);
    DetailedViewEnabled.raise(false);
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    canNavigate = true;
}

void VirtualRevista::OpenContent(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // The count lets a delayed CloseContent() notice that the table was opened again in the
    // meantime.
    ++_contentOpenings;
    if (content) content->setActive(true);
    ContentHandler.raise(true);
    blockPreview = true;
}

platform::Routine VirtualRevista::CloseContent(float delay) {
    if (content) content->setActive(false);
    if (contentOpenButton) contentOpenButton->setActive(true);
    ContentHandler.raise(false);
    // Kept from before the wait. If a close begins at count 1 and the table opens again during its
    // delay, the count is 2 afterwards and the block stays for the newer opening to lift.
    const int openings = _contentOpenings;
    co_await platform::WaitSeconds{delay};
    // A close still waiting when the table opened again must not unblock it.
    if (openings == _contentOpenings) blockPreview = false;
}

void VirtualRevista::DoNextClick(SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) GoNext();
}
void VirtualRevista::DoPrevClick(SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) GoPrev();
}
void VirtualRevista::DoNextChapterClick(SceneObject*, MouseEventType type) {
    // goBy() tests canNavigate itself, but GoChapter() does not, so the chapter click handlers do
    // it here.
    if (type == MouseEventType::CLICK && canNavigate) GoChapter(1);
}
void VirtualRevista::DoPrevChapterClick(SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK && canNavigate) GoChapter(-1);
}

void VirtualRevista::writeField(std::int32_t value) {
    if (pageNumberField) pageNumberField->text(std::to_string(value));
}

// Without a field the text is empty, which parseInt() reads as none: goBy() then does nothing, and
// CurrentPageNumber() starts from 0.
std::string VirtualRevista::fieldText() const {
    return pageNumberField ? pageNumberField->text() : std::string();
}

} // namespace KivUtils::Interface::VirtualRevista
