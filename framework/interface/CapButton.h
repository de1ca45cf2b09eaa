#pragma once
// A chapter button of the main interface. Its object's name says what it opens: "intro"
// the intro movie, "cap" and a chapter number counted from 1 (cap1, cap2, ...) that
// chapter's screen. A sprite button (its object or children draw sprites) listens to
// pointer events, a UI button to its click. A name of neither form fails when clicked.

#include "core/Component.h"
#include "core/Ref.h"
#include "events/MouseEventSystem.h"

namespace KivUtils::Interface {

class CapButton : public platform::Component {
public:
    // The intro plays from the packaged streaming assets (set by the main interface).
    static bool isIntroOffline();
    static void isIntroOffline(bool value);

    void HandleMouseEvent(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    // Records what to open and asks the navigator for it. Throws std::invalid_argument for a
    // name that is neither "intro" nor "cap" and a number, std::out_of_range for a chapter the
    // configuration does not have.
    void openCap();

    platform::Ref<KivUtils::Events::MouseEventSystem> mouseEventSystem;

protected:
    void start() override;
};

} // namespace KivUtils::Interface
