#include "book/ClickableCapButtonNew.h"

#include "book/ClickableSubgroupButton.h"

void ClickableCapButtonNew::awake() {
    overrideMouseEvents = true;
}

void ClickableCapButtonNew::start() {
    ClickableCapButton::start();
    for (const auto& button : subgroupButtons)
        if (auto* b = button.get()) b->OnClick.subscribe(this, &ClickableCapButtonNew::OnSubgroupButtonClick);
}

void ClickableCapButtonNew::OnSubgroupButtonClick(TestType testType) {
    // The release over a mark reaches the frame step too: one choice per frame.
    if (!claimFrame()) return;
    const auto choice = choiceFor(testType);
    if (!choice) return;
    RaiseClick(sceneObject().name(), testType, choice->fullID, choice->capNumber, true);
}
