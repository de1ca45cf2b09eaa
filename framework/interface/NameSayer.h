#pragma once
// Speaks the name of a screen element while the pointer is over it: the voice clip on the
// "VOICE" layer whose name equals the element's object name plays on the sound manager's
// default object, and stops when the pointer leaves.
//
// Usage: the screen registers the clips itself when it starts, named as its elements, e.g.
//     SoundManager::getInstance().addSounds({AudioClip::load("Voices/Game/Answer1"), ...},
//                                           SoundManager::VOICE);
//     element.addComponent<NameSayer>();         // a clickable sprite (it has a 2D collider):
//                                                // listens to the object's MouseEventSystem
// On a UI element (an Image, a Button) it receives the UI's pointer enter and exit instead.
// When it starts it sets the "VOICE" layer to the stored voice volume. A missing clip plays
// nothing (the manager's "Invalid parameters:" warning says so).

#include "core/Component.h"
#include "events/MouseEventType.h"
#include "ui/EventHandlers.h"

#include <memory>

namespace KivUtils::Sound {
class AudibleSound;
class SoundManager;
} // namespace KivUtils::Sound

namespace KivUtils::Interface {

class NameSayer : public platform::Component,
                  public platform::IPointerEnterHandler,
                  public platform::IPointerExitHandler {
public:
    // A scene setting the sayer's own operations do not read.
    int type = 0;

    // For a mouse receiver: ENTER says the name, EXIT stops it; other events are ignored.
    void HandleMouseEvent(platform::SceneObject* target, ::KivUtils::Events::MouseEventType eventType);
    void mouseEnter(platform::PointerEventData* data);
    void mouseExit(platform::PointerEventData* data);

    const std::shared_ptr<Sound::AudibleSound>& playingSound() const { return _playingSound; }

    void onPointerEnter(platform::PointerEventData& e) override { mouseEnter(&e); }
    void onPointerExit(platform::PointerEventData& e) override { mouseExit(&e); }

protected:
    void start() override;
    void onDestroy() override;

private:
    std::shared_ptr<Sound::AudibleSound> _playingSound;
    std::weak_ptr<Sound::SoundManager> sManager;
};

} // namespace KivUtils::Interface
