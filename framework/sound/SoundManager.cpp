/*
 * Builds one shared manager on demand, keeps its layers and turns a registered clip and a scene
 * object into a playing sound. Play checks that the clip's layer belongs to the current manager,
 * then restarts an idle pooled sound if asked to, or creates one. The pool holds sounds until
 * CleanUp drops the idle ones, while a second list, filled through addPlaying and removePlaying,
 * answers the queries and StopAll. The mixer and the creation event sit in a slot of their own, so
 * reset leaves them alone.
 */
#include "sound/SoundManager.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "media/AudioClip.h"
#include "sound/SoundManagerEventProccessor.h"

#include <algorithm>
#include <stdexcept>

namespace KivUtils::Sound {

using namespace platform;

namespace {
// Kept apart from SoundStatics so that reset can drop the manager alone.
struct ManagerSlot {
    std::shared_ptr<SoundManager> instance;
};
// Outlive the manager: the mixer and the creation event stay across rebuilds.
struct SoundStatics {
    AudioMixerHandle mixer;
    Event<SoundManager&> created;
};
ManagerSlot& managerSlot() { return Common::staticSlot<ManagerSlot>(); }
SoundStatics& statics() { return Common::staticSlot<SoundStatics>(); }
} // namespace

SoundManager::SoundManager(Token) {
    addLayer(BACKGROUND);
    addLayer(VOICE);
    // SFX becomes the layer for clips added without one. The three names must differ, since
    // addLayer throws on a repeat.
    _defaultLayer = addLayer(SFX);
}

SoundManager& SoundManager::getInstance() {
    auto& slot = managerSlot();
    bool built = false;
    if (!slot.instance) {
        slot.instance = std::make_shared<SoundManager>(Token{});
        built = true;
    }
    // Held here: a handler below may reset the slot.
    auto manager = slot.instance;
    // Runs on every call, not just after a build, because the default object can be destroyed
    // while the manager stays.
    manager->ensureDefaultObject();
    // Raised once the slot is filled and the default object exists, so a handler that calls
    // getInstance gets this manager instead of starting another build.
    if (built) statics().created.raise(*manager);
    return *manager;
}

std::shared_ptr<SoundManager> SoundManager::instance() { return managerSlot().instance; }

// Drops only the slot's reference: a shared_ptr from instance() still keeps the old manager alive,
// a reference from getInstance does not.
void SoundManager::reset() { managerSlot().instance.reset(); }

void SoundManager::setMixer(AudioMixerHandle mixer) { statics().mixer = std::move(mixer); }

const AudioMixerHandle& SoundManager::mixer() { return statics().mixer; }

Event<SoundManager&>& SoundManager::OnSoundManagerCreated() { return statics().created; }

void SoundManager::ensureDefaultObject() {
    // An object on its way out still gives a non-null reference, so it has to be tested for and
    // replaced as well.
    if (defaultObject && !defaultObject->isDestroying()) return;
    defaultObject = &SceneObject::create(DEFAULT_OBJECT_NAME);
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(std::string name) {
    return addLayer(std::make_shared<SoundLayer>(std::move(name)));
}

std::shared_ptr<SoundLayer> SoundManager::addLayer(std::shared_ptr<SoundLayer> layer) {
    if (!layer) throw std::invalid_argument("Cannot add a missing layer.");
    // Names serve as lookup keys: getLayerByName returns the first match, so a second layer of the
    // same name could not be reached by name.
    if (getLayerByName(layer->Name()))
        throw std::invalid_argument("Layer names should be unique, layer with name " + layer->Name() +
                                    " already exists.");
    layers.push_back(layer);
    return layer;
}

std::shared_ptr<SoundLayer> SoundManager::getLayerByName(std::string_view name) const {
    for (auto& l : layers)
        if (l->Name() == name) return l;
    return nullptr;
}

// Compares addresses, not names: a "VOICE" layer left from a former manager is not the current
// "VOICE" layer.
bool SoundManager::holdsLayer(const SoundLayer* layer) const {
    return std::any_of(layers.begin(), layers.end(), [layer](const auto& l) { return l.get() == layer; });
}

std::shared_ptr<SoundClip> SoundManager::addSound(AudioClipHandle clip) { return addSound(std::move(clip), _defaultLayer); }

// A null layer means the default one here, whereas the overload taking a name throws when the name
// is unknown.
std::shared_ptr<SoundClip> SoundManager::addSound(AudioClipHandle clip, const std::shared_ptr<SoundLayer>& layer) {
    auto sound = std::make_shared<SoundClip>(std::move(clip));
    (layer ? layer : _defaultLayer)->addSound(sound);
    return sound;
}

std::shared_ptr<SoundClip> SoundManager::addSound(AudioClipHandle clip, std::string_view layerName) {
    auto layer = getLayerByName(layerName);
    if (!layer) throw std::invalid_argument("No sound layer named " + std::string(layerName) + ".");
    return addSound(std::move(clip), layer);
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(const std::vector<AudioClipHandle>& clips) {
    return addSounds(clips, _defaultLayer);
}

// The result lines up with the input: out[i] is the registration of clips[i], and a null handle
// still gets its entry.
std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(const std::vector<AudioClipHandle>& clips,
                                                                const std::shared_ptr<SoundLayer>& layer) {
    std::vector<std::shared_ptr<SoundClip>> out;
    out.reserve(clips.size());
    for (auto& c : clips) out.push_back(addSound(c, layer));
    return out;
}

std::vector<std::shared_ptr<SoundClip>> SoundManager::addSounds(const std::vector<AudioClipHandle>& clips,
                                                                std::string_view layerName) {
    // Looked up once before the loop, so an unknown name throws before any clip has been
    // registered.
    auto layer = getLayerByName(layerName);
    if (!layer) throw std::invalid_argument("No sound layer named " + std::string(layerName) + ".");
    return addSounds(clips, layer);
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound) {
    return Play(sound, defaultObject, false);
}

std::shared_ptr<AudibleSound> SoundManager::Play(const std::shared_ptr<SoundClip>& sound, const Ref<SceneObject>& playOn,
                                                 bool tryToReUse) {
    if (!sound || !playOn || playOn->isDestroying()) {
        Console::logWarning("Invalid parameters:" + (sound ? sound->ToString() : std::string()) + "," +
                            (playOn ? playOn->name() : std::string()));
        return nullptr;
    }
    // The threshold starts a clean-up but is no hard cap: with 200 pooled sounds all playing,
    // nothing is dropped and the new one makes 201.
    if (static_cast<std::int64_t>(persistentAudibleList.size()) >= MaxAudioSourceThershold) CleanUp();

    auto layer = sound->ParentLayer();
    // A clip that was never on a layer gets this warning; one whose layer vanished with its
    // manager falls through to the next.
    if (!layer && !sound->lostLayer()) {
        Console::logWarning("Cannot play " + sound->Name() + " because it's not on a layer!");
        return nullptr;
    }
    // A layer can outlive its manager when someone else holds it, so being alive is not enough:
    // the current manager must hold it too.
    if (!layer || !layer->isActive()) {
        Console::logWarning("Cannot play " + sound->Name() +
                            " because its layer is not managed by SoundManager, returning null.");
        return nullptr;
    }

    std::shared_ptr<AudibleSound> reused;
    // The loop does not stop at a match, so among several idle sounds of this clip the one pooled
    // last is used.
    if (tryToReUse)
        for (auto& s : persistentAudibleList)
            if (s->Sound() == sound && !s->isPlaying()) reused = s;
    if (reused) {
        // Plays again on the object it was made on, whatever playOn names.
        reused->Play();
        return reused;
    }
    auto created = AudibleSound::create(sound, playOn);
    // The pool shares ownership, so the sound lives on when the caller ignores the returned
    // pointer.
    persistentAudibleList.push_back(created);
    return created;
}

// The parameters are taken by value because the routine outlives the call: its frame must own them
// across the wait.
Routine SoundManager::PlayWithDelay(std::shared_ptr<SoundClip> sound, Ref<SceneObject> playOn, double delayInSeconds) {
    co_await WaitSeconds{delayInSeconds};
    // Fetched after the wait, since the manager may have been rebuilt meanwhile; a clip registered
    // with the former one is then refused by Play.
    SoundManager::getInstance().Play(sound, playOn, false);
}

Routine SoundManager::PlayWithDelay(std::shared_ptr<SoundClip> sound, double delayInSeconds) {
    co_await WaitSeconds{delayInSeconds};
    auto& manager = SoundManager::getInstance();
    // The default object is also read only now, as it may have been replaced during the wait.
    manager.Play(sound, manager.DefaultObject(), false);
}

std::shared_ptr<SoundPlaylist> SoundManager::createPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds) {
    return createPlaylist(std::move(sounds), nullptr);
}

std::shared_ptr<SoundPlaylist> SoundManager::createPlaylist(std::vector<std::shared_ptr<SoundClip>> sounds,
                                                            SceneObject* playOn) {
    if (!playOn) {
        // A manager reached through instance() has not had its default object renewed, and the
        // pointer is dereferenced below.
        ensureDefaultObject();
        playOn = defaultObject.get();
    }
    return std::make_shared<SoundPlaylist>(std::move(sounds), *playOn);
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundByName(std::string_view name) const {
    std::vector<std::shared_ptr<AudibleSound>> out;
    // Searches the playing list only; idle sounds in the pool are not found.
    for (auto& s : currentlyPlayingSounds)
        if (s->Name() == name) out.push_back(s);
    return out;
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(
    const std::shared_ptr<SoundLayer>& layer) const {
    if (!layer) return {};
    // From here only the name counts, so a different layer object with the same name finds the
    // same sounds.
    return getAudibleSoundsByLayer(layer->Name());
}

std::vector<std::shared_ptr<AudibleSound>> SoundManager::getAudibleSoundsByLayer(std::string_view layerName) const {
    std::vector<std::shared_ptr<AudibleSound>> out;
    for (auto& s : currentlyPlayingSounds) {
        // A sound whose clip is missing, or whose clip has no living layer, matches no name.
        auto layer = s->Sound() ? s->Sound()->ParentLayer() : nullptr;
        if (layer && layer->Name() == layerName) out.push_back(s);
    }
    return out;
}

void SoundManager::StopAll() {
    // Works on a copy, because a stopping sound may take itself off the list through removePlaying
    // while the loop runs.
    auto snapshot = currentlyPlayingSounds;
    for (auto& s : snapshot) s->Stop();
}

bool SoundManager::IsPlaying(const std::shared_ptr<SoundClip>& soundClip) const {
    auto snapshot = currentlyPlayingSounds;
    // Being listed is not enough: the sound must also report that it is playing at this moment.
    return std::any_of(snapshot.begin(), snapshot.end(),
                       [&](const auto& s) { return s->Sound() == soundClip && s->isPlaying(); });
}

void SoundManager::CleanUp() {
    // The copy allows erasing from the pool inside the loop and keeps each sound alive until its
    // own clean-up is done.
    auto snapshot = persistentAudibleList;
    for (auto& s : snapshot) {
        if (s->isPlaying()) continue;
        s->CleanUp();
        std::erase(persistentAudibleList, s);
    }
}

// Adding a processor ties the target to the manager: when that component is destroyed, the manager
// is reset.
SoundManagerEventProccessor& SoundManager::getProcessor(SceneObject& target) {
    return target.getOrAddComponent<SoundManagerEventProccessor>();
}

void SoundManager::addPlaying(const std::shared_ptr<AudibleSound>& sound) {
    // Adding a listed sound again changes nothing, so queries and StopAll meet it once.
    if (std::find(currentlyPlayingSounds.begin(), currentlyPlayingSounds.end(), sound) == currentlyPlayingSounds.end())
        currentlyPlayingSounds.push_back(sound);
}

// Matches by address, so a sound needs no shared_ptr to itself to leave the list; an unlisted one
// is ignored.
void SoundManager::removePlaying(const AudibleSound* sound) {
    std::erase_if(currentlyPlayingSounds, [sound](const auto& s) { return s.get() == sound; });
}

} // namespace KivUtils::Sound
