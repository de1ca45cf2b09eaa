#pragma once
// The chapter screen ("Interface_Capitol"). It shows the root of the chosen chapter (one
// root per chapter, in chapter order; the chapter's elements are its direct children),
// highlights the element of the chapter's current action with the indicator, and then:
// a click highlights an element, a double click or the play button starts the highlighted
// element through the chapter's playlist, the back button or Escape go to the main
// interface. Opened with no chapter chosen it shows and chooses the first chapter.

#include "core/Component.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "events/MouseEventType.h"
#include "interface/capitol/Element.h"
#include "interface/capitol/Indicator.h"

#include <vector>

namespace KivUtils::Interface::CapitolInterface {

class CapitolInterface : public platform::Component {
public:
    platform::Ref<platform::SceneObject> backButton;
    platform::Ref<platform::SceneObject> playButton;
    platform::Ref<Indicator> indicator;
    std::vector<platform::Ref<platform::SceneObject>> capitols;
    std::vector<platform::Ref<Element>> lessonElements;
    std::vector<platform::Ref<Element>> gameElements;
    // When choosing the element to highlight, step over actions without an element.
    bool skipNoneVisual = false;

    // The highlighted element (none before the first highlight); setting it moves the
    // indicator onto it.
    Element* ActiveELement() const { return _activeElement.get(); }
    void ActiveELement(Element* element);
    // Every element of the shown chapter, in child order.
    std::vector<Element*> currentCapitolElements() const;
    // The root shown (none when the chosen chapter has none).
    platform::SceneObject* currentCapitol() const { return _currentCapitol.get(); }

    // Moves the indicator onto the highlighted element and lets it show its kind.
    void JumpTo();
    // Highlights the element of the chosen chapter's current action.
    void SelectActive();
    void handleGoBack(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    // Starts the highlighted element (whatever `target` is) on CLICK.
    virtual void handlePlay(platform::SceneObject* target, KivUtils::Events::MouseEventType type);
    // DOUBLE_CLICK starts the highlighted element, CLICK highlights the clicked one.
    virtual void doElementClick(platform::SceneObject* targetObject, KivUtils::Events::MouseEventType type);

protected:
    void start() override;
    void update() override;

private:
    platform::SceneObject* chooseRoot();
    void goHome();

    platform::Ref<Element> _activeElement;
    std::vector<platform::Ref<Element>> _currentCapitolElements;
    platform::Ref<platform::SceneObject> _currentCapitol;
};

} // namespace KivUtils::Interface::CapitolInterface
