#pragma once
// Base of the interactive widgets: interactable flag, hover/press/selection state and the
// colour tint of a target graphic for each state (faded over `fadeDuration`, unscaled time).

#include "core/Component.h"
#include "core/Ref.h"
#include "ui/EventHandlers.h"
#include "ui/Graphic.h"

namespace platform {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::fromBytes(245, 245, 245);
    Color pressedColor = Color::fromBytes(200, 200, 200);
    Color selectedColor = Color::fromBytes(245, 245, 245);
    Color disabledColor = Color::fromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable() const { return _interactable; }
    void interactable(bool v);
    Graphic* targetGraphic() const { return _target.get(); }
    void targetGraphic(Graphic* g) {
        _target = g;
        applyState(true);
    }
    ColorBlock colors;
    bool colorTint = true; // false: states leave the target's colour alone

    SelectionState currentState() const;
    bool isInteractable() const; // interactable and active
    // The pointer is over it; a press that began on it is held (also after the pointer left).
    bool isPointerInside() const { return _hovered; }
    bool isPointerDown() const { return _pressed; }

    void onPointerEnter(PointerEventData&) override;
    void onPointerExit(PointerEventData&) override;
    void onPointerDown(PointerEventData&) override;
    void onPointerUp(PointerEventData&) override;
    void onSelect() override;
    void onDeselect() override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void applyState(bool instant);

private:
    Color stateColor(SelectionState s) const;

    bool _interactable = true;
    Ref<Graphic> _target;
    bool _hovered = false, _pressed = false, _selected = false;
    Color _from = Color::white(), _to = Color::white();
    double _fadeStart = 0;
    bool _fading = false;
    SelectionState _shown = SelectionState::Normal;
};

} // namespace platform
