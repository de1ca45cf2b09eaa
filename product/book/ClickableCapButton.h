#pragma once
// A chapter button of the open book, on an object named Set_N (N the chapter in decimal). A
// click unfolds its three subject marks (Romanian, writing, maths); releasing the pointer over
// a mark chooses that chapter's test of the subject; moving the pointer off both the marks and
// the chapter folds them again. Positions are world points on the book's plane.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "events/MouseEventSystem.h"
#include "tests/TestType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Collider2D;
class SpriteMask;
class SpriteRenderer;
} // namespace platform

class ClickableSubgroupButton;

class ClickableCapButton : public platform::Component {
public:
    // The button's first child: holds the subject marks; active only while unfolded.
    platform::Ref<platform::SceneObject> disciplineContainer;
    // Enabled only while unfolded.
    platform::Ref<platform::SpriteMask> mask;
    platform::Ref<KivUtils::Events::MouseEventSystem> mouseEventSystem;
    platform::Ref<platform::Collider2D> capCollider;
    // Frame of the last selection attempt.
    std::int32_t lastHandledClickFrame = -1;
    platform::Ref<platform::SpriteRenderer> roSprite;
    platform::Ref<platform::SpriteRenderer> scrisSprite;
    platform::Ref<platform::SpriteRenderer> mateSprite;
    std::vector<platform::Ref<ClickableSubgroupButton>> subgroupButtons;
    // OnClick(button name, type, test identifier, chapter number, isNewBook): a test was chosen.
    platform::Event<std::string, TestType, std::string, std::int32_t, bool> OnClick;
    bool isShown = false;
    // Passed as isNewBook with OnClick.
    bool overrideMouseEvents = false;

    void ShowDisciplineContainer();
    void HideDisciplineContainer();
    // The own receiver's canProces.
    void SetMouseEventsEnabled(bool enabled);
    void TrySelectTestType(platform::Vec2 position);
    // The mark at the position: Romanian, then writing, then maths.
    std::optional<TestType> TryGetClickedTestType(platform::Vec2 position) const;
    // The first present subgroup button of that subject, or none.
    ClickableSubgroupButton* FindSubgroup(TestType type) const;
    // Inside the renderer's world box (edges included); false for a missing or inactive one.
    static bool IsInsideSprite(const platform::SpriteRenderer* renderer, platform::Vec2 position);
    bool IsInsideTestTypeRegion(platform::Vec2 position) const;
    bool IsInsideCapRegion(platform::Vec2 position) const;
    // The pointer as a world point through the camera helper's camera; none without one.
    static std::optional<platform::Vec2> TryGetPointerPosition();
    // Where the primary button (or touch 0) was released in this frame, or none.
    static std::optional<platform::Vec2> TryGetPointerUpPosition();
    void RaiseClick(const std::string& capName, TestType testType, const std::string& fullID,
                    std::int32_t capNumber, bool isNewBook);
    void OnCapButtonClick(platform::SceneObject* target, KivUtils::Events::MouseEventType type);

    // The chapter part of a button name: after the first underscore, up to a second one
    // ("Set_03" gives "03"); none without an underscore.
    static std::optional<std::string> chapterPart(std::string_view buttonName);
    // The chapter's number of a button name Set_N (its chapter part all decimal digits), or none.
    static std::optional<std::int32_t> chapterNumber(std::string_view buttonName);
    // Which mark an object name stands for, compared without letter case: "ro" or "romana",
    // "scris", "mat" or "mate"; none for any other name.
    static std::optional<TestType> markType(std::string_view objectName);

protected:
    void start() override;
    void update() override;

    // The chapter's identifier and number for a subject; none (logged) for a badly named button.
    struct Choice {
        std::string fullID;
        std::int32_t capNumber = 0;
    };
    std::optional<Choice> choiceFor(TestType type) const;
    // Marks this frame as handled; false when it already was.
    bool claimFrame();

private:
    void resolveMarks();
};
