/*
 * Runs a chapter button that first reveals its subject marks and then turns a click on one of them
 * into a test choice. The first click arrives through the mouse event system; once the marks are
 * shown, that receiver is paused and update follows the pointer itself, hiding the marks when it
 * leaves and testing releases against them. Both routes end in TrySelectTestType, which uses a
 * shared frame number to keep one click from counting twice. The test's identity comes from the
 * object's name, and the result leaves through OnClick.
 */
#include "book/ClickableCapButton.h"

#include "book/ClickableSubgroupButton.h"
#include "common/KIVCam.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "gfx/SpriteMask.h"
#include "gfx/SpriteRenderer.h"
#include "physics/Collider2D.h"
#include "tests/TestID.h"

#include <algorithm>

using namespace platform;
using KivUtils::Common::KIVCam;
using KivUtils::Events::MouseEventProccessor;
using KivUtils::Events::MouseEventSystem;
using KivUtils::Events::MouseEventType;

namespace {

std::int32_t currentFrame() {
    return static_cast<std::int32_t>(Time::frameCount());
}

// Without a camera there is no position, and callers treat that as no pointer: nothing is hidden
// or selected.
std::optional<Vec2> screenToWorld(Vec2 screen) {
    KIVCam* cam = KIVCam::Instance();
    Camera* camera = cam ? cam->attachedCamera.get() : nullptr;
    if (!camera) return std::nullopt;
    return camera->screenToWorldPoint({screen.x, screen.y, 0}).xy();
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    // Converts only A to Z, so the result does not depend on the locale; other bytes pass through
    // unchanged.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return out;
}

} // namespace

// Takes the text between the first underscore and the next one, or the end: Set_3 and Set_3_b both
// give "3". A name without an underscore gives nothing, while Set_ gives an empty string, which
// chapterNumber rejects.
std::optional<std::string> ClickableCapButton::chapterPart(std::string_view buttonName) {
    const std::size_t first = buttonName.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = buttonName.substr(first + 1);
    return std::string(rest.substr(0, rest.find('_')));
}

std::optional<std::int32_t> ClickableCapButton::chapterNumber(std::string_view buttonName) {
    const auto chapter = chapterPart(buttonName);
    // Nine digits at most keeps the value within 999999999, which fits std::int32_t, so neither
    // stol nor the cast can overflow. Signs and spaces fail the digit test.
    if (!chapter || chapter->empty() || chapter->size() > 9 ||
        !std::all_of(chapter->begin(), chapter->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<std::int32_t>(std::stol(*chapter));
}

// Ignores case but needs the whole name: Mate and MAT are marks, Mate2 is not.
std::optional<TestType> ClickableCapButton::markType(std::string_view objectName) {
    const std::string name = lowerAscii(objectName);
    if (name == "ro" || name == "romana") return TestType::ROMANA;
    if (name == "scris") return TestType::SCRIS;
    if (name == "mat" || name == "mate") return TestType::MATE;
    return std::nullopt;
}

void ClickableCapButton::start() {
    SceneObject& self = sceneObject();
    // By layout convention the first child holds the marks, so the order of the children matters.
    disciplineContainer = self.childCount() > 0 ? &self.child(0) : nullptr;
    mask = getComponent<SpriteMask>();
    capCollider = getComponent<Collider2D>();
    subgroupButtons.clear();
    // Inactive children are included, because the marks may be hidden at this point.
    for (auto* button : self.getComponentsInChildren<ClickableSubgroupButton>(true))
        subgroupButtons.emplace_back(button);
    resolveMarks();
    auto& events = self.getOrAddComponent<MouseEventSystem>();
    mouseEventSystem = &events;
    events.MouseEvent.subscribe(this, &ClickableCapButton::OnCapButtonClick);
    if (auto* m = mask.get()) m->enabled(false);
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void ClickableCapButton::resolveMarks() {
    // Cleared first, so that a repeated call cannot keep a mark that is gone. If two renderers
    // share a subject, the later one is used.
    roSprite = nullptr;
    scrisSprite = nullptr;
    mateSprite = nullptr;
    SceneObject* container = disciplineContainer.get();
    if (!container) return;
    for (auto* renderer : container->getComponentsInChildren<SpriteRenderer>(true)) {
        const auto type = markType(renderer->sceneObject().name());
        if (!type) continue;
        switch (*type) {
        case TestType::ROMANA:
            roSprite = renderer;
            break;
        case TestType::SCRIS:
            scrisSprite = renderer;
            break;
        case TestType::MATE:
            mateSprite = renderer;
            break;
        }
    }
}

void ClickableCapButton::update() {
    if (!isShown) return;
    // A panel, a dialog or the loading screen over the book has switched pointer input off.
    if (auto* processor = MouseEventProccessor::current(); processor && !processor->captureEvents()) return;
    const auto position = TryGetPointerPosition();
    if (!position) return;
    // The marks can lie outside the chapter's collider, so being over either one keeps them open.
    // Only a pointer outside both closes them.
    if (!IsInsideTestTypeRegion(*position) && !IsInsideCapRegion(*position)) {
        HideDisciplineContainer();
        return;
    }
    // TrySelectTestType records the frame it ran in; a release already handled through
    // OnCapButtonClick is not handled again here.
    if (lastHandledClickFrame == currentFrame()) return;
    if (const auto up = TryGetPointerUpPosition()) TrySelectTestType(*up);
}

void ClickableCapButton::OnCapButtonClick(SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    // While the marks are hidden a click only reveals them; a subject is chosen only once they are
    // shown.
    if (!isShown) {
        ShowDisciplineContainer();
        return;
    }
    if (lastHandledClickFrame == currentFrame()) return;
    if (const auto position = TryGetPointerPosition()) TrySelectTestType(*position);
}

void ClickableCapButton::ShowDisciplineContainer() {
    isShown = true;
    if (auto* container = disciplineContainer.get()) container->setActive(true);
    if (auto* m = mask.get()) m->enabled(true);
    // Further clicks on the chapter are the frame step's.
    SetMouseEventsEnabled(false);
}

// Undoes ShowDisciplineContainer and hands clicks back to the event system, without which the
// chapter could not be opened again.
void ClickableCapButton::HideDisciplineContainer() {
    if (auto* m = mask.get()) m->enabled(false);
    if (auto* container = disciplineContainer.get()) container->setActive(false);
    isShown = false;
    SetMouseEventsEnabled(true);
}

void ClickableCapButton::SetMouseEventsEnabled(bool enabled) {
    // Pauses this button through canProces and leaves enabled to BookInterface, which uses it
    // while the contents are open.
    if (auto* events = mouseEventSystem.get()) events->canProces(enabled);
}

// Gives the current frame to the first caller: true once, then false until the next frame. It
// shares lastHandledClickFrame with TrySelectTestType, so a frame taken by one is taken for the
// other.
bool ClickableCapButton::claimFrame() {
    const std::int32_t frame = currentFrame();
    if (lastHandledClickFrame == frame) return false;
    lastHandledClickFrame = frame;
    return true;
}

void ClickableCapButton::TrySelectTestType(Vec2 position) {
    // Recorded before the hit test, so a click that misses every mark also uses up the frame.
    lastHandledClickFrame = currentFrame();
    const auto type = TryGetClickedTestType(position);
    if (!type) return;
    const std::string& buttonName = sceneObject().name();
    // A mark's picture alone does not make a test available; the subject also needs its subgroup
    // button, otherwise the click is logged and dropped.
    if (!FindSubgroup(*type)) {
        Console::logError(
            "No subgroup button is configured for " + testTypeName(*type) + " on " + buttonName + ".", this);
        return;
    }
    const auto choice = choiceFor(*type);
    if (!choice) return;
    Console::log("ClickableCapButton: " + buttonName + " clicked. TestType: " + testTypeName(*type) +
                     ", FullID: " + choice->fullID,
                 this);
    // The last argument arrives at listeners as isNewBook, so overrideMouseEvents decides which
    // edition the test is opened for.
    RaiseClick(buttonName, *type, choice->fullID, choice->capNumber, overrideMouseEvents);
}

std::optional<ClickableCapButton::Choice> ClickableCapButton::choiceFor(TestType type) const {
    const std::string& buttonName = sceneObject().name();
    const auto number = chapterNumber(buttonName);
    if (!number) {
        Console::logError("Chapter button " + buttonName + " is not named Set_N with N the chapter's number.",
                          this);
        return std::nullopt;
    }
    // chapterPart can be dereferenced here because chapterNumber has just succeeded on the same
    // name. For Set_3 and SCRIS the ID is made from "3" and SCRIS, and the chapter number is 3.
    return Choice{makeTestID(*chapterPart(buttonName), type), *number};
}

std::optional<TestType> ClickableCapButton::TryGetClickedTestType(Vec2 position) const {
    // Where marks overlap, the first in this order wins: ROMANA, then SCRIS, then MATE.
    if (IsInsideSprite(roSprite.get(), position)) return TestType::ROMANA;
    if (IsInsideSprite(scrisSprite.get(), position)) return TestType::SCRIS;
    if (IsInsideSprite(mateSprite.get(), position)) return TestType::MATE;
    return std::nullopt;
}

ClickableSubgroupButton* ClickableCapButton::FindSubgroup(TestType type) const {
    for (const auto& button : subgroupButtons)
        if (auto* b = button.get(); b && b->testType == type) return b;
    return nullptr;
}

bool ClickableCapButton::IsInsideSprite(const SpriteRenderer* renderer, Vec2 position) {
    // Marks in a hidden container are not active in the hierarchy, so they cannot be hit.
    if (!renderer || !renderer->sceneObject().activeInHierarchy()) return false;
    // Tests the sprite's bounding box, so transparent corners count as part of the mark.
    return renderer->bounds().contains2D(position);
}

bool ClickableCapButton::IsInsideTestTypeRegion(Vec2 position) const {
    return IsInsideSprite(roSprite.get(), position) || IsInsideSprite(scrisSprite.get(), position) ||
           IsInsideSprite(mateSprite.get(), position);
}

bool ClickableCapButton::IsInsideCapRegion(Vec2 position) const {
    const Collider2D* collider = capCollider.get();
    // Without a collider the chapter has no region of its own, and only the marks keep it open.
    return collider && collider->overlapPoint(position);
}

std::optional<Vec2> ClickableCapButton::TryGetPointerPosition() {
    return screenToWorld(Input::mousePosition());
}

std::optional<Vec2> ClickableCapButton::TryGetPointerUpPosition() {
    // The mouse is asked first and the touch only if no button was released. A cancelled touch
    // counts as a release, and no release at all gives nothing.
    if (Input::getMouseButtonUp(0)) return screenToWorld(Input::mousePosition());
    if (Input::touchCount() > 0) {
        const Touch touch = Input::getTouch(0);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            return screenToWorld(touch.position);
    }
    return std::nullopt;
}

void ClickableCapButton::RaiseClick(const std::string& capName, TestType testType, const std::string& fullID,
                                    std::int32_t capNumber, bool isNewBook) {
    // BookInterface::OnCapButtonClick receives this: fullID becomes its testID and capNumber its
    // setID.
    OnClick.raise(capName, testType, fullID, capNumber, isNewBook);
}
