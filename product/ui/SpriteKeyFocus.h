#pragma once
// Keyboard choice among clickable world sprites, which the UI's keyboard navigation does not
// reach: Tab and Shift+Tab move the focus through the targets in their order (wrapping
// round), the arrows to the next or previous one, Enter and Space click the focused target
// through the scene's pointer processor (so its receivers' own rules apply, and nothing
// happens while pointer events are off). The focus wears the theme's focus mark around its
// collider; a pointer press hides the mark until the next key. No focus before the first key.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"

#include <vector>

namespace platform {
class LineRenderer;
}

class SpriteKeyFocus : public platform::Component {
public:
    std::vector<platform::Ref<platform::SceneObject>> targets;

    // Position in targets, -1 for none.
    int focused() const { return _focused; }
    void focus(int index);
    // Whether the mark is drawn now.
    bool markShown() const;

protected:
    void awake() override;
    void update() override;

private:
    void move(int step, bool wrap);
    void placeMark();

    int _focused = -1;
    platform::Ref<platform::LineRenderer> _mark;
};
