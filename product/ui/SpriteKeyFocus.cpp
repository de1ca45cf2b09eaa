/*
 * Moves a keyboard focus through a list of sprites and outlines the focused one. awake builds the
 * outline as a hidden line on a child object; update reads the keys and calls move, which picks an
 * index and passes it to focus, and focus has placeMark draw or hide the outline. The index and
 * the outline's visibility are separate state: a focus can exist while its mark is hidden.
 */
#include "ui/SpriteKeyFocus.h"

#include "core/Input.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "gfx/LineRenderer.h"
#include "layout/Theme.h"
#include "physics/Collider2D.h"

#include <algorithm>

using namespace platform;

namespace {
// Layout units (pixels at 1280 x 720) in a world unit: the reference height over the view's.
float layoutUnitsPerWorldUnit() {
    const Camera* cam = Camera::main();
    // An orthographic size is half the view's height: with size 5 the view is 10 units high,
    // giving 720 / 10 = 72. The same 5 serves when there is no main camera.
    return 720.0f / (2.0f * (cam ? cam->orthographicSize() : 5.0f));
}
} // namespace

void SpriteKeyFocus::awake() {
    auto& markObject = SceneObject::create("KeyFocus", &sceneObject());
    auto& line = markObject.addComponent<LineRenderer>();
    const FocusStyle style = Theme::current().focus();
    line.loop(true);
    // Collider bounds are in world coordinates, so the corners must not be moved again by this
    // object's transform.
    line.useWorldSpace(true);
    line.color(style.color);
    line.width(style.width / layoutUnitsPerWorldUnit());
    line.sortingOrder(1000);
    line.enabled(false);
    _mark = &line;
}

bool SpriteKeyFocus::markShown() const {
    return _mark && _mark->enabled();
}

void SpriteKeyFocus::focus(int index) {
    // Other methods index targets with this value unchecked, so call focus again after shortening
    // the list.
    _focused = index >= 0 && index < static_cast<int>(targets.size()) ? index : -1;
    placeMark();
}

void SpriteKeyFocus::placeMark() {
    LineRenderer* line = _mark.get();
    if (!line) return;
    SceneObject* target = _focused >= 0 ? targets[static_cast<std::size_t>(_focused)].get() : nullptr;
    const Collider2D* collider = target ? target->getComponent<Collider2D>() : nullptr;
    const Rect box = collider ? collider->bounds() : Rect{};
    // No focus, an empty target and a target without a collider all end here with an empty box.
    if (box.width <= 0 || box.height <= 0) {
        line->enabled(false);
        return;
    }
    // Just outside the collider, as the UI's mark sits just outside its element.
    const float gap = 1.5f * Theme::current().focus().width / layoutUnitsPerWorldUnit();
    const float x0 = box.x - gap, y0 = box.y - gap, x1 = box.xMax() + gap, y1 = box.yMax() + gap;
    line->setPositions({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    line->enabled(true);
}

void SpriteKeyFocus::move(int step, bool wrap) {
    const int n = static_cast<int>(targets.size());
    if (n == 0) return;
    int index;
    // With three targets and no focus, a forward step takes 0 and a backward one 2. Wrapping back
    // from 0 gives (-1 % 3 + 3) % 3 = 2; adding n is needed because % keeps the minus sign.
    // Without wrapping, 0 stays 0.
    if (_focused < 0)
        index = step > 0 ? 0 : n - 1;
    else if (wrap)
        index = ((_focused + step) % n + n) % n;
    else
        index = std::clamp(_focused + step, 0, n - 1);
    focus(index);
}

void SpriteKeyFocus::update() {
    const auto* processor = KivUtils::Events::MouseEventProccessor::current();
    if (processor && !processor->captureEvents()) return;
    if (Input::getMouseButtonDown(0)) {
        // Only the mark goes; _focused stays, so the next Tab continues from the same target.
        if (_mark) _mark->enabled(false);
        return;
    }
    const bool shift = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);
    if (Input::getKeyDown(KeyCode::Tab)) move(shift ? -1 : 1, true);
    if (Input::getKeyDown(KeyCode::RightArrow) || Input::getKeyDown(KeyCode::DownArrow)) move(1, false);
    if (Input::getKeyDown(KeyCode::LeftArrow) || Input::getKeyDown(KeyCode::UpArrow)) move(-1, false);
    if (_focused >= 0 && (Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::KeypadEnter) ||
                          Input::getKeyDown(KeyCode::Space)))
        if (SceneObject* target = targets[static_cast<std::size_t>(_focused)].get())
            KivUtils::Events::MouseEventProccessor::Instance().dispatch(
                *target, KivUtils::Events::MouseEventType::CLICK);
}
