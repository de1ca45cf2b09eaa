/*
 * Plays one clip through an audio source on a scene object and tells listeners when it ends.
 * create builds the object, then construct subscribes it to its layer, gets the event component
 * and calls Play, which makes the source when there is none. A routine run by that component waits
 * out the clip, takes the sound off the manager's playing list and raises SoundComplete. The layer
 * callback and the routine hold the sound weakly, so neither keeps a dropped sound alive.
 */
#include "sound/AudibleSound.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "media/AudioClip.h"
#include "media/AudioSource.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "sound/SoundManagerEventProccessor.h"

#include <algorithm>
#include <stdexcept>

namespace KivUtils::Sound {

using namespace platform;

// Returns an object even if construct fails; Play then warns and does nothing.
std::shared_ptr<AudibleSound> AudibleSound::create(std::shared_ptr<SoundClip> sound, const Ref<SceneObject>& target) {
    auto s = std::make_shared<AudibleSound>(Token{}, std::move(sound));
    s->construct(target);
    return s;
}

AudibleSound::AudibleSound(Token, std::shared_ptr<SoundClip> sound) : _sound(std::move(sound)) {}

AudibleSound::~AudibleSound() {
    if (auto layer = _subscribedLayer.lock()) layer->VolumeChangedEvent.unsubscribe(_layerSubscription);
}

void AudibleSound::construct(const Ref<SceneObject>& target) {
    _manager = SoundManager::instance();
    try {
        UpdateVolumeFromLayer(true);
        _targetObject = target;
        if (!target || target->isDestroying()) throw std::runtime_error("the target object does not exist");
        // Set as the last step, so it stays null after a failure above, which is what Play tests.
        proccessor = &target->getOrAddComponent<SoundManagerEventProccessor>();
    } catch (const std::exception&) {
        Console::logWarning("Sound contruction failed!");
        return;
    }
    Play();
}

bool AudibleSound::hasProcessor() const { return bool(proccessor); }
bool AudibleSound::hasSource() const { return bool(source); }

std::string AudibleSound::Name() const { return _sound ? _sound->Name() : std::string(); }
double AudibleSound::Length() const { return _sound ? _sound->Length() : 0.0; }

void AudibleSound::UpdateVolumeFromLayer(bool value) {
    _updateVolumeFromLayer = value;
    if (value) {
        // A second subscription would overwrite the token of the first, which could then no longer
        // be removed.
        if (_subscribedLayer.lock()) return;
        auto layer = _sound ? _sound->ParentLayer() : nullptr;
        if (!layer) return;
        std::weak_ptr<AudibleSound> weak = weak_from_this();
        _layerSubscription = layer->VolumeChangedEvent.subscribe([weak](float v) {
            if (auto self = weak.lock()) self->onLayerVolume(v);
        });
        _subscribedLayer = layer;
    } else {
        if (auto layer = _subscribedLayer.lock()) layer->VolumeChangedEvent.unsubscribe(_layerSubscription);
        _subscribedLayer.reset();
        _layerSubscription = 0;
    }
}

void AudibleSound::onLayerVolume(float newVolume) {
    if (!source) {
        // The source went (cleaned up or destroyed with its object): leave the layer and the
        // playing list.
        if (auto layer = _subscribedLayer.lock()) layer->VolumeChangedEvent.unsubscribe(_layerSubscription);
        _subscribedLayer.reset();
        if (auto m = _manager.lock()) m->removePlaying(this);
        return;
    }
    // A clip at 0.5 on a layer at 0.8 gives 0.4. Play uses the same product for a new source.
    source->volume(_sound->RelativeVolume() * newVolume);
}

void AudibleSound::Play() {
    if (!proccessor) {
        Console::logWarning("Dew to construcor failure sound cannot play!");
        return;
    }
    if (auto m = _manager.lock()) m->addPlaying(shared_from_this());
    // A source left by Pause or Stop is used again; a new one is made on the first Play or after
    // CleanUp.
    if (!source) {
        auto& src = _targetObject->addComponent<AudioSource>();
        src.clip(_sound->Clip());
        if (const auto& mixer = SoundManager::mixer()) src.outputAudioMixerGroup(mixer);
        auto layer = _sound->ParentLayer();
        src.volume(_sound->RelativeVolume() * (layer ? layer->Volume() : 1.0f));
        source = &src;
    }
    source->play();
    startCompletionRoutine();
}

void AudibleSound::startCompletionRoutine() {
    // Ends an earlier wait first, so a repeated Play does not leave two routines that each raise
    // SoundComplete.
    stopCompletionRoutine();
    if (proccessor) dispatcher = proccessor->startRoutine(completion(weak_from_this()));
}

void AudibleSound::stopCompletionRoutine() {
    if (dispatcher && proccessor) proccessor->stopRoutine(dispatcher);
    dispatcher = {};
}

// Static with a weak handle: the sound may be dropped by everyone while it waits.
Routine AudibleSound::completion(std::weak_ptr<AudibleSound> weak) {
    double remaining = 0;
    // self lives just for this statement, so the wait holds no owner. With Length 10 and Position
    // 4 the wait is 6 seconds.
    if (auto self = weak.lock()) remaining = self->Length() - self->Position();
    co_await WaitSeconds{std::max(0.0, remaining)};
    auto self = weak.lock();
    if (!self || self->loop()) co_return;
    // Cleared before the event, so a handler that calls Play or Stop does not stop the routine it
    // is running in. The local self keeps the sound alive until raise returns.
    self->dispatcher = {};
    if (auto m = self->_manager.lock()) m->removePlaying(self.get());
    self->SoundComplete.raise(*self);
}

void AudibleSound::Pause(bool removeFromPlaying) {
    if (!source) return;
    source->pause();
    if (removeFromPlaying)
        if (auto m = _manager.lock()) m->removePlaying(this);
    stopCompletionRoutine();
}

void AudibleSound::Stop() {
    stopCompletionRoutine();
    if (auto m = _manager.lock()) m->removePlaying(this);
    if (source) source->stop();
}

void AudibleSound::CleanUp() {
    if (auto* s = source.get()) platform::destroy(*s);
    // The playing list and layer subscription stay as they are; a subscribed sound leaves both at
    // the next volume change, in onLayerVolume.
    source.reset();
}

bool AudibleSound::loop() const { return source ? source->loop() : false; }

void AudibleSound::loop(bool value) {
    if (!source) {
        Console::logError("Cannot set loop, source does not yet exist. (Call play first)");
        return;
    }
    source->loop(value);
}

bool AudibleSound::isPlaying() const { return source && source->isPlaying(); }

float AudibleSound::ActualVolume() const { return source ? source->volume() : 0.0f; }

void AudibleSound::ActualVolume(float value) {
    if (source) source->volume(value);
}

double AudibleSound::Position() const { return source ? source->time() : 0.0; }

void AudibleSound::Position(double seconds) {
    if (!source) return;
    // Seeking to 12 in a clip of length 10 gives 10.
    source->time(std::min(seconds, Length()));
    // The wait was computed from the old position, so it starts anew. A paused sound has none and
    // gets one from Play.
    if (dispatcher) startCompletionRoutine();
}

} // namespace KivUtils::Sound
