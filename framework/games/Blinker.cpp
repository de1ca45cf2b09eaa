/*
 * A routine swaps the sprite's two colours while blink is on, and update() clears the sprite when
 * it is off and hiding is wanted.
 */
#include "games/Blinker.h"

namespace KivUtils::MathUtil {

namespace {
bool sameColor(platform::Color a, platform::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Squared distance over the four channels, so tiny rounding differences still match; alpha 1
    // against 0.8 gives 0.04 and differs.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
} // namespace

void Blinker::takeRenderer() {
    if (!blinkerRenderer) blinkerRenderer = getComponent<platform::SpriteRenderer>();
}

void Blinker::awake() {
    takeRenderer();
}

void Blinker::onEnable() {
    takeRenderer();
    if (!needsReactivation) return;
    needsReactivation = false;
    // The old routine is stopped first, as two running at once would both toggle the colour.
    if (_routine) stopRoutine(_routine);
    if (blinkerRenderer) blinkerRenderer->color(fullColor);
    _routine = startRoutine(blinkRoutine());
}

void Blinker::onDisable() {
    needsReactivation = true;
}

void Blinker::update() {
    if (hideAfterDisplay && !blink && blinkerRenderer) blinkerRenderer->color(platform::Color::clear());
}

void Blinker::onDestroy() {
    blinkerActive = false;
    if (_routine) stopRoutine(_routine);
}

platform::Routine Blinker::blinkRoutine() {
    while (blinkerActive) {
        if (!blink || !blinkerRenderer) {
            co_await platform::EndOfFrame{};
            continue;
        }
        // The phase is read from the sprite itself, so one left transparent by hiding turns to
        // fullColor first.
        const bool atFull = sameColor(blinkerRenderer->color(), fullColor);
        blinkerRenderer->color(atFull ? blinkColor : fullColor);
        co_await platform::WaitSeconds{blinkDuration};
    }
}

} // namespace KivUtils::MathUtil
