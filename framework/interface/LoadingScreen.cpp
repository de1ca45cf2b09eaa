#include "interface/LoadingScreen.h"

#include "core/Engine.h"
#include "core/SceneManager.h"
#include "core/SceneObject.h"
#include "data/SettingsFactory.h"
#include "events/MouseEventProccessor.h"
#include "gfx/Camera.h"
#include "gfx/SpriteRenderer.h"
#include "interface/LoadingScreenTextConfig.h"
#include "interface/navigation/Navigator.h"
#include "interface/navigation/SceneInitMonitor.h"
#include "logging/KIVLogger.h"
#include "ui/EventSystem.h"
#include "ui/TextMesh.h"

#include <stdexcept>

namespace KivUtils::Interface {

using namespace platform;
using Common::Logging::KIVLogger;
using KivUtils::Events::MouseEventProccessor;
using Navigation::SceneInitMonitor;

namespace {
constexpr Color opaqueWhite{1, 1, 1, 1};
constexpr Color clearWhite{1, 1, 1, 0};

bool isOpaqueWhite(Color c) {
    const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

template <class R> Tween tweenRendererColor(R* r, Color to, float seconds) {
    // Unscaled: a game paused by its time scale can still leave through the loading screen.
    return tweenColor(
               r, [r] { return r->color(); }, [r](Color c) { r->color(c); }, to, seconds)
        .ease(Ease::Linear)
        .ignoreTimeScale();
}
} // namespace

void LoadingScreen::awake() {
    for (auto& c : characters)
        if (auto* r = c.get()) r->color(clearWhite);
    if (auto* r = bg.get()) r->color(clearWhite);
    if (auto* r = animRenderer()) r->color(clearWhite);
    dontDestroyOnLoad(sceneObject());
    followCamera();
    // The new scene's processor is held as soon as the scene is built, before any of its frames.
    _sceneLoadedToken = SceneManager::current().sceneLoaded.subscribe(this, [this](Scene&) {
        if (_holding) holdPointer();
    });
}

SpriteRenderer* LoadingScreen::animRenderer() const {
    SceneObject* o = animObject.get();
    return o ? o->getComponent<SpriteRenderer>() : nullptr;
}

void LoadingScreen::followCamera() {
    if (Camera* camera = Camera::main()) {
        Vec3 p = camera->transform().position();
        sceneObject().transform().position({p.x, p.y, 0});
        // The whole composition stays in view whatever the camera's size.
        const float k = camera->orthographicSize() / VIEW_HALF_HEIGHT;
        sceneObject().transform().localScale({k, k, 1});
    }
}

void LoadingScreen::update() {
    followCamera();
    if (_holding) holdPointer();
}

void LoadingScreen::holdPointer() {
    _holding = true;
    // The UI's own pointer handling is one switch for everything drawn on canvases.
    EventSystem::pointerInputEnabled(false);
    // The scene's processor: switched off once, the first time this screen sees it (a new
    // scene brings a fresh one). One the scene has switched off itself is left alone.
    MouseEventProccessor* processor = MouseEventProccessor::current();
    if (!processor || processor == _processor.get()) return;
    _processor = processor;
    _switchedOff = processor->captureEvents();
    if (_switchedOff) processor->captureEvents(false);
}

void LoadingScreen::releasePointer(bool captureOn) {
    if (!_holding) return;
    _holding = false;
    EventSystem::pointerInputEnabled(true);
    MouseEventProccessor* processor = MouseEventProccessor::current();
    if (!processor) return;
    // Where the scene keeps capture off by its own rules, only what this screen switched
    // off comes back.
    const bool ours = processor == _processor.get() && _switchedOff && !processor->captureEvents();
    if (captureOn || ours) processor->captureEvents(true);
}

void LoadingScreen::startFadeIn() {
    followCamera();
    holdPointer();
    SetColor(opaqueWhite);
}

void LoadingScreen::SetColor(Color color) {
    for (auto& t : _colorTweens)
        t.kill();
    _colorTweens.clear();
    for (auto& c : characters)
        if (auto* r = c.get()) _colorTweens.push_back(tweenRendererColor(r, color, duration));
    if (auto* text = _loadingText.get()) {
        Color to = text->color();
        to.a = color.a;
        _colorTweens.push_back(tweenRendererColor(text, to, duration));
    }
    if (auto* r = animRenderer()) _colorTweens.push_back(tweenRendererColor(r, color, duration));
    // The background's tween ends the fade; without a background a timer on this screen does.
    Tween last = bg ? tweenRendererColor(bg.get(), color, duration)
                    : tweenCustom(this, duration, [] { return [](float) {}; }).ignoreTimeScale();
    const bool fadingIn = isOpaqueWhite(color);
    last.onComplete([this, fadingIn] { fadingIn ? fadeInDone() : fadeOutDone(); });
    _colorTweens.push_back(last);
}

void LoadingScreen::fadeInDone() {
    _fadeDone.raise(*this, 1);
}

void LoadingScreen::fadeOutDone() {
    auto* settings = KivUtils::Data::SettingsFactory::Settings();
    const bool offline = settings && settings->OfflineVideoStorage();
    const bool inInterface =
        SceneManager::current().activeSceneName() == Navigation::Navigator::INTERFACE_SCENE;
    releasePointer(!inInterface && !offline);
    _fadeDone.raise(*this, 0);
    destroy(sceneObject());
}

void LoadingScreen::startFadeOut(std::shared_ptr<SceneLoad> op) {
    startRoutine(fadeOut(std::move(op)));
}

Routine LoadingScreen::fadeOut(std::shared_ptr<SceneLoad> op) {
    // A load the scene manager refused (no such scene) never finishes: there is nothing to wait for.
    while (true) {
        const bool done = !op || op->isDone();
        co_await EndOfFrame{};
        if (done) break;
    }
    if (SceneInitMonitor* monitor = SceneInitMonitor::Instance(); monitor && !monitor->IsInitDone()) {
        Routine wait = monitor->WaitForInitDone(0);
        co_await std::move(wait);
    }
    SetColor(clearWhite);
}

void LoadingScreen::ShowLoadingText() {
    LoadingScreenTextConfig config = LoadingScreenTextConfig::GetConfig();
    WorldRenderer* layerFrom = bg.get();
    if (!layerFrom) layerFrom = animRenderer();
    if (!layerFrom && !characters.empty()) layerFrom = characters.front().get();
    if (!layerFrom) throw std::logic_error("No sprite renderer to copy sorting layer from");

    auto& object = SceneObject::create("LoadingText", &sceneObject());
    auto& text = object.addComponent<TextMesh>();
    _loadingText = &text;
    text.sortingLayerName(layerFrom->sortingLayerName());
    text.sortingOrder(config.SortingOrder);
    text.drawOverUi(layerFrom->drawOverUi());
    text.alignment(config.GetAlignment());
    text.text(config.Text);
    text.fontSize(float(config.FontSize));
    // Transparent: the next fade brings it in with the rest.
    text.color({config.TextColor.r, config.TextColor.g, config.TextColor.b, 0});
    // Relative to the screen, which sits at the camera, so the text stays in view.
    object.transform().localPosition(config.Position);
    text.size({config.Width, config.Height});
}

void LoadingScreen::forceVisible(bool visible) {
    for (auto* r : sceneObject().getComponentsInChildren<SpriteRenderer>(true))
        r->color(visible ? opaqueWhite : clearWhite);
    if (auto* text = _loadingText.get()) text->color(visible ? opaqueWhite : clearWhite);
    if (visible)
        holdPointer();
    else
        releasePointer(false);
}

void LoadingScreen::coverAtOnce() {
    followCamera();
    forceVisible(true);
    fadeInDone();
}

void LoadingScreen::CleanupTweens() {
    KIVLogger::Log("Cleaning up tweens");
    for (auto& t : _colorTweens)
        t.kill();
    _colorTweens.clear();
    if (auto* r = bg.get()) killTweens(r);
    for (auto& c : characters)
        if (auto* r = c.get()) killTweens(r);
    if (auto* t = _loadingText.get()) killTweens(t);
    if (auto* o = animObject.get()) {
        killTweens(o);
        if (auto* r = animRenderer()) killTweens(r);
    }
}

void LoadingScreen::onDestroy() {
    SceneManager::current().sceneLoaded.unsubscribe(_sceneLoadedToken);
    CleanupTweens();
    // Taken away before its fade-out (a forced screen the next load replaces): give back
    // what this screen switched off.
    releasePointer(false);
}

} // namespace KivUtils::Interface
