#pragma once
// Records the font size that its label's automatic sizing actually chose, for code that
// wants other labels to match it.

#include "core/Component.h"
#include "core/SceneObject.h"
#include "ui/Label.h"

namespace KivUtils::Visual {

class ActualFontSize : public platform::Component {
public:
    float FontSize = 0;

protected:
    void update() override {
        if (auto* label = getComponent<platform::Label>()) FontSize = label->fontSizeUsed();
    }
};

} // namespace KivUtils::Visual
