#pragma once
// Base of every screen of the test scene: a root object shown and hidden as the screen, a
// hidden flag (true at creation) and events for both. The component sits above its root, so
// it keeps running (its routines too) while the screen is hidden.

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"

namespace platform {
class RectTransform;
}

class UIAbstractScreen : public platform::Component {
public:
    platform::Ref<platform::RectTransform> _root;
    platform::Event<UIAbstractScreen&> OnClose; // raised by Hide()
    platform::Event<UIAbstractScreen&> OnShown; // raised by Show()

    bool IsHidden() const { return _isHidden; }

    // Not hidden, root active, OnShown raised.
    virtual void Show();
    // Hidden, root inactive, OnClose raised.
    virtual void Hide();

protected:
    // A screen starts hidden.
    void awake() override;
    void setRootActive(bool active);

    bool _isHidden = true;
};
