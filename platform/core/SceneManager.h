#pragma once
// Scenes by name: builder functions registered from the application, loaded at once
// or in the background, swapped at a frame boundary.

#include "core/Event.h"
#include "core/Scene.h"
#include "core/WorkerThread.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a scene declares so that a background load can decode it before the swap.
struct SceneAssets {
    std::vector<std::string> pictures; // resource paths
    std::vector<std::string> sounds;
};

using SceneBuilder = std::function<void(Scene&)>;
// Lists a scene's assets when it is first loaded in the background (reading its layouts
// then, not when every scene is registered at start-up).
using SceneAssetList = std::function<SceneAssets()>;

// Decodes declared assets on a worker thread; the modules that own pictures and sounds
// plug one in. `commit` runs on the main thread right before the new scene is built.
class ScenePreloader {
public:
    virtual ~ScenePreloader() = default;
    virtual void preload(const SceneAssets& assets, std::atomic<float>& progress) = 0;
    virtual void commit() {}
    // Runs on the main thread once the new scene is built: what only the old scene used can go.
    virtual void sceneBuilt() {}
};

// A background load in flight. `isDone` turns true once the new scene is active.
class SceneLoad {
public:
    const std::string& sceneName() const { return _name; }
    bool isDone() const { return _done; }
    // 0..0.9 while decoding; exactly 0.9 once decoded (waiting for activation); 1 when done.
    float progress() const;
    // While false, a load that has finished decoding waits before swapping in.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string _name;
    std::atomic<float> _progress{0};
    std::atomic<bool> _decoded{false};
    bool _done = false;
    std::future<void> _work; // the decoding, on the scene manager's worker
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(const std::string& name, SceneBuilder builder, SceneAssets assets = {});
    void registerScene(const std::string& name, SceneBuilder builder, SceneAssetList assets);
    bool isRegistered(const std::string& name) const;
    std::vector<std::string> registeredScenes() const;
    void addPreloader(ScenePreloader* preloader);
    void removePreloader(ScenePreloader* preloader);

    // Replaces the active scene: at once outside a frame, else at this frame's boundary.
    // An unregistered name is refused with an error naming it; the current scene stays.
    bool loadScene(const std::string& name);
    // Decodes the scene's assets on the worker thread; swaps at a frame boundary once done.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    // Starts decoding a scene's assets ahead of its load (the scene a movie returns to, while
    // the movie plays); the next loadSceneAsync of that scene takes the work over, finished or
    // under way. One scene at a time: a second call replaces the first (what it decoded is let
    // go after the next scene change); a name that is not registered is ignored.
    void prepareScene(const std::string& name);
    // The scene being prepared and not asked for yet; empty when none.
    std::string preparedScene() const { return _prepared ? _prepared->sceneName() : std::string{}; }
    // With it on, the first frame boundary that may swap a background load in waits for its
    // decoding, so the frame a scene arrives on does not depend on the machine's speed (runs at
    // a fixed step: replays and their pictures). Off by default: a real-time run keeps drawing.
    void awaitDecoding(bool value) { _awaitDecoding = value; }

    Scene& activeScene() { return *_active; }
    const std::string& activeSceneName() const { return _active->name(); }
    Scene& persistentScene() { return *_persistent; }
    bool isLoading() const { return !_pendingName.empty() || !_loads.empty(); }

    // Keeps a root object (moved to the root if it has a parent) across scene loads.
    void dontDestroyOnLoad(SceneObject& object);

    // Engine-wide state that a scene changes (sorting layers it adds, the UI pointer switch,
    // gravity) goes back when that scene goes: the code making the change registers how to
    // put it back, once per `key` and scene (later registrations of a key are ignored, so the
    // first can hold the value from before the scene touched it). The restores run newest
    // first, after the scene's objects are destroyed and before the next scene is built.
    // Changes made while no named scene is loaded are not scoped.
    void restoreWhenSceneGoes(const std::string& key, std::function<void()> restore);

    Event<Scene&> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    // Engine side: swaps in finished loads; `inFrame` tells loadScene to defer.
    void frameBoundary();
    void inFrame(bool value) { _inFrame = value; }
    std::vector<Scene*> loadedScenes();

    static SceneManager& current();

private:
    struct Entry {
        SceneBuilder builder;
        SceneAssetList listAssets;
        std::optional<SceneAssets> assets; // listed on the first background load
    };
    // By value: the name may live in the scene being unloaded (a button's scene name).
    void swapTo(std::string name);
    std::shared_ptr<SceneLoad> startDecoding(Entry& entry, const std::string& name);
    void unloadActive();

    std::map<std::string, Entry> _registry;
    std::vector<ScenePreloader*> _preloaders;
    bool _awaitDecoding = false;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::string _pendingName;
    std::vector<std::shared_ptr<SceneLoad>> _loads;
    std::shared_ptr<SceneLoad> _prepared; // decoding ahead, not asked for yet
    std::vector<std::pair<std::string, std::function<void()>>> _restores; // the active scene's
    std::vector<Ref<SceneObject>> _survivorsHeld; // kept across loads while their scene was being built
    bool _inFrame = false;
    bool _swapping = false;
    bool _restoring = false;
    // Decodes the background loads' assets, one load after another. Last, so that it ends
    // before anything its jobs use.
    WorkerThread _worker;
};

// The same, for the running engine's scene manager; nothing without an engine.
void restoreWhenSceneGoes(const std::string& key, std::function<void()> restore);

} // namespace platform
