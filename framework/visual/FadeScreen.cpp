/*
 * Fades a black sprite, stretched over the view, in and out by tweening its colour. Each fade
 * first asks refused(), sets its starting colour, enters IN_TRANSITION and leaves the final state
 * to the tween's completion handler; FadeEvent reports the changes. KillFade settles the overlay
 * in a chosen state, after which the instance accepts no further fades.
 */
#include "visual/FadeScreen.h"

#include "core/SceneObject.h"
#include "gfx/Sprite.h"
#include "gfx/SpriteRenderer.h"
#include "gfx/Texture.h"
#include "logging/KIVLogger.h"

#include <stdexcept>

namespace KivUtils::Visual::FadeScreen {

using namespace platform;
using Common::Logging::KIVLogger;

namespace {
constexpr Color opaqueBlack{0, 0, 0, 1};
}

FadeScreen& FadeScreen::CreateFadeScreen(FadeState initialState, const std::string& layerName) {
    auto& object = SceneObject::create("FadeScreen");
    auto& fade = object.addComponent<FadeScreen>();
    fade._layerName = layerName;
    // The state and the layer name must be set before Init, which reads both.
    fade.currentState = initialState;
    fade.Init();
    return fade;
}

void FadeScreen::Init() {
    auto& renderer = sceneObject().addComponent<SpriteRenderer>();
    renderer.sprite(Sprite::create(Texture::solid(opaqueBlack), Vec2{0.5f, 0.5f}));
    renderer.sortingLayerName(_layerName);
    _renderer = &renderer;
    // One pixel at 100 per unit, scaled far past the edges of any view.
    sceneObject().transform().localScale({3552, 2000, 1});
    setColor(currentState == FadeState::INVISIBLE ? transparent : opaqueBlack);
    sceneObject().setActive(false);
}

bool FadeScreen::refused() {
    if (_killed) {
        KIVLogger::LogWarning(
            "Fade screen instance cannot be re-used after kill! Method call will be ignored!");
        return true;
    }
    // Only a running fade blocks a new one: FadeIn on an already visible screen starts again from
    // transparent.
    if (currentState == FadeState::IN_TRANSITION) {
        KIVLogger::LogWarning("Cannot start new fade operation because one is already in progress!");
        return true;
    }
    return false;
}

void FadeScreen::setColor(Color color) {
    if (auto* r = _renderer.get()) r->color(color);
}

void FadeScreen::changeState(FadeState state) {
    // Stored before the event, so a handler that reads currentState sees the new value.
    currentState = state;
    FadeEvent.raise(*this, state);
}

void FadeScreen::FadeIn(float speed) {
    if (refused()) return;
    // The colour is set before the object is shown, so the overlay does not appear in its previous
    // colour.
    setColor(transparent);
    sceneObject().setActive(true);
    // Entered before the tween exists, so a handler of this event that tries to start another fade
    // is refused.
    changeState(FadeState::IN_TRANSITION);
    SpriteRenderer* r = _renderer.get();
    _tween = tweenColor(
                 r, [r] { return r->color(); }, [r](Color c) { r->color(c); }, opaqueBlack, speed)
                 .ease(Ease::Linear)
                 .onComplete([this] { changeState(FadeState::VISIBLE); });
}

void FadeScreen::FadeOut(float speed) {
    if (refused()) return;
    setColor(opaqueBlack);
    sceneObject().setActive(true);
    changeState(FadeState::IN_TRANSITION);
    SpriteRenderer* r = _renderer.get();
    _tween = tweenColor(
                 r, [r] { return r->color(); }, [r](Color c) { r->color(c); }, transparent, speed)
                 .ease(Ease::Linear)
                 .onComplete([this] {
                     currentState = FadeState::INVISIBLE;
                     // Hidden before the event is raised: a handler may start a FadeIn at once,
                     // and switching the object off afterwards would hide that new fade.
                     sceneObject().setActive(false);
                     FadeEvent.raise(*this, FadeState::INVISIBLE);
                 });
}

void FadeScreen::FadeInOut(float speed, float delay) {
    if (refused()) return;
    setColor(transparent);
    sceneObject().setActive(true);
    startRoutine(fadeInOut(speed, delay));
}

Routine FadeScreen::fadeInOut(float speed, float delay) {
    if (!_killed) FadeIn(speed);
    // The fade's speed counts as seconds here: a speed of 0.5 and a delay of 2 wait 2.5 seconds,
    // leaving about 2 at full black.
    co_await WaitSeconds{double(delay) + double(speed)};
    // Lets the fade-in's completion handler run first; while the state is still IN_TRANSITION,
    // FadeOut would be refused.
    co_await EndOfFrame{};
    if (!_killed) FadeOut(speed);
}

void FadeScreen::KillFade(FadeState stateAfterKill, bool triggerEvent) {
    // Checked before anything is touched, so a wrong argument leaves a running fade as it was.
    if (stateAfterKill == FadeState::IN_TRANSITION) throw std::invalid_argument("Invalid state for kill!");
    // The running fade finishes first, so its own state change is not lost.
    _tween.kill(true);
    // Ends a pending fadeInOut, which would otherwise wake up later.
    stopAllRoutines();
    setColor(stateAfterKill == FadeState::VISIBLE ? opaqueBlack : transparent);
    // What is seen matches the state: a visible overlay is shown, a hidden one is put away.
    sceneObject().setActive(stateAfterKill == FadeState::VISIBLE);
    currentState = stateAfterKill;
    _killed = true;
    // triggerEvent silences only this event; a fade finished by the kill above still reports its
    // own.
    if (triggerEvent) FadeEvent.raise(*this, stateAfterKill);
}

} // namespace KivUtils::Visual::FadeScreen
