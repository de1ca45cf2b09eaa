#pragma once
// An entry of the book's table of contents: a button that starts one test directly.

#include "core/Component.h"
#include "core/Ref.h"
#include "tests/TestType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Button;
}

class ContentClickableSetButton : public platform::Component {
public:
    TestType testType = TestType::ROMANA;
    std::string testID;
    std::int32_t setIndex = 0;
    platform::Ref<platform::Button> targetButton;
    // The edition of the book whose contents hold the entry ("2026": true). Unset, the entry
    // keeps the edition of the last test chosen.
    std::optional<bool> isNewBook;

    // Nothing while the navigator is loading a scene; otherwise hands the test over and asks
    // for the test scene.
    void OnClick();

protected:
    void start() override;
};
