#include "interface/NameSayer.h"

#include "core/SceneObject.h"
#include "data/ISettings.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventProccessor.h"
#include "events/MouseEventSystem.h"
#include "physics/Collider2D.h"
#include "sound/SoundManager.h"

#include <algorithm>
#include <exception>

namespace KivUtils::Interface {

using namespace platform;
using Sound::SoundManager;

void NameSayer::start() {
    auto& manager = SoundManager::getInstance();
    sManager = SoundManager::instance();
    if (auto* settings = Data::SettingsFactory::Settings())
        if (auto voice = manager.getLayerByName(SoundManager::VOICE))
            voice->Volume(std::clamp(settings->voiceVolume(), 0.0f, 1.0f));
    // A clickable sprite: through its receiver, which hears of the pointer's comings and goings
    // only when the processor follows its moves (the UI calls the pointer handlers itself).
    auto* receiver = getComponent<Events::MouseEventSystem>();
    if (!receiver && getComponent<Collider2D>())
        receiver = &sceneObject().addComponent<Events::MouseEventSystem>();
    if (receiver) {
        Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
        receiver->MouseEvent.subscribe(this, &NameSayer::HandleMouseEvent);
    }
}

void NameSayer::onDestroy() {
    if (auto* receiver = getComponent<Events::MouseEventSystem>())
        receiver->MouseEvent.unsubscribe(this, &NameSayer::HandleMouseEvent);
}

void NameSayer::HandleMouseEvent(SceneObject*, ::KivUtils::Events::MouseEventType eventType) {
    if (eventType == Events::MouseEventType::ENTER)
        mouseEnter(nullptr);
    else if (eventType == Events::MouseEventType::EXIT && _playingSound)
        mouseExit(nullptr);
}

void NameSayer::mouseEnter(PointerEventData*) {
    try {
        // The manager of this scene; one rebuilt since holds none of the clips registered before.
        auto manager = sManager.lock();
        if (!manager || manager != SoundManager::instance()) {
            SoundManager::getInstance();
            manager = SoundManager::instance();
            sManager = manager;
        }
        auto voice = manager->getLayerByName(SoundManager::VOICE);
        auto clip = voice ? voice->getSoundByName(sceneObject().name()) : nullptr;
        if (_playingSound) _playingSound->Stop();
        _playingSound = manager->Play(clip, manager->DefaultObject(), false);
    } catch (const std::exception&) {
        // Saying a name is a nicety: nothing of it may disturb the screen.
        _playingSound.reset();
    }
}

void NameSayer::mouseExit(PointerEventData*) {
    if (!_playingSound) return;
    _playingSound->Stop();
    _playingSound.reset();
}

} // namespace KivUtils::Interface
