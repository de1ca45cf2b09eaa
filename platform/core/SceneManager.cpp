/*
 * Loads scenes by running registered builders, with their assets decoded beforehand on a worker
 * thread when asked. Both kinds of load end in swapTo: loadScene calls it directly or leaves a
 * name for frameBoundary, which also brings in background loads. A swap commits the preloaders,
 * destroys the old scene, runs its restores, builds and wakes the new one, and only then raises
 * sceneLoaded. The decoding job works on its own copies and writes just the two atomics of its
 * load; everything else belongs to the main thread.
 */
#include "core/SceneManager.h"

#include "core/Engine.h"
#include "core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {

// A preloader's 0.5 reads as 0.45, and its 1 as the float just below 0.9 until `_decoded` is set.
float SceneLoad::progress() const {
    if (_done) return 1.0f;
    if (_decoded) return 0.9f;
    // A preloader reporting 1 before the worker is through must not read as decoded.
    return std::min(std::clamp(_progress.load(), 0.0f, 1.0f) * 0.9f, std::nextafter(0.9f, 0.0f));
}

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("")), _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    // Jobs call preloaders through raw pointers, so they end first. The scenes are then cleared
    // while all members still exist, as destroy hooks may call back into this manager.
    _worker.drain();
    _active->clear();
    _persistent->clear();
}

SceneManager& SceneManager::current() { return Engine::current().scenes(); }

void SceneManager::registerScene(const std::string& name, SceneBuilder builder, SceneAssets assets) {
    _registry[name] = Entry{std::move(builder), {}, std::move(assets)};
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder, SceneAssetList assets) {
    // The empty optional marks the list as not asked for yet; startDecoding fills it once per
    // registration.
    _registry[name] = Entry{std::move(builder), std::move(assets), std::nullopt};
}

bool SceneManager::isRegistered(const std::string& name) const { return _registry.count(name) > 0; }

std::vector<std::string> SceneManager::registeredScenes() const {
    std::vector<std::string> names;
    for (auto& [n, e] : _registry) names.push_back(n);
    return names;
}

// The pointer is not owned: a preloader has to be removed before it is destroyed.
void SceneManager::addPreloader(ScenePreloader* p) { _preloaders.push_back(p); }
void SceneManager::removePreloader(ScenePreloader* p) {
    // Background loads in flight may still be calling it: let them finish first.
    _worker.drain();
    std::erase(_preloaders, p);
}

namespace {
void refuse(const std::string& name) {
    Console::logError("Scene '" + name + "' couldn't be loaded because it is not registered.");
}
} // namespace

bool SceneManager::loadScene(const std::string& name) {
    if (!isRegistered(name)) {
        refuse(name);
        return false;
    }
    // A swap begun from a hook would tear down the scene being swapped, so the name waits for a
    // frame boundary. A later call overwrites it: the last name wins.
    if (_inFrame || _swapping) {
        _pendingName = name;
        return true;
    }
    swapTo(name);
    return true;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto it = _registry.find(name);
    if (it == _registry.end()) {
        refuse(name);
        return nullptr;
    }
    std::shared_ptr<SceneLoad> load;
    // The move empties `_prepared`, so one preparation serves one load. A prepared scene of
    // another name is left alone.
    if (_prepared && _prepared->_name == name) load = std::move(_prepared);
    else load = startDecoding(it->second, name);
    _loads.push_back(load);
    return load;
}

void SceneManager::prepareScene(const std::string& name) {
    auto it = _registry.find(name);
    if (it == _registry.end() || (_prepared && _prepared->_name == name)) return;
    _prepared = startDecoding(it->second, name);
}

std::shared_ptr<SceneLoad> SceneManager::startDecoding(Entry& entry, const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->_name = name;
    if (!entry.assets) entry.assets = entry.listAssets ? entry.listAssets() : SceneAssets{};
    const SceneAssets& assets = *entry.assets;
    // With nothing to decode the load is ready at once and `_work` stays invalid, which
    // frameBoundary checks before waiting.
    if (_preloaders.empty() || (assets.pictures.empty() && assets.sounds.empty())) {
        load->_progress = 1;
        load->_decoded = true;
    } else {
        // The job holds the load: a prepared load replaced meanwhile still finishes its decoding.
        load->_work = _worker.run([load, preloaders = _preloaders, assets] {
            for (auto* p : preloaders) {
                // Caught for each preloader separately: one that fails this way is logged, the
                // others still run and the load still completes.
                try {
                    p->preload(assets, load->_progress);
                } catch (const std::exception& e) {
                    Console::logError(std::string("Preloading scene assets failed: ") + e.what());
                }
            }
            load->_progress = 1;
            load->_decoded = true;
        });
    }
    return load;
}

void SceneManager::frameBoundary() {
    if (!_pendingName.empty()) {
        // Emptied before the swap, because a hook run by it may call loadScene and leave a new
        // name for the next boundary.
        std::string name = std::move(_pendingName);
        _pendingName.clear();
        swapTo(name);
    }
    for (auto it = _loads.begin(); it != _loads.end(); ++it) {
        auto load = *it;
        // A load that is not ready is passed over and does not hold back those behind it.
        if (!load->allowSceneActivation || (!load->_decoded && !_awaitDecoding)) continue;
        if (load->_work.valid()) load->_work.wait(); // sets _decoded
        // Erased before the swap, whose hooks may append to `_loads` and invalidate the iterator;
        // the local `load` keeps the object alive.
        _loads.erase(it);
        swapTo(load->_name);
        // Set after the swap, so sceneLoaded handlers still see this load at 0.9 and not done.
        load->_done = true;
        break; // one swap per frame boundary
    }
}

void SceneManager::swapTo(std::string name) {
    auto it = _registry.find(name);
    if (it == _registry.end()) {
        refuse(name);
        return;
    }
    _swapping = true;
    for (auto* p : _preloaders) p->commit();
    unloadActive();
    _active = std::make_unique<Scene>(name);
    // The scene is the builder's inactive holder: everything is wired before anything wakes.
    _active->_building = true;
    try {
        it->second.builder(*_active);
    } catch (...) {
        // A failed builder does not undo the swap: whatever it had created stays in the scene and
        // wakes below.
        Console::logException(std::current_exception());
    }
    _active->finishBuilding();
    // Objects the builder moved to the persistent scene wake after the new scene's own roots; the
    // handles skip those destroyed meanwhile.
    auto survivors = std::move(_survivorsHeld);
    _survivorsHeld.clear();
    for (auto& s : survivors)
        if (s) _persistent->wakeRoot(*s);
    // Lowered before the notifications, so a sceneLoaded handler that calls loadScene outside a
    // frame swaps at once.
    _swapping = false;
    for (auto* p : _preloaders) p->sceneBuilt();
    sceneLoaded.raise(*_active);
}

void SceneManager::unloadActive() {
    std::string oldName = _active->name();
    _active->clear();
    // Destroy hooks may still change scoped state: the restores come after them.
    auto restores = std::move(_restores);
    _restores.clear();
    _restoring = true; // what a restore changes is not the next scene's to undo
    for (auto r = restores.rbegin(); r != restores.rend(); ++r) {
        // One restore that throws is logged and must not keep the remaining ones from running.
        try {
            r->second();
        } catch (...) {
            Console::logException(std::current_exception());
        }
    }
    _restoring = false;
    if (!oldName.empty()) sceneUnloaded.raise(oldName);
}

void SceneManager::restoreWhenSceneGoes(const std::string& key, std::function<void()> restore) {
    // swapTo replaces `_active` before it calls the builder, so changes made by a builder are
    // already counted to the new scene.
    if (_restoring || _active->name().empty() || !restore) return;
    for (auto& r : _restores)
        if (r.first == key) return;
    _restores.emplace_back(key, std::move(restore));
}

void restoreWhenSceneGoes(const std::string& key, std::function<void()> restore) {
    if (auto* engine = Engine::currentOrNull()) engine->scenes().restoreWhenSceneGoes(key, std::move(restore));
}

// The topmost ancestor moves with its whole tree; `object` is not detached from its parent. Active
// objects stay active and no hooks run.
void SceneManager::dontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == _persistent.get()) return;
    // Read before the move, since addRoot changes the scene the root points to.
    const bool held = root->scene()->building();
    auto owned = root->scene()->takeRoot(*root);
    if (!owned) return;
    _persistent->addRoot(std::move(owned));
    // Out of a scene still being built: it wakes with that scene, not in the middle of its builder.
    if (held) _survivorsHeld.emplace_back(*root);
}

// The active scene comes first, so SceneObject::find prefers its objects to persistent ones of the
// same name.
std::vector<Scene*> SceneManager::loadedScenes() { return {_active.get(), _persistent.get()}; }

} // namespace platform
