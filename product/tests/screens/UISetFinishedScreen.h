#pragma once
// The result screen after the last question: "Testul s-a încheiat. Ai răspuns corect la
// <b>{0}</b> din <b>{1}</b> întrebări." with the subject's panel, a button home and one that
// runs the test again.

#include "gfx/Sprite.h"
#include "tests/TestType.h"
#include "tests/TestsScriptableObject.h"
#include "tests/screens/UIAbstractScreen.h"

#include <memory>
#include <vector>

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

struct TestTypeFinishedVisuals {
    TestType type = TestType::ROMANA;
    platform::SpritePtr panelSprite;
    platform::SpritePtr reloadButtonSprite;
    platform::SpritePtr homeButtonSprite;
    bool IsConfigured() const { return panelSprite && reloadButtonSprite && homeButtonSprite; }
};

class UISetFinishedScreen : public UIAbstractScreen {
public:
    static constexpr const char* MESSAGE =
        "Testul s-a încheiat. Ai răspuns corect la <b>{0}</b> din <b>{1}</b> întrebări.";

    std::shared_ptr<const TestsScriptableObject> testsData;
    std::vector<std::shared_ptr<const TestTypeFinishedVisuals>> typeVisuals; // null entries are missing
    platform::Ref<platform::Image> panelImage;
    platform::Ref<platform::Image> homeButtonImage;
    platform::Ref<platform::Image> reloadButtonImage;
    platform::Ref<platform::Button> ok_button;
    platform::Ref<platform::Button> reload_button;
    platform::Ref<platform::Label> msgText;

    // Stores the asset; a missing one is an argument error naming "configuredTestsData".
    void ConfigureData(std::shared_ptr<const TestsScriptableObject> configuredTestsData);
    // The score in the subject's look (stays hidden, with an error, without data or visuals).
    void Show() override;
    // Home ("Interface"), then hidden; nothing while a scene is loading.
    void Hide() override;
    // The test scene again, with the same test; nothing while a scene is loading.
    void ReloadTest();
    const TestTypeFinishedVisuals* GetVisuals(TestType type) const;

protected:
    void start() override;
};
