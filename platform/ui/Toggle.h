#pragma once
// A toggle: flips isOn when clicked and shows its graphic (the checkmark) only while on.
// In a toggle group, turning one on turns the others off.

#include "core/Event.h"
#include "core/Ref.h"
#include "ui/Selectable.h"

#include <vector>

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ~Toggle() override;
    bool isOn() const { return _on; }
    void isOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    Graphic* graphic() const { return _graphic.get(); }
    void graphic(Graphic* g);
    ToggleGroup* group() const { return _group.get(); }
    void group(ToggleGroup* g);

    Event<bool> onValueChanged;

    void onPointerClick(PointerEventData& e) override;
    void onSubmit() override; // flips it, as a click does

protected:
    void onEnable() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool _on = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    // The toggles that are on.
    std::vector<Toggle*> activeToggles() const;
    bool anyTogglesOn() const { return !activeToggles().empty(); }
    void setAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void turnedOn(Toggle& t, bool notify);

    std::vector<Ref<Toggle>> _toggles;
};

} // namespace platform
