/*
 * Gives the sprite the shared gray material, which the first instance to find the shader creates,
 * and then sets the amount through the renderer's material(). The setter applies a new amount at
 * once; a direct write to _intensity is noticed by update(), because it then differs from
 * oldItensity.
 */
#include "visual/KIVGrayscale.h"

#include "common/StaticSlot.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "gfx/SpriteRenderer.h"

#include <algorithm>

namespace KivUtils::Visual {

using namespace platform;

namespace {
struct GrayscaleSlot {
    MaterialPtr material;
};
} // namespace

MaterialPtr& KIVGrayscale::GrayScaleMaterial() {
    return KivUtils::Common::staticSlot<GrayscaleSlot>().material;
}

void KIVGrayscale::awake() {
    MaterialPtr& shared = GrayScaleMaterial();
    // A failed lookup leaves the slot empty, so the next instance to awake tries again.
    if (!shared) {
        if (auto shader = Shader::find(SHADER_NAME)) {
            shared = Material::create(shader);
            shared->name("KIVGrayScale");
        }
    }
    _renderer = getComponent<SpriteRenderer>();
    if (!_renderer) {
        Console::logWarning("KIVGrayscale: " + sceneObject().name() + " has no SpriteRenderer", this);
        return;
    }
    if (shared) {
        _renderer->sharedMaterial(shared);
        SetEffectIntensity(_intensity);
    } else {
        Console::logWarning("Could not load KIVGrayscale shader!!!!", this);
        Color c = _renderer->color();
        // This paleness is fixed: without the shared material SetEffectIntensity() returns early,
        // and later amounts change nothing.
        c.a = 0.75f;
        _renderer->color(c);
    }
    oldItensity = _intensity;
}

void KIVGrayscale::Intensity(float value) {
    _intensity = value;
    SetEffectIntensity(value);
    oldItensity = value;
}

void KIVGrayscale::SetEffectIntensity(float intensity) {
    if (!_renderer || !GrayScaleMaterial()) return;
    // Only the shader value is clamped; an _intensity of 1.5 stays 1.5 while the shader gets 1.
    if (MaterialPtr own = _renderer->material())
        own->setFloat(EFFECT_PROPERTY, std::clamp(intensity, 0.0f, 1.0f));
}

void KIVGrayscale::update() {
    if (_intensity == oldItensity) return;
    SetEffectIntensity(_intensity);
    oldItensity = _intensity;
}

} // namespace KivUtils::Visual
