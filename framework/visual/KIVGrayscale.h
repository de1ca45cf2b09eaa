#pragma once
// Turns a sprite gray by a chosen amount (1 fully gray, 0 its own colours) with the shared
// "Sprites/KIVGrayScale" material; each sprite keeps its own copy, so amounts are independent.
// Without the shader the sprite is only made paler.

#include "core/Component.h"
#include "core/Ref.h"
#include "gfx/Material.h"

namespace platform {
class SpriteRenderer;
}

namespace KivUtils::Visual {

class KIVGrayscale : public platform::Component {
public:
    static constexpr const char* SHADER_NAME = "Sprites/KIVGrayScale";
    static constexpr const char* EFFECT_PROPERTY = "_EffectAmount";

    // Made from the shader on first use; none when the shader is missing.
    static platform::MaterialPtr& GrayScaleMaterial();

    float Intensity() const { return _intensity; }
    void Intensity(float value);
    void SetGrayScale() { Intensity(1); }
    void SetColored() { Intensity(0); }
    // Applies `intensity` clamped to 0..1 to this sprite's material.
    void SetEffectIntensity(float intensity);

    float _intensity = 1;
    float oldItensity = 1;

protected:
    void awake() override;
    void update() override;

private:
    platform::Ref<platform::SpriteRenderer> _renderer;
};

} // namespace KivUtils::Visual
